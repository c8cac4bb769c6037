// varnobc init: creates radezo.db in the data directory with every table, column and key, and the initial data
// a new office needs; says what it added, or that nothing was missing. What it cannot repair without losing
// data (a column of another type) is left as it is and said on standard error, with status 1; so is a store
// that cannot be written.

#include <iostream>

#include "app/cli.h"
#include "app/data_setup.h"
#include "data/data_store.h"
#include "runtime/storage/sqlite/sqlite_session.h"

namespace app {
namespace {

int runInit() {
  const SetupReport report = prepareStore(data::threadSession(), true);
  const std::string database = data::isServerLocation(data::currentStore())
                                   ? data::storeName(data::currentStore())
                                   : runtime::storage::sqlite::kDatabaseFileName;
  if (report.code != 0) {
    std::cerr << "varnobc: no se pudo preparar la base de datos " << database << ": " << report.failure() << "\n";
    return 1;
  }
  for (const std::string& line : report.changes) std::cout << line << '\n';
  for (const std::string& line : report.problems) std::cerr << "varnobc: " << line << '\n';
  if (report.readOnly) {
    std::cerr << "varnobc: la base de datos " << database
              << " no se puede escribir (medio de sólo lectura o sin permiso de escritura): no se agregó nada.\n";
    return 1;
  }
  if (!report.problems.empty()) {
    std::cerr << "varnobc: la base de datos " << database << " tiene " << report.problems.size()
              << (report.problems.size() == 1 ? " problema que no se pudo reparar.\n"
                                              : " problemas que no se pudieron reparar.\n");
    return 1;
  }
  if (report.changes.empty()) {
    std::cout << "La base de datos " << database
              << " ya tenía todas las tablas, claves y datos iniciales: no se agregó nada.\n";
  } else {
    std::cout << "Base de datos " << database << " lista.\n";
  }
  return std::cout ? 0 : 1;
}

}  // namespace

void registerInitCommand(CommandLine& cli) {
  auto* cmd = cli.app.add_subcommand(
      "init",
      "Crea la base de datos radezo.db con todas las tablas, columnas y claves y los datos iniciales "
      "(provincias, condiciones de IVA, contador de boletas) y agrega lo que falte; no cambia ni borra lo "
      "que ya existe");
  cmd->callback([&cli] { cli.exitCode = runInit(); });
}

}  // namespace app
