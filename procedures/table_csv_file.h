#pragma once
// A table of the thread's store written as a CSV file (data/table_export.h), the way `varnobc exportar` and
// "&Archivo" > "Exportar tabla..." both write it: the table opened to read, its records and their count read in
// one snapshot. To a file, the text goes to a file beside it that takes the file's place only at the end, so a
// failed export leaves no half file and the file as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "data/table_export.h"
#include "runtime/storage/session.h"

namespace procedures {

// Writes every record of the table def of session to out.
data::TableExport exportCsv(runtime::storage::Session& session, const runtime::TableDef& def, std::ostream& out,
                            const data::csv::Format& format, const std::function<void(std::int64_t)>& progress = {},
                            std::int64_t every = 10000);

// The same into file, put in its place once complete. The caller has checked that the program may write it
// (runtime::refusedOutputFile).
data::TableExport exportCsvFile(runtime::storage::Session& session, const runtime::TableDef& def,
                                const std::filesystem::path& file, const data::csv::Format& format,
                                const std::function<void(std::int64_t)>& progress = {}, std::int64_t every = 10000);

// Why a CSV file must not be read (ASCII), empty when it may: a file of the data folder (the store's files hold
// the store's locks, which closing another descriptor of the same file would drop: runtime/files/data_folder.h).
std::string refusedInputFile(const std::filesystem::path& file);

// Records of the table def of session, for a progress display; 0 when the store cannot say.
std::int64_t recordsOf(runtime::storage::Session& session, const runtime::TableDef& def);

}  // namespace procedures
