// varnobc dictionary: the data dictionary as tab-separated lines, first word the kind of line.
//   table <name> <prefix> <label> <disk name> <record bytes> <memo or empty>
//   field <table> <number> <name> <type> <offset> <bytes>
//   key <table> <number> <name> <components, ',' between, '-' before a descending one> <flags or empty>
//   relation <parent> <dependent> <parent field>=<dependent field> <dependent key> <update rule> <delete rule>

#include <iostream>
#include <string>

#include "app/cli.h"
#include "dictionary/relations.h"
#include "dictionary/tables.h"
#include "runtime/values/text.h"

namespace app {
namespace {

std::string keyComponents(const runtime::KeyDef& key) {
  std::string text;
  for (const auto& component : key.components()) {
    if (!text.empty()) text += ',';
    if (component.descending) text += '-';
    text += component.field->name;
  }
  return text;
}

std::string keyFlags(const runtime::KeyDef& key) {
  std::string text;
  const auto add = [&text](bool set, const char* flag) {
    if (!set) return;
    if (!text.empty()) text += ',';
    text += flag;
  };
  add(key.unique, "unique");
  add(key.primary, "primary");
  add(key.autoNumbered != 0, "autoinc");
  return text;
}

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
  for (const auto& t : dictionary::kTables) {
    int number = 0;
    for (const auto& k : t.keys) {
      out << "key\t" << t.name << '\t' << ++number << '\t' << toUtf8(k.name) << '\t' << toUtf8(keyComponents(k)) << '\t'
          << keyFlags(k) << '\n';
    }
  }
  for (const auto& r : dictionary::relations()) {
    out << "relation\t" << dictionary::tableDef(r.parent).name << '\t' << dictionary::tableDef(r.dependent).name << '\t'
        << toUtf8(r.parentField->name) << '=' << toUtf8(r.dependentField->name) << '\t' << toUtf8(r.dependentKey->name)
        << '\t' << dictionary::ruleName(r.updateRule) << '\t' << dictionary::ruleName(r.deleteRule) << '\n';
  }
}

}  // namespace

void registerDictionaryCommand(CommandLine& cli) {
  auto* cmd = cli.app.add_subcommand(
      "dictionary", "Imprime el diccionario de datos (tablas, campos, claves, relaciones) separado por tabuladores");
  cmd->callback([&cli] {
    printDictionary(std::cout);
    cli.exitCode = std::cout ? 0 : 1;
  });
}

}  // namespace app
