#include "procedures/table_view_source.h"

#include "data/data_store.h"
#include "dictionary_access/access.h"
#include "dictionary/records.h"
#include "errors/global_errors.h"
#include "errors/message_ids.h"
#include "reports/view_process_source.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/view.h"

namespace procedures {
namespace {

class TableViewSource : public reports::ProcessSource {
 public:
  TableViewSource(const runtime::TableDef& def, runtime::storage::Table* counter)
      : view_(data::threadSession(), def, dictionary::recordOf), source_(view_, counter, GlobalErrors) {}
  ~TableViewSource() override { view_.close(); }

  runtime::storage::View& view() { return view_; }

  Level Reset() override { return source_.Reset(); }
  Level Next() override { return source_.Next(); }
  std::int64_t RecordCount() override { return source_.RecordCount(); }
  int Prefetch() const override { return source_.Prefetch(); }
  void SetPrefetch(int records) override { source_.SetPrefetch(records); }

 private:
  runtime::storage::View view_;
  reports::ViewProcessSource source_;
};

}  // namespace

std::unique_ptr<reports::ProcessSource> tableViewSource(dictionary::Table primary,
                                                        std::vector<runtime::storage::ViewJoinDef> joins,
                                                        std::string_view filter) {
  dictionary::access::TableAccess& counter = *dictionary::access::accessPointer(primary);
  if (counter.UseFile() != Level::Benign) return nullptr;
  auto source = std::make_unique<TableViewSource>(dictionary::tableDef(primary), counter.GetFile());
  int code = runtime::ErrorCode::NoError;
  for (auto& join : joins) code = code != runtime::ErrorCode::NoError ? code : source->view().join(std::move(join));
  if (code == runtime::ErrorCode::NoError) code = source->view().open();
  if (code == runtime::ErrorCode::NoError && !filter.empty()) code = source->view().setFilter(filter);
  if (code != runtime::ErrorCode::NoError) {
    counter.ThrowMessage(errors::msg::ViewNotOpened, runtime::lastErrorText());
    return nullptr;
  }
  return source;
}

}  // namespace procedures
