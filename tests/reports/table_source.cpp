/*
 * Builds the report tests' record source over the storage tests' table. A private base opens the
 * session and table before the view base is constructed from them. Each thread reads records into
 * its own buffer for each table definition, and currentName reads the name from that buffer.
 * tableSource gives null when either the table or its view fails to open.
 */
#include "tests/reports/table_source.h"

#include <map>

#include "data/data_store.h"
#include "errors/global_errors.h"
#include "reports/view_process_source.h"
#include "runtime/expressions/expression_bindings.h"
#include "tests/support/storage_test_support.h"

namespace reports_test {
namespace {

using runtime::RecordBuffer;
using storage_test::kTable;

// Keyed by the definition's address, so each thread gets one buffer per table; it is made on first
// use and kept for the thread's life.
RecordBuffer& threadBuffer(const runtime::TableDef& def) {
  thread_local std::map<const runtime::TableDef*, std::unique_ptr<RecordBuffer>> buffers;
  auto& slot = buffers[&def];
  if (!slot) slot = std::make_unique<RecordBuffer>(def);
  return *slot;
}

// The store the source reads, its first base: made before the source's view and gone after it.
struct TestStore {
  explicit TestStore(const std::string& location)
      : session(data::openSession(location)), table(session->table(kTable)) {}

  std::unique_ptr<runtime::storage::Session> session;
  std::unique_ptr<runtime::storage::Table> table;
};

// TestStore comes first among the bases, so session and table exist when ViewProcessSource is
// built from them, and bases are destroyed in reverse order, so they outlive it.
class TableSource : private TestStore, public reports::ViewProcessSource {
 public:
  explicit TableSource(const std::string& location)
      : TestStore(location), ViewProcessSource(*session, kTable, threadBuffer, table.get(), GlobalErrors) {}

  bool open() { return table->open(storage_test::OpenMode::Default) == 0 && view().open() == 0; }
};

}  // namespace

std::unique_ptr<reports::ProcessSource> tableSource(const std::string& location) {
  auto source = std::make_unique<TableSource>(location);
  if (!source->open()) return nullptr;
  return source;
}

std::string currentName() { return storage_test::nombre(threadBuffer(kTable)); }

}  // namespace reports_test
