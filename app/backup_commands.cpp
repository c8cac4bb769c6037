// varnobc respaldo and varnobc restaurar: a backup of the store (data folder or server) in one file, taken while
// other stations go on working, and putting one back (data/store_backup.h). respaldo writes a SQLite file in the
// program's format, verifies it (every table as defined, its integrity, and each table's rows and checksum
// against what was read from the store) and only then puts it in place, one line per table on standard output.
// restaurar checks the file first and refuses a damaged or foreign one, and refuses while another station runs
// on the store; then it keeps the data it replaces as a dated backup in the data folder
// (radezo-AAAAMMDD-HHMMSS.db; with a server, beside the settings file), puts the file's records in, and reads
// the store back against the file.

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/cli.h"
#include "data/data_store.h"
#include "data/store_backup.h"
#include "dictionary/tables.h"
#include "runtime/files/data_folder.h"

namespace app {
namespace {

void printTables(const data::BackupOutcome& outcome) {
  for (const data::BackupTable& table : outcome.tables) {
    std::cout << table.def->name << '\t' << table.fingerprint.rows << '\t' << table.fingerprint.hashText() << '\n';
  }
}

int runBackup(const std::string& file) {
  if (const std::string why = runtime::refusedOutputFile(file); !why.empty()) {
    std::cerr << "varnobc: no se escribe el respaldo en \"" << file << "\": " << why << ".\n";
    return 2;
  }
  const std::string store = data::storeName(data::currentStore());
  const data::BackupOutcome backup = data::backupStore(data::currentStore(), file, dictionary::kTables);
  if (!backup.ok()) {
    std::cerr << "varnobc: no se pudo respaldar " << store << " en " << file << ": " << backup.failure
              << ". El archivo " << file << " quedó como estaba.\n";
    return 1;
  }
  printTables(backup);
  std::cout << "Respaldo de " << store << " en " << file << " terminado y verificado.\n";
  return std::cout ? 0 : 1;
}

int runRestore(const std::string& file) {
  if (file.empty()) {
    std::cerr << "varnobc: falta el nombre del archivo en --desde.\n";
    return 2;
  }
  const std::string store = data::storeName(data::currentStore());
  const std::filesystem::path previous = data::datedBackupName(runtime::dataFolder(), std::chrono::system_clock::now());
  const data::BackupOutcome restore = data::restoreStore(data::currentStore(), file, previous, dictionary::kTables);
  if (restore.refused) {
    std::cerr << "varnobc: no se repuso " << file << " en " << store << ": " << restore.failure
              << ". No se cambió nada.\n";
    return 1;
  }
  const std::string kept =
      restore.previous.empty() ? "" : " Los datos anteriores quedaron en " + restore.previous.string() + ".";
  if (!restore.ok()) {
    std::cerr << "varnobc: no se pudo reponer " << file << " en " << store << ": " << restore.failure << "." << kept
              << "\n";
    return 1;
  }
  printTables(restore);
  std::cout << "Datos de " << store << " repuestos desde " << file << " y verificados." << kept << "\n";
  return std::cout ? 0 : 1;
}

}  // namespace

void registerBackupCommands(CommandLine& cli) {
  auto* backup = cli.app.add_subcommand(
      "respaldo",
      "Copia todos los datos (carpeta de datos o servidor) a un archivo de respaldo mientras las demás estaciones "
      "siguen trabajando, y lo verifica");
  auto to = std::make_shared<std::string>();
  backup->add_option("--hacia", *to, "Archivo de respaldo que se escribe (se reemplaza sólo una vez verificado)")
      ->type_name("ARCHIVO")
      ->required();
  backup->callback([&cli, to] { cli.exitCode = runBackup(*to); });

  auto* restore = cli.app.add_subcommand(
      "restaurar",
      "Repone los datos desde un archivo de respaldo, verificado antes; guarda los datos reemplazados en "
      "radezo-AAAAMMDD-HHMMSS.db y se niega mientras otra estación use los datos");
  auto from = std::make_shared<std::string>();
  restore->add_option("--desde", *from, "Archivo de respaldo que se repone")->type_name("ARCHIVO")->required();
  restore->callback([&cli, from] { cli.exitCode = runRestore(*from); });
}

}  // namespace app
