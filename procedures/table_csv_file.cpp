#include "procedures/table_csv_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "runtime/files/data_folder.h"
#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace procedures {
namespace {

namespace fs = std::filesystem;
namespace OpenMode = runtime::storage::OpenMode;

std::unique_ptr<runtime::storage::Table> openToRead(runtime::storage::Session& session, const runtime::TableDef& def,
                                                    data::TableExport& result) {
  auto table = session.table(def);
  // open returns 0 on success; otherwise the error's code and text go into result and the caller
  // gets no table.
  if (table->open(OpenMode::ReadOnly | OpenMode::DenyNone) == 0) return table;
  result.code = runtime::lastErrorCode();
  result.failure = "no se pudo abrir la tabla " + runtime::toUtf8(def.label) + ": " +
                   runtime::toUtf8(runtime::lastErrorText()) + " (error " + std::to_string(result.code) + ")";
  return nullptr;
}

}  // namespace

data::TableExport exportCsv(runtime::storage::Session& session, const runtime::TableDef& def, std::ostream& out,
                            const data::csv::Format& format, const std::function<void(std::int64_t)>& progress,
                            std::int64_t every) {
  data::TableExport result;
  const auto table = openToRead(session, def, result);
  if (!table) return result;
  // One snapshot: the records and their count as they were together.
  runtime::storage::ReadSnapshot snapshot(session);
  return data::exportTable(*table, out, format, progress, every);
}

data::TableExport exportCsvFile(runtime::storage::Session& session, const runtime::TableDef& def, const fs::path& file,
                                const data::csv::Format& format, const std::function<void(std::int64_t)>& progress,
                                std::int64_t every) {
  fs::path partial = file;
  // The process id keeps the partial files of two programs apart, and the target is not touched
  // until the export has succeeded.
  partial += ".parcial-" + std::to_string(::getpid());
  data::TableExport done;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
      done.failure = "no se pudo crear \"" + partial.string() + "\": " + std::strerror(errno);
      return done;
    }
    done = exportCsv(session, def, out, format, progress, every);
    out.close();
    // Checked after close, which writes out the last of the data, so a write that failed is not
    // taken for success.
    if (done.ok() && !out) done.failure = "no se pudo escribir el archivo";
  }
  std::error_code ec;
  if (done.ok()) fs::rename(partial, file, ec);
  if (done.ok() && ec) done.failure = ec.message();
  // On any failure, whether of the export, the write or the rename, the partial file is removed
  // and the target is left as it was.
  if (!done.ok()) fs::remove(partial, ec);
  return done;
}

std::string refusedInputFile(const fs::path& file) {
  return runtime::isDataFolderFile(file) ? "es un archivo de la carpeta de datos" : "";
}

std::int64_t recordsOf(runtime::storage::Session& session, const runtime::TableDef& def) {
  data::TableExport ignored;
  const auto table = openToRead(session, def, ignored);
  std::int64_t count = 0;
  // A table that cannot be opened or counted counts 0, like an empty one, and the progress then
  // stays at 0.
  if (!table || table->records(count) != 0) return 0;
  return count;
}

}  // namespace procedures
