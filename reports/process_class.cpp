/*
 * Drives a ProcessSource through Reset and Next, counting records and turning them into a whole
 * percentage. The caller's progress variable and window are updated only when that percentage
 * changes. Init must come first, because Source() asserts when no source is set; Kill clears the
 * source, window and variable.
 */
#include "reports/process_class.h"

#include <algorithm>
#include <limits>
#include <string>

#include "runtime/process/assertion.h"
#include "runtime/window/window.h"

namespace reports {

void ProcessClass::Init(ProcessSource& source, runtime::Window* window, runtime::ControlId pText,
                        std::uint8_t* percentile, std::int32_t recordsToProcess) {
  source_ = &source;
  ProgressWindow = window;
  PText = pText;
  Percentile = percentile;
  if (Percentile) *Percentile = 0;
  RecordsToProcess = recordsToProcess;
  RecordsProcessed = 0;
  BytesRead = 0;
  FileSize = 0;
}

ProcessSource& ProcessClass::Source() const {
  runtime::frameworkAssert(source_ != nullptr, runtime::Module::REPORTMGR,
                           "ProcessClass sin registros que recorrer (falta Init).");
  return *source_;
}

Level ProcessClass::Reset() {
  RecordsProcessed = 0;
  BytesRead = 0;
  // Only when no count was given is the table's count taken, capped at the int32 maximum. If the
  // table then says 0, progress falls back to bytes over FileSize.
  if (RecordsToProcess == 0) {
    const std::int64_t count = Source().RecordCount();
    RecordsToProcess =
        static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
    if (RecordsToProcess == 0) FileSize = Source().FileSize();
  }
  return Source().Reset();
}

Level ProcessClass::Next(bool processRecords) {
  const Level level = Source().Next();
  // Reads that fail, pass the end or are not processed leave the progress as it is.
  if (level != Level::Benign || !processRecords) return level;
  if (FileSize != 0) BytesRead += Source().RecordSize();
  ++RecordsProcessed;
  if (Percentile) {
    const auto percent = static_cast<std::uint8_t>(std::min(percentage(), 100));
    if (percent != *Percentile) {
      *Percentile = percent;
      UpdateDisplay();
    }
  }
  return level;
}

// Whole percent, truncated: 100 only once everything expected was read.
int ProcessClass::percentage() const {
  // For example, 3,000 of 12,000 bytes gives 25.
  if (FileSize != 0) return static_cast<int>(std::min<std::int64_t>(BytesRead * 100 / FileSize, 100));
  if (RecordsToProcess <= 0) return 0;
  // The product is 64-bit so large counts cannot overflow; 7 of 8 records gives 87.
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{RecordsProcessed} * 100 / RecordsToProcess, 100));
}

void ProcessClass::UpdateDisplay() {
  if (!ProgressWindow) return;
  if (PText != 0) ProgressWindow->setText(PText, std::to_string(Percentile ? *Percentile : 0) + "% Completo");
  ProgressWindow->display();
}

void ProcessClass::Kill() {
  Percentile = nullptr;
  ProgressWindow = nullptr;
  source_ = nullptr;
}

}  // namespace reports
