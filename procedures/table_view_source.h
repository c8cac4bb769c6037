#pragma once
// The rows a report procedure prints: a view of one of the dictionary's tables (with its joins) on the
// calling thread, in the table's order, as a report's process source. (Kept apart from the window headers,
// whose control bindings share a name with the expression bindings of the views.)

#include <memory>
#include <string_view>
#include <vector>

#include "dictionary/tables.h"
#include "reports/process_source.h"
#include "runtime/storage/view_join.h"

namespace procedures {

// The table's access object must be open on the thread; filter: an expression the rows must pass (none when
// empty). Null when the view cannot be opened (said to the user).
std::unique_ptr<reports::ProcessSource> tableViewSource(dictionary::Table primary,
                                                        std::vector<runtime::storage::ViewJoinDef> joins,
                                                        std::string_view filter = {});

}  // namespace procedures
