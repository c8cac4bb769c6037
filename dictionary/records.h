#pragma once
// The calling thread's record buffers: one per table, created cleared on the thread's first use and
// released when the thread ends. A record read on one thread is never seen on another.

#include "dictionary/tables.h"
#include "runtime/values/record_buffer.h"

namespace dictionary {

runtime::RecordBuffer& record(Table table);
// The same for a table of kTables given by its definition: how expressions reach the fields they bind.
runtime::RecordBuffer& recordOf(const runtime::TableDef& table);

}  // namespace dictionary
