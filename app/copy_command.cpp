// varnobc copiar: copies every table of one store to another (a data folder or a database server, either way),
// to move an office to the shared server or back. The source is read as it is and must hold every table as
// defined; the target is prepared first as init does, then filled in one transaction, read back and compared
// table by table with the source (rows and a checksum of every record), and kept only when all match: one line
// per table on standard output. A target with records of its own is refused unless --reemplazar; the records
// set-up puts in every new store (the slip counter, the provinces...) do not count, and are replaced by the
// source's.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/data_setup.h"
#include "data/data_store.h"
#include "data/store_copy.h"
#include "dictionary/tables.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/text.h"

namespace app {
namespace {

struct CopyOptions {
  std::string from;
  std::string to;
  bool replace = false;
};

// The same store named twice: the same folder however written, or the same connection URI.
bool sameStore(const std::string& a, const std::string& b) {
  if (data::isServerLocation(a) || data::isServerLocation(b)) return a == b;
  std::error_code ec;
  const auto first = std::filesystem::weakly_canonical(std::filesystem::absolute(a), ec);
  const auto second = std::filesystem::weakly_canonical(std::filesystem::absolute(b), ec);
  return first == second;
}

// Why the folder cannot be the source (an existing folder with a database), or the target (created when
// missing); empty when it can.
std::string unusableFolder(const std::string& folder, bool target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (status.type() == fs::file_type::not_found) {
    if (!target) return "no existe";
    if (fs::create_directories(folder, ec); ec) return ec.message();
    return {};
  }
  if (ec) return ec.message();
  if (!fs::is_directory(status)) return "no es una carpeta";
  if (!target && !fs::exists(fs::path(folder) / runtime::storage::sqlite::kDatabaseFileName, ec)) {
    return std::string("no tiene la base de datos ") + runtime::storage::sqlite::kDatabaseFileName;
  }
  return {};
}

// The source's tables as stored, against the dictionary: one line per problem.
bool sourceUsable(runtime::storage::Session& source, const std::string& name) {
  std::vector<std::string> problems;
  for (const auto& def : dictionary::kTables) {
    std::vector<runtime::storage::SchemaProblem> found;
    if (source.table(def)->verify(found) != 0) {
      std::cerr << "varnobc: no se pudo leer el origen " << name << ": " << runtime::toUtf8(runtime::lastErrorText())
                << " (error " << runtime::lastErrorCode() << ")\n";
      return false;
    }
    for (const auto& problem : found) problems.push_back(problem.text);
  }
  for (const std::string& problem : problems) std::cerr << "varnobc: origen " << name << ": " << problem << '\n';
  if (problems.empty()) return true;
  std::cerr << "varnobc: el origen no tiene todas las tablas y columnas: no se copió nada (\"varnobc init --data "
            << name << "\" agrega lo que falta).\n";
  return false;
}

bool isInitialRecord(const std::vector<InitialRecord>& initial, const runtime::RecordBuffer& record) {
  for (const InitialRecord& seed : initial) {
    if (&seed.record.table() == &record.table() && seed.record.bytes() == record.bytes() &&
        seed.record.memo() == record.memo()) {
      return true;
    }
  }
  return false;
}

int runCopy(const CopyOptions& options) {
  if (options.from.empty() || options.to.empty()) {
    std::cerr << "varnobc: falta el nombre de la carpeta o del servidor en --" << (options.from.empty() ? "desde" : "hacia")
              << ".\n";
    return 2;
  }
  if (sameStore(options.from, options.to)) {
    std::cerr << "varnobc: --desde y --hacia nombran la misma base de datos: no hay nada que copiar.\n";
    return 2;
  }
  const auto usable = [](const std::string& location, bool target) {
    const std::string why = data::isServerLocation(location) ? "" : unusableFolder(location, target);
    if (!why.empty()) std::cerr << "varnobc: no se puede usar la carpeta de datos \"" << location << "\": " << why << "\n";
    return why.empty();
  };
  const std::string fromName = data::storeName(options.from);
  const std::string toName = data::storeName(options.to);
  if (!usable(options.from, false)) return 1;
  const auto source = data::openSession(options.from);
  // Nothing is written, not even the target's folder, before the source is known to be whole.
  if (!sourceUsable(*source, options.from) || !usable(options.to, true)) return 1;
  const auto target = data::openSession(options.to);
  const SetupReport prepared = prepareStore(*target, true);
  if (prepared.readOnly || !prepared.ok()) {
    std::cerr << "varnobc: no se pudo preparar el destino " << toName << ": "
              << (prepared.readOnly ? "no se puede escribir" : prepared.failure()) << "\n";
    return 1;
  }
  const std::vector<InitialRecord> initial = initialRecords();
  const data::StoreCopy copy = data::copyStore(
      *source, *target, dictionary::kTables, options.replace,
      [&initial](const runtime::RecordBuffer& record) { return isInitialRecord(initial, record); }, std::cerr);
  for (const auto& table : copy.tables) {
    std::cout << table.def->name << '\t' << table.source.rows << '\t' << table.source.hashText();
    if (table.target != table.source) {
      std::cout << "\tdestino: " << table.target.rows << '\t' << table.target.hashText();
    }
    std::cout << '\n';
  }
  if (!copy.occupied.empty()) {
    std::string tables;
    for (const std::string& table : copy.occupied) tables += (tables.empty() ? "" : ", ") + table;
    std::cerr << "varnobc: el destino " << toName << " ya tiene registros en: " << tables
              << ". No se copió nada; con --reemplazar se borran antes de copiar.\n";
    return 1;
  }
  if (!copy.ok()) {
    std::cerr << "varnobc: no se copió " << fromName << " a " << toName << ": " << copy.failure
              << ". El destino quedó como estaba.\n";
    return 1;
  }
  std::cout << "Copia de " << fromName << " a " << toName << " terminada y verificada.\n";
  return std::cout ? 0 : 1;
}

}  // namespace

void registerCopyCommand(CommandLine& cli) {
  auto* cmd = cli.app.add_subcommand(
      "copiar",
      "Copia todas las tablas de una base de datos a otra (carpeta de datos o servidor PostgreSQL), por ejemplo "
      "para pasar los datos de una carpeta al servidor o de vuelta; verifica cada tabla al terminar");
  auto options = std::make_shared<CopyOptions>();
  cmd->add_option("--desde", options->from, "Carpeta de datos o postgresql://... de donde se copia")
      ->type_name("ORIGEN")
      ->required();
  cmd->add_option("--hacia", options->to,
                  "Carpeta de datos (se crea si falta) o postgresql://... adonde se copia; se prepara como con init")
      ->type_name("DESTINO")
      ->required();
  cmd->add_flag("--reemplazar", options->replace, "Borra los registros que ya tenga el destino antes de copiar");
  cmd->callback([&cli, options] { cli.exitCode = runCopy(*options); });
}

}  // namespace app
