// varnobc check: verifies radezo.db of the data directory (every table and key), which a stock sqlite3 shell
// cannot do because it lacks the key order. Prints "ok", or what is wrong and exits with 1.

#include <iostream>

#include "app/cli.h"
#include "runtime/last_error.h"
#include "runtime/data_folder.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/text.h"

namespace app {
namespace {

int runCheck() {
  runtime::storage::sqlite::SqliteSession session(runtime::dataFolder());
  std::string result;
  if (session.integrityCheck(result) != 0) {
    std::cerr << "varnobc: no se pudo verificar la base de datos " << runtime::storage::sqlite::kDatabaseFileName
              << ": " << runtime::toUtf8(runtime::lastErrorText()) << " (error " << runtime::lastErrorCode() << ")\n";
    return 1;
  }
  std::cout << result << '\n';
  return result == "ok" && std::cout ? 0 : 1;
}

}  // namespace

void registerCheckCommand(CommandLine& cli) {
  auto* cmd = cli.app.add_subcommand("check", "Verifica la integridad de la base de datos radezo.db (tablas y claves)");
  cmd->callback([&cli] { cli.exitCode = runCheck(); });
}

}  // namespace app
