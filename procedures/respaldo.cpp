/*
 * Carries out the backup and restore commands. Each asks for a file with the program's file
 * prompt, hands the current store and the dictionary's tables to the data layer, and reports the
 * outcome in a Spanish message box. Respaldar checks the chosen output file before writing.
 * Restaurar asks for confirmation first, and restoreStore keeps the replaced data under a dated
 * name in the data folder. Both return without a word when the prompt is cancelled.
 */
#include "procedures/respaldo.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "data/backup_rotation.h"
#include "data/data_store.h"
#include "data/store_backup.h"
#include "dictionary/tables.h"
#include "runtime/files/data_folder.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {
namespace {

namespace fs = std::filesystem;

// File type shown in the prompt and its extension, the same for both commands.
constexpr std::string_view kKind = "Respaldos de datos";
constexpr std::string_view kExtension = "db";

// A box over the calling thread's windows; text is UTF-8.
void tell(const std::string& text, std::string_view caption, Icon icon) {
  runtime::message(runtime::fromUtf8(text), caption, icon);
}

}  // namespace

void Respaldar() {
  constexpr std::string_view caption = "Respaldar ahora";
  const fs::path folder = data::backupFolder();
  std::error_code ec;
  // The error code keeps a failure to create the folder from throwing.
  fs::create_directories(folder, ec);  // only offered: the user may name any other folder
  const std::optional<fs::path> file =
      runtime::saveFileDialog({std::string(caption), data::datedBackupName(folder, std::chrono::system_clock::now()),
                               std::string(kKind), std::string(kExtension)});
  if (!file) return;
  // An empty reason means the file may be written; any other text is shown and nothing is written.
  if (const std::string why = runtime::refusedOutputFile(*file); !why.empty()) {
    tell("No se escribe el respaldo en " + file->string() + ": " + why + ".", caption, Icon::Exclamation);
    return;
  }
  const data::BackupOutcome backup = data::backupStore(data::currentStore(), *file, dictionary::kTables);
  if (!backup.ok()) {
    tell("No se pudo hacer el respaldo en " + file->string() + ": " + backup.failure + ".", caption, Icon::Hand);
    return;
  }
  tell("Respaldo terminado y verificado en|" + file->string(), caption, Icon::Information);
}

void Restaurar() {
  constexpr std::string_view caption = "Restaurar";
  runtime::SaveFileRequest request{std::string(caption), data::backupFolder(), std::string(kKind),
                                   std::string(kExtension)};
  // Restaurar reuses the save prompt, flagged to ask for an existing file.
  request.existing = true;
  const std::optional<fs::path> file = runtime::saveFileDialog(request);
  if (!file) return;
  const std::string question = "Se reemplazarán todos los datos por los del respaldo|" + file->string() +
                               "|Los datos actuales se guardan antes en una copia con fecha.|¿Continúa?";
  // Only the first button goes on; No or any other answer returns with the data untouched.
  if (runtime::message(runtime::fromUtf8(question), caption, Icon::Question, "&SI|&No", 2) != 1) return;
  const data::BackupOutcome restore = data::restoreStore(
      data::currentStore(), *file, data::datedBackupName(runtime::dataFolder(), std::chrono::system_clock::now()),
      dictionary::kTables);
  // previous is empty when nothing was saved first, and then the messages leave out the sentence
  // about it.
  const std::string kept =
      restore.previous.empty() ? "" : "|Los datos anteriores quedaron en " + restore.previous.string() + ".";
  // refused is tested before ok(): a refused restore changed nothing, so its message omits kept,
  // while a later failure may have left the old data in previous.
  if (restore.refused) {
    tell("No se repuso el respaldo: " + restore.failure + ".|No se cambió nada.", caption, Icon::Exclamation);
  } else if (!restore.ok()) {
    tell("No se pudo reponer el respaldo: " + restore.failure + "." + kept, caption, Icon::Hand);
  } else {
    tell("Datos repuestos desde " + file->string() + " y verificados." + kept, caption, Icon::Information);
  }
}

}  // namespace procedures
