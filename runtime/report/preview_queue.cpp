/*
 * Keeps a report's finished pages on disk as page files, in a temporary folder of its own that is
 * created on construction and removed, with everything in it, by the destructor. files_ holds each
 * page's path in page order, and counted_, kept parallel to it, records whether that page shows
 * kPageCountMark; every change to one vector makes the same change to the other. written_ numbers
 * the file names and only grows, so a replacement is written under a new name before the old file
 * is deleted. Page numbers are 1-based.
 */
#include "runtime/report/preview_queue.h"

#include <stdlib.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <variant>

#include "runtime/report/page_count.h"
#include "runtime/report/page_file.h"
#include "runtime/report/report_error.h"
#include "runtime/report/run_folders.h"
#include "runtime/values/text.h"

namespace runtime::report {
namespace {

std::filesystem::path makeFolder(const std::filesystem::path& parent) {
  std::error_code error;
  // An empty parent means the system temporary directory; a failure to get it sets error, which is
  // reported below together with a mkdtemp failure.
  const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
  // The first report of a run clears what killed runs left in the temporary folder.
  static std::once_flag swept;
  // call_once runs the sweep at most once per process, and only for the temporary directory, never
  // for a given parent.
  if (!error && parent.empty()) std::call_once(swept, [&base] { removeLeftoverReportFolders(base); });
  std::string pattern = (base / (kReportFolderPrefix + thisRunMark() + "-XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX in place with unique characters and creates the folder,
  // so afterwards pattern holds its path.
  if (error || !mkdtemp(pattern.data())) {
    throw fileError("No se pudo crear la carpeta temporal de las páginas del reporte en"_cp, base);
  }
  return pattern;
}

std::string pageFileName(int serial) {
  char name[32];
  // Six digits, zero-padded: serial 7 gives "pagina-000007.vrpg".
  std::snprintf(name, sizeof name, "pagina-%06d.vrpg", serial);
  return name;
}

void deleteFile(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::remove(file, error);
  if (error) {
    throw fileError("No se pudo borrar la página del reporte"_cp, file);
  }
}

bool showsCountMark(const Page& page) {
  for (const PageItem& item : page.items) {
    const auto* text = std::get_if<TextRun>(&item);
    if (text && text->text.find(kPageCountMark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

PreviewQueue::PreviewQueue(const std::filesystem::path& parent) : folder_(makeFolder(parent)) {}

PreviewQueue::~PreviewQueue() {
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
  // A destructor cannot raise; the user still learns where the pages were left.
  if (error) {
    const ReportError left = fileError("No se pudieron borrar las páginas del reporte en"_cp, folder_);
    std::fprintf(stderr, "%s\n", toUtf8(left.what()).c_str());
  }
}

std::filesystem::path PreviewQueue::writeNew(const Page& page) {
  // The serial is raised before use, so the first file is number 1, and a failed write does not
  // reuse its serial.
  const std::filesystem::path file = folder_ / pageFileName(++written_);
  try {
    writePageFile(file, page);
  } catch (const ReportError&) {
    std::error_code ignored;  // a partial file; the folder's removal takes it if this fails too
    std::filesystem::remove(file, ignored);
    throw;
  }
  return file;
}

void PreviewQueue::add(const Page& page) {
  files_.push_back(writeNew(page));
  counted_.push_back(showsCountMark(page));
}

bool PreviewQueue::replace(std::size_t number, const Page& page) {
  if (number < 1 || number > files_.size()) return false;
  // The new page is written first, so a failed write leaves the old page in place.
  const std::filesystem::path file = writeNew(page);
  try {
    deleteFile(files_[number - 1]);
  } catch (const ReportError&) {
    std::error_code ignored;
    // When the old file cannot be deleted, the new one is dropped, leaving the queue as it was.
    std::filesystem::remove(file, ignored);
    throw;
  }
  files_[number - 1] = file;
  // The flag is recomputed from the new page; once resolvePageCount has replaced the mark, the
  // page is not rewritten again.
  counted_[number - 1] = showsCountMark(page);
  return true;
}

Page PreviewQueue::page(std::size_t number) const {
  if (number < 1 || number > files_.size()) {
    throw ReportError(std::string("El reporte no tiene la página "_cp).append(std::to_string(number)).append("."));
  }
  return readPageFile(files_[number - 1]);
}

bool PreviewQueue::showsPageCount(std::size_t number) const {
  // Out-of-range numbers give false instead of raising.
  return number >= 1 && number <= counted_.size() && counted_[number - 1];
}

bool PreviewQueue::remove(std::size_t number) {
  if (number < 1 || number > files_.size()) return false;
  deleteFile(files_[number - 1]);
  files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(number - 1));
  counted_.erase(counted_.begin() + static_cast<std::ptrdiff_t>(number - 1));
  return true;
}

void PreviewQueue::clear() {
  while (!files_.empty()) {
    deleteFile(files_.back());
    // An entry is dropped only after its file is deleted, so after a failure the queue still lists
    // every file that is left.
    files_.pop_back();
    counted_.pop_back();
  }
}

}  // namespace runtime::report
