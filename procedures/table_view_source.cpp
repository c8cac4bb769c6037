/*
 * Builds a report source over a view of the thread's session: the primary table with the given
 * joins and an optional filter. It gives nullptr when the table's access does not report Benign
 * from UseFile, or when a join, the open or the filter fails. In the latter case, the table's
 * access is first told ViewNotOpened with the runtime's last error text.
 */
#include "procedures/table_view_source.h"

#include "data/data_store.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "errors/global_errors.h"
#include "errors/message_ids.h"
#include "reports/view_process_source.h"
#include "runtime/process/last_error.h"

namespace procedures {
namespace {}  // namespace

std::unique_ptr<reports::ProcessSource> tableViewSource(dictionary::Table primary,
                                                        std::vector<runtime::storage::ViewJoinDef> joins,
                                                        std::string_view filter) {
  dictionary::access::TableAccess& counter = *dictionary::access::accessPointer(primary);
  if (counter.UseFile() != Level::Benign) return nullptr;
  auto source = std::make_unique<reports::ViewProcessSource>(data::threadSession(), dictionary::tableDef(primary),
                                                             dictionary::recordOf, counter.GetFile(), GlobalErrors);
  int code = runtime::ErrorCode::NoError;
  // Joins are made in order; after the first failure the rest are skipped and code keeps that
  // first failure.
  for (auto& join : joins) code = code != runtime::ErrorCode::NoError ? code : source->view().join(std::move(join));
  if (code == runtime::ErrorCode::NoError) code = source->view().open();
  // An empty filter sets none.
  if (code == runtime::ErrorCode::NoError && !filter.empty()) code = source->view().setFilter(filter);
  if (code != runtime::ErrorCode::NoError) {
    counter.ThrowMessage(errors::msg::ViewNotOpened, runtime::lastErrorText());
    return nullptr;
  }
  return source;
}

}  // namespace procedures
