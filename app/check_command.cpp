// varnobc check: verifies radezo.db of the data directory: every table of the dictionary with its columns and
// keys, then the integrity of the file with the key collations (which a stock sqlite3 shell lacks). Prints
// "ok", or each problem on a line of its own and exits with 1. It changes nothing, so it also runs on a store
// that cannot be written. Tables and columns that only sister programs use are no problem.

#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "dictionary/tables.h"
#include "data/data_store.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/text.h"

namespace app {
namespace {

std::string storeShownName() {
  const std::string store = data::currentStore();
  return data::isServerLocation(store) ? data::storeName(store) : runtime::storage::sqlite::kDatabaseFileName;
}

int cannotCheck() {
  std::cerr << "varnobc: no se pudo verificar la base de datos " << storeShownName() << ": "
            << runtime::toUtf8(runtime::lastErrorText()) << " (error " << runtime::lastErrorCode() << ")\n";
  return 1;
}

int runCheck() {
  runtime::storage::Session& session = data::threadSession();
  std::vector<std::string> problems;
  for (const auto& def : dictionary::kTables) {
    std::vector<runtime::storage::SchemaProblem> found;
    if (session.table(def)->verify(found) != 0) return cannotCheck();
    for (const auto& problem : found) problems.push_back(problem.text);
  }
  std::string integrity;
  if (session.integrityCheck(integrity) != 0) return cannotCheck();
  if (integrity != "ok") {
    std::size_t start = 0;
    while (start <= integrity.size()) {
      const std::size_t end = std::min(integrity.find('\n', start), integrity.size());
      problems.push_back((data::isServerLocation(data::currentStore()) ? "" : "Daño en el archivo: ") +
                         integrity.substr(start, end - start));
      start = end + 1;
    }
  }
  for (const std::string& problem : problems) std::cout << problem << '\n';
  if (problems.empty()) std::cout << "ok\n";
  return problems.empty() && std::cout ? 0 : 1;
}

}  // namespace

void registerCheckCommand(CommandLine& cli) {
  auto* cmd = cli.app.add_subcommand(
      "check",
      "Verifica la base de datos radezo.db: cada tabla con sus columnas y claves, y la integridad del archivo");
  cmd->callback([&cli] { cli.exitCode = runCheck(); });
}

}  // namespace app
