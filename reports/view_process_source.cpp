/*
 * Adapts a runtime view to ProcessSource. Reset and Next turn the view's codes into Levels:
 * NoError becomes Benign, the end of the records becomes Notify, and any other code becomes a
 * shown read error and Fatal. SetPrefetch sizes the view's read buffer.
 */
#include "reports/view_process_source.h"

#include "errors/error_class.h"
#include "errors/message_ids.h"
#include "runtime/process/last_error.h"

namespace reports {
namespace {

constexpr int kBufferTimeoutSeconds = 60;

}  // namespace

ViewProcessSource::ViewProcessSource(runtime::storage::Session& session, const runtime::TableDef& primary,
                                     runtime::NameBinding::BufferSource buffers, runtime::storage::Table* counter,
                                     errors::ErrorClass& errors)
    : view_(session, primary, buffers), counter_(counter), errors_(errors) {}

ViewProcessSource::~ViewProcessSource() { view_.close(); }

Level ViewProcessSource::Reset() { return view_.reset() == runtime::ErrorCode::NoError ? Level::Benign : failed(); }

Level ViewProcessSource::Next() {
  const int code = view_.next();
  if (code == runtime::ErrorCode::NoError) return Level::Benign;
  if (code == runtime::ErrorCode::RecordNotAvailable) return Level::Notify;
  return failed();
}

// Answers 0 both when there is no counter table and when counting fails.
std::int64_t ViewProcessSource::RecordCount() {
  std::int64_t count = 0;
  if (!counter_ || counter_->records(count) != runtime::ErrorCode::NoError) return 0;
  return count;
}

// The new prefetch is remembered for Prefetch and passed to the view's buffer with a 60-second
// timeout.
void ViewProcessSource::SetPrefetch(int records) {
  prefetch_ = records;
  view_.setBuffer(records, 0, kBufferTimeoutSeconds);
}

// Names the view's first table in the error before showing it, then answers Fatal.
Level ViewProcessSource::failed() {
  errors_.SetFile(view_.table(0).name);
  errors_.SetErrors();
  errors_.Throw(errors::msg::ReadFailed);
  return Level::Fatal;
}

}  // namespace reports
