#pragma once
// A report's records from a runtime view (runtime/storage/view.h) that the source owns: made over the primary
// table, joined, opened and filtered by the caller through view(), closed when the source goes. The record count
// comes from the primary table, which the caller opens; a failed read is shown as errors::msg::ReadFailed naming the
// table.

#include <string>

#include "reports/process_source.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/session.h"
#include "runtime/storage/table.h"
#include "runtime/storage/view.h"

namespace errors {
class ErrorClass;
}

namespace reports {

class ViewProcessSource : public ProcessSource {
 public:
  // The view reads the primary table of session into the buffers given; session, counter (the primary table,
  // open; may be null: no count) and errors must outlive the source.
  ViewProcessSource(runtime::storage::Session& session, const runtime::TableDef& primary,
                    runtime::NameBinding::BufferSource buffers, runtime::storage::Table* counter,
                    errors::ErrorClass& errors);
  ~ViewProcessSource() override;
  ViewProcessSource(const ViewProcessSource&) = delete;
  ViewProcessSource& operator=(const ViewProcessSource&) = delete;

  runtime::storage::View& view() { return view_; }

  Level Reset() override;
  Level Next() override;
  std::int64_t RecordCount() override;
  int Prefetch() const override { return prefetch_; }
  void SetPrefetch(int records) override;

 private:
  Level failed();

  runtime::storage::View view_;
  runtime::storage::Table* counter_;
  errors::ErrorClass& errors_;
  int prefetch_ = 0;
};

}  // namespace reports
