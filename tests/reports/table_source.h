#pragma once
// The records of the report tests: the storage tests' table in a data store, read on the calling thread
// through a runtime view in the table's order. (Kept apart from the window headers, whose control bindings
// share a name with the expression bindings the views use.)

#include <memory>
#include <string>

#include "reports/process_source.h"

namespace reports_test {

// Opens the table of the store at location (a directory or a server's URI, data/data_store.h) and its view on the
// calling thread; null when either cannot be opened.
std::unique_ptr<reports::ProcessSource> tableSource(const std::string& location);
// The name in the calling thread's buffer of the table: the record read last.
std::string currentName();

}  // namespace reports_test
