#pragma once
// A further processor of a report's records, beside the procedure's own (ReportManager::AddItem): it sees every
// record after the procedure printed it, and may object to the report's closing.

#include "runtime/process/level.h"

namespace reports {

class RecordProcessor {
 public:
  virtual ~RecordProcessor() = default;
  // Level::Fatal stops the report, Level::Notify ends it.
  virtual Level TakeRecord() = 0;
  // Anything but Level::Benign keeps the report from being previewed and printed.
  virtual Level TakeClose() = 0;
};

}  // namespace reports
