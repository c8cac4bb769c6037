#pragma once
// Access::COMERCIO and the rest: the calling thread's access object of each table, set by the object's Init()
// and cleared by its Kill (null outside that span, and on a thread that has not brought the dictionary up).

#include "dictionary/tables.h"
#include "dictionary_access/table_access.h"

namespace Access {

// One per table of dictionary/tables.h: Access::COMERCIO, Access::CTA_COMERCIO, ...
#define VARNOBC_ACCESS_POINTER(name, ...) inline thread_local dictionary::access::TableAccess* name = nullptr;
VARNOBC_TABLES(VARNOBC_ACCESS_POINTER)
#undef VARNOBC_ACCESS_POINTER

}  // namespace Access

namespace dictionary::access {

// The Access:: pointer of a table on the calling thread.
TableAccess*& accessPointer(Table table);

}  // namespace dictionary::access
