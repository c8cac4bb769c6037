// varnobc init: creates radezo.db in the data directory with every table and key, and the initial data a new
// office needs; says what it added, or that nothing was missing.

#include <iostream>

#include "app/cli.h"
#include "app/data_setup.h"
#include "runtime/data_folder.h"
#include "runtime/storage/sqlite/sqlite_session.h"

namespace app {
namespace {

int runInit() {
  const SetupReport report = prepareDataDirectory(runtime::dataFolder());
  if (!report.ok()) {
    std::cerr << "varnobc: no se pudo preparar la base de datos " << runtime::storage::sqlite::kDatabaseFileName
              << ": " << report.error << " (error " << report.code << ")\n";
    return 1;
  }
  for (const std::string& line : report.changes) std::cout << line << '\n';
  if (report.changes.empty()) {
    std::cout << "La base de datos " << runtime::storage::sqlite::kDatabaseFileName
              << " ya tenía todas las tablas, claves y datos iniciales: no se agregó nada.\n";
  } else {
    std::cout << "Base de datos " << runtime::storage::sqlite::kDatabaseFileName << " lista.\n";
  }
  return std::cout ? 0 : 1;
}

}  // namespace

void registerInitCommand(CommandLine& cli) {
  auto* cmd = cli.app.add_subcommand(
      "init", "Crea la base de datos radezo.db con todas las tablas y claves y los datos iniciales (provincias, "
              "condiciones de IVA, contador de boletas); no cambia lo que ya existe");
  cmd->callback([&cli] { cli.exitCode = runInit(); });
}

}  // namespace app
