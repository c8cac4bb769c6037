#pragma once
// Relate::COMERCIO and the rest: the calling thread's relation manager of each table, published by DctInit
// and cleared by the manager's Kill (null outside that span, and on a thread without its dictionary).

#include "dictionary/tables.h"
#include "dictionary_access/table_relation.h"

namespace Relate {

// One per table of dictionary/tables.h: Relate::COMERCIO, Relate::CTA_COMERCIO, ...
#define VARNOBC_RELATE_POINTER(name, ...) inline thread_local dictionary::access::TableRelation* name = nullptr;
VARNOBC_TABLES(VARNOBC_RELATE_POINTER)
#undef VARNOBC_RELATE_POINTER

}  // namespace Relate

namespace dictionary::access {

// The Relate:: pointer of a table on the calling thread.
TableRelation*& relatePointer(Table table);

}  // namespace dictionary::access
