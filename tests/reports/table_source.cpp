#include "tests/reports/table_source.h"

#include <map>

#include "errors/global_errors.h"
#include "reports/view_process_source.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/storage/view.h"
#include "tests/support/storage_test_support.h"

namespace reports_test {
namespace {

using runtime::RecordBuffer;
using storage_test::kTable;

RecordBuffer& threadBuffer(const runtime::TableDef& def) {
  thread_local std::map<const runtime::TableDef*, std::unique_ptr<RecordBuffer>> buffers;
  auto& slot = buffers[&def];
  if (!slot) slot = std::make_unique<RecordBuffer>(def);
  return *slot;
}

class TableSource : public reports::ProcessSource {
 public:
  explicit TableSource(const std::filesystem::path& data)
      : session_(data), table_(session_.table(kTable)), view_(session_, kTable, threadBuffer),
        source_(view_, table_.get(), GlobalErrors) {}

  bool open() { return table_->open(storage_test::OpenMode::Default) == 0 && view_.open() == 0; }

  Level Reset() override { return source_.Reset(); }
  Level Next() override { return source_.Next(); }
  std::int64_t RecordCount() override { return source_.RecordCount(); }
  int Prefetch() const override { return source_.Prefetch(); }
  void SetPrefetch(int records) override { source_.SetPrefetch(records); }

 private:
  runtime::storage::sqlite::SqliteSession session_;
  std::unique_ptr<runtime::storage::Table> table_;
  runtime::storage::View view_;
  reports::ViewProcessSource source_;
};

}  // namespace

std::unique_ptr<reports::ProcessSource> tableSource(const std::filesystem::path& data) {
  auto source = std::make_unique<TableSource>(data);
  if (!source->open()) return nullptr;
  return source;
}

std::string currentName() { return storage_test::nombre(threadBuffer(kTable)); }

}  // namespace reports_test
