#pragma once
// What ProcessClass walks: the records of a report in order, each read leaving the record in the thread's
// buffers. A runtime view serves it today (view_process_source.h); the data layer's ViewManager can later.

#include <cstdint>

#include "runtime/process/level.h"

namespace reports {

class ProcessSource {
 public:
  virtual ~ProcessSource() = default;

  // Back to the start: the next read gives the first record. Level::Benign, or Level::Fatal once the user
  // has been told why it failed.
  virtual Level Reset() = 0;
  // The next record: Level::Benign, Level::Notify past the last one, Level::Fatal when the read failed (the
  // user has been told).
  virtual Level Next() = 0;
  // Records of the primary table, for the progress; 0 when the table cannot say.
  virtual std::int64_t RecordCount() = 0;
  // Bytes of the primary table and of one record, for progress by bytes when RecordCount says 0.
  virtual std::int64_t FileSize() { return 0; }
  virtual std::int64_t RecordSize() { return 0; }
  // Records fetched from the store at once (0: the source's own choice).
  virtual int Prefetch() const { return 0; }
  virtual void SetPrefetch(int) {}
};

}  // namespace reports
