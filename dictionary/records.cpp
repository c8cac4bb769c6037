/*
 * Hands out one RecordBuffer per table per thread, built from tableDef on first use. recordOf
 * reaches the same buffer through tableOf.
 */
#include "dictionary/records.h"

#include <memory>

namespace dictionary {

runtime::RecordBuffer& record(Table table) {
  thread_local std::array<std::unique_ptr<runtime::RecordBuffer>, kTableCount> buffers;
  auto& slot = buffers[static_cast<std::size_t>(table)];
  if (!slot) slot = std::make_unique<runtime::RecordBuffer>(tableDef(table));
  return *slot;
}

runtime::RecordBuffer& recordOf(const runtime::TableDef& table) { return record(tableOf(table)); }

}  // namespace dictionary
