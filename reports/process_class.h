#pragma once
// ProcessClass: walks a report's records one by one and keeps the progress, as a percentage in the progress
// bar's variable and as "45% Completo" in a text control of the progress window. A report procedure derives
// its ThisReport from it and overrides TakeRecord to print the record in the buffer.
//
// Progress is the records read over RecordsToProcess (the caller's estimate, else the primary table's
// count); when the table counts 0 records, the bytes read over the table's size.
//
// The percentage is whole and truncated, so it shows 100 only once everything expected was read.

#include <cstdint>

#include "reports/process_source.h"
#include "runtime/process/level.h"
#include "runtime/window/window_def.h"

namespace runtime {
class Window;
}

namespace reports {

class ProcessClass {
 public:
  virtual ~ProcessClass() = default;

  // window and pText: where "% Completo" is shown (none when window is null or pText 0); percentile: the
  // progress bar's variable, set to 0 here. source, window and percentile must outlive the process.
  void Init(ProcessSource& source, runtime::Window* window = nullptr, runtime::ControlId pText = 0,
            std::uint8_t* percentile = nullptr, std::int32_t recordsToProcess = 0);
  // Starts over: nothing processed, the expected count taken from the table when none was given.
  virtual Level Reset();
  // Reads the next record; when processRecords, counts it and moves the progress. The source's level.
  virtual Level Next(bool processRecords = true);
  // The procedure's work for the record in the buffer; Level::Fatal stops the report, Level::Notify ends it.
  virtual Level TakeRecord() { return Level::Benign; }
  virtual void UpdateDisplay();
  virtual void Kill();

  ProcessSource& Source() const;

  std::int64_t BytesRead = 0;
  std::int64_t FileSize = 0;
  std::uint8_t* Percentile = nullptr;
  runtime::ControlId PText = 0;
  std::int32_t RecordsProcessed = 0;
  std::int32_t RecordsToProcess = 0;
  runtime::Window* ProgressWindow = nullptr;

 private:
  int percentage() const;

  ProcessSource* source_ = nullptr;
};

}  // namespace reports
