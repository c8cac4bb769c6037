// varnobc dictionary: the data dictionary as tab-separated lines, first word the kind of line.
//   table <name> <prefix> <label> <disk name> <record bytes> <memo or empty>
//   field <table> <number> <name> <type> <offset> <bytes>

#include <iostream>

#include "app/cli.h"
#include "dictionary/tables.h"
#include "runtime/text.h"

namespace app {
namespace {

void printDictionary(std::ostream& out) {
  using runtime::toUtf8;
  for (const auto& t : dictionary::kTables) {
    out << "table\t" << t.name << '\t' << t.prefix << '\t' << toUtf8(t.label) << '\t' << toUtf8(t.diskName) << '\t'
        << t.recordSize << '\t' << toUtf8(t.memo) << '\n';
  }
  for (const auto& t : dictionary::kTables) {
    int number = 0;
    for (const auto& f : t.fields) {
      char typeBuffer[32];
      out << "field\t" << t.name << '\t' << ++number << '\t' << toUtf8(f.name) << '\t'
          << runtime::fieldTypeName(f, typeBuffer) << '\t' << f.offset << '\t' << f.size << '\n';
    }
  }
}

}  // namespace

void registerDictionaryCommand(CommandLine& cli) {
  auto* cmd = cli.app.add_subcommand("dictionary", "Imprime el diccionario de datos (tablas, campos) separado por tabuladores");
  cmd->callback([&cli] {
    printDictionary(std::cout);
    cli.exitCode = std::cout ? 0 : 1;
  });
}

}  // namespace app
