#pragma once
// A report's records from a runtime view (runtime/storage/view.h). The record count comes from the primary
// table, which the caller opens; a failed read is shown as errors::msg::ReadFailed naming the table.

#include <string>

#include "reports/process_source.h"
#include "runtime/storage/table.h"
#include "runtime/storage/view.h"

namespace errors {
class ErrorClass;
}

namespace reports {

class ViewProcessSource : public ProcessSource {
 public:
  // view, counter (the primary table, open; may be null: no count) and errors must outlive the source.
  ViewProcessSource(runtime::storage::View& view, runtime::storage::Table* counter, errors::ErrorClass& errors);

  Level Reset() override;
  Level Next() override;
  std::int64_t RecordCount() override;
  int Prefetch() const override { return prefetch_; }
  void SetPrefetch(int records) override;

 private:
  Level failed();

  runtime::storage::View& view_;
  runtime::storage::Table* counter_;
  errors::ErrorClass& errors_;
  int prefetch_ = 0;
};

}  // namespace reports
