/*
 * Picks the folder the PDF save dialog opens in and stores the folder of the last PDF saved. Both
 * functions use the same offerable test, so the data folder is never offered and never stored.
 */
#include "report_preview/pdf_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/files/data_folder.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/values/text.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSection = "Carpetas";
constexpr std::string_view kPdfEntry = "PDF";

bool offerable(const fs::path& folder) {
  std::error_code ec;
  // An error from is_directory leaves ec set and counts as not a directory. A relative remembered
  // entry is refused rather than resolved against the working directory.
  return folder.is_absolute() && fs::is_directory(folder, ec) && !runtime::isDataFolderFile(folder);
}

}  // namespace

fs::path offeredPdfFolder(util::INIClass* settings) {
  std::vector<fs::path> candidates;
  // Tried first. An entry that yields an empty path is not absolute, so it is skipped.
  if (settings) candidates.emplace_back(runtime::toUtf8(settings->TryFetch(kSection, kPdfEntry)));
  candidates.push_back(runtime::fromQtPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
  candidates.push_back(runtime::fromQtPath(QDir::homePath()));
  for (const fs::path& folder : candidates) {
    if (offerable(folder)) return folder;
  }
  std::error_code ec;
  const fs::path temporary = fs::temp_directory_path(ec);
  // Last resort when no candidate passes. If the temporary folder cannot be found either, /tmp is
  // returned without any check.
  return ec ? fs::path("/tmp") : temporary;
}

void rememberPdfFolder(util::INIClass* settings, const fs::path& file) {
  std::error_code ec;
  // absolute turns a relative dialog name into a full path before its parent is taken. A failure
  // sets ec, and then nothing is kept.
  const fs::path folder = fs::absolute(file, ec).parent_path();
  if (!settings || ec || !offerable(folder)) return;
  settings->Update(kSection, kPdfEntry, runtime::fromUtf8(folder.string()));
}

}  // namespace reports
