#pragma once
// The finished pages of one report, in order: one page file each (runtime/report/page_file.h) in a folder made
// for this report under the temporary folder. The preview reads and drops pages through it and the printer
// takes what is left. Destroying the queue deletes the folder with every page still in it, however the report
// ended (completed, cancelled, or left by an exception), so no page outlives its report.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "runtime/report/page.h"

namespace runtime::report {

class PreviewQueue {
 public:
  // Makes the folder under parent (the system's temporary folder when empty); ReportError when it cannot.
  explicit PreviewQueue(const std::filesystem::path& parent = {});
  ~PreviewQueue();
  PreviewQueue(const PreviewQueue&) = delete;
  PreviewQueue& operator=(const PreviewQueue&) = delete;

  // Writes page as the file of the next page; ReportError when it cannot be written (the queue is unchanged).
  void add(const Page& page);

  std::size_t size() const { return files_.size(); }
  bool empty() const { return files_.empty(); }
  // Page files, page 1 first.
  const std::vector<std::filesystem::path>& files() const { return files_; }
  // Reads page number (1-based) back; ReportError when it cannot be read or is damaged.
  Page page(std::size_t number) const;
  // Page number (1-based) shows the page count still to be filled in (page_count.h), as it was added or
  // replaced; the other pages need not be read again when the count is known.
  bool showsPageCount(std::size_t number) const;

  // Deletes the file of page number (1-based) and takes it out of the queue, so later pages move up one.
  // False when there is no such page; ReportError when the file cannot be deleted (the queue is unchanged).
  bool remove(std::size_t number);
  // Rewrites page number (1-based) with page: the new file is written whole before the old one goes, so a
  // failure leaves the queue as it was (ReportError). False when there is no such page.
  bool replace(std::size_t number, const Page& page);
  // Deletes every page (the report's pages are discarded); ReportError when a file cannot be deleted.
  void clear();

  const std::filesystem::path& folder() const { return folder_; }

 private:
  // Writes page as a new file of the folder; ReportError (and no file left) when it cannot.
  std::filesystem::path writeNew(const Page& page);

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> files_;
  std::vector<bool> counted_;  // by page, as files_: the page shows the page count mark
  int written_ = 0;            // names stay unique after pages are removed
};

}  // namespace runtime::report
