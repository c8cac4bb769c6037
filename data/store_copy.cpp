#include "data/store_copy.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "runtime/process/last_error.h"
#include "runtime/storage/change_journal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace data {
namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

void mix(std::uint64_t& hash, const char* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= kFnvPrime;
  }
}

// Records read from the store at a time while a whole table is read in order: one query of a server brings
// this many, where each record on its own would cost a round trip.
constexpr int kRecordsPerRead = 500;

// The table reads this many records ahead while it lives, then as many as before.
class ReadAhead {
 public:
  ReadAhead(runtime::storage::Table& table, int records) : table_(table), kept_(table.readAhead()) {
    table_.setReadAhead(records);
  }
  ~ReadAhead() { table_.setReadAhead(kept_); }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

 private:
  runtime::storage::Table& table_;
  int kept_;
};

// Calls each with every record of table in its own order; stops at the first failure of each.
int forEachRecord(runtime::storage::Table& table, const std::function<int(const runtime::RecordBuffer&)>& each) {
  runtime::RecordBuffer record(table.def());
  const ReadAhead batches(table, kRecordsPerRead);
  if (const int code = table.set(0); code != 0) return code;
  for (;;) {
    const int code = table.next(record);
    if (code == runtime::ErrorCode::RecordNotAvailable) break;
    if (code != 0) return code;
    if (const int failed = each(record); failed != 0) return failed;
  }
  runtime::clearLastError();
  return 0;
}

}  // namespace

std::string TableFingerprint::hashText() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

int fingerprint(runtime::storage::Table& table, TableFingerprint& result) {
  result = {};
  return forEachRecord(table, [&result](const runtime::RecordBuffer& record) {
    mix(result.hash, record.bytes().data(), record.bytes().size());
    // The memo's length first: a memo's last bytes can never pass for the next record's first.
    const std::uint64_t memoSize = record.memo().size();
    char size[8];
    for (int i = 0; i < 8; ++i) size[i] = static_cast<char>(memoSize >> (8 * i));
    mix(result.hash, size, sizeof size);
    mix(result.hash, record.memo().data(), record.memo().size());
    ++result.rows;
    return 0;
  });
}

int eraseRecords(runtime::storage::Table& table) {
  runtime::RecordBuffer record(table.def());
  // One record read at a time, each from the place of the one deleted before it: a sequence need not survive
  // the deletion of its current record, but a position still finds its place. (Read from the start each time,
  // a server would step over every record this transaction deleted before it, again and again.)
  const ReadAhead one(table, 1);
  runtime::storage::Position erased;
  for (;;) {
    if (const int code = erased.empty() ? table.set(0) : table.setAt(0, erased); code != 0) return code;
    const int code = table.next(record);
    if (code == runtime::ErrorCode::RecordNotAvailable) break;
    if (code != 0) return code;
    erased = table.position(0);
    if (const int failed = table.erase(); failed != 0) return failed;
  }
  runtime::clearLastError();
  return 0;
}

int copyRecords(runtime::storage::Table& from, runtime::storage::Table& to, std::int64_t& rows,
                const std::function<void(std::int64_t)>& progress, std::int64_t every) {
  rows = 0;
  return forEachRecord(from, [&](const runtime::RecordBuffer& record) {
    if (const int code = to.add(record); code != 0) return code;
    ++rows;
    if (progress && every > 0 && rows % every == 0) progress(rows);
    return 0;
  });
}

namespace {

namespace OpenMode = runtime::storage::OpenMode;

// How long the copy waits for other stations writing to the target.
constexpr int kCopyWaitSeconds = 10;

std::string labelOf(const runtime::TableDef& def) { return runtime::toUtf8(def.label); }

struct Copier {
  runtime::storage::Session& source;
  runtime::storage::Session& target;
  StoreCopy& result;

  bool fail(const std::string& what) {
    result.code = runtime::lastErrorCode();
    result.failure = what + ": " + runtime::toUtf8(runtime::lastErrorText()) + " (error " +
                     std::to_string(result.code) + ")";
    return false;
  }

  bool open(runtime::storage::Table& table, std::uint8_t mode, const char* side) {
    return table.open(mode) == 0 || fail(std::string("no se pudo abrir la tabla ") + labelOf(table.def()) + " " + side);
  }

  // Whether table holds a record seeded does not vouch for.
  bool occupied(runtime::storage::Table& table, const std::function<bool(const runtime::RecordBuffer&)>& seeded,
                bool& found) {
    found = false;
    runtime::RecordBuffer record(table.def());
    if (table.set(0) != 0) return fail("no se pudo leer la tabla " + labelOf(table.def()) + " del destino");
    for (;;) {
      const int code = table.next(record);
      if (code == runtime::ErrorCode::RecordNotAvailable) return true;
      if (code != 0) return fail("no se pudo leer la tabla " + labelOf(table.def()) + " del destino");
      if (!seeded || !seeded(record)) {
        found = true;
        return true;
      }
    }
  }
};

}  // namespace

StoreCopy copyStore(runtime::storage::Session& source, runtime::storage::Session& target,
                    std::span<const runtime::TableDef> tables, bool replace,
                    const std::function<bool(const runtime::RecordBuffer&)>& seeded, std::ostream& progress) {
  StoreCopy result;
  Copier copier{source, target, result};
  // The copy moves the store, it changes no record: the audit trail goes along as it is, with nothing added.
  const runtime::storage::UnjournaledWrites copying;
  runtime::storage::ReadSnapshot snapshot(source);
  runtime::storage::Transaction transaction(target, kCopyWaitSeconds);
  if (transaction.code() != 0) {
    copier.fail("no se pudo empezar la transacción en el destino");
    return result;
  }
  std::vector<std::unique_ptr<runtime::storage::Table>> from;
  std::vector<std::unique_ptr<runtime::storage::Table>> to;
  for (const runtime::TableDef& def : tables) {
    from.push_back(source.table(def));
    to.push_back(target.table(def));
    if (!copier.open(*from.back(), OpenMode::ReadOnly | OpenMode::DenyNone, "del origen") ||
        !copier.open(*to.back(), OpenMode::Default, "del destino")) {
      return result;
    }
    bool found = false;
    if (!replace && !copier.occupied(*to.back(), seeded, found)) return result;
    if (found) result.occupied.push_back(labelOf(def));
  }
  if (!result.occupied.empty()) {
    result.code = runtime::ErrorCode::AccessDenied;
    result.failure = "el destino ya tiene datos";
    return result;
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::string label = labelOf(tables[i]);
    if (eraseRecords(*to[i]) != 0) {
      copier.fail("no se pudieron borrar los registros de la tabla " + label + " del destino");
      return result;
    }
    std::int64_t rows = 0;
    const auto report = [&progress, &label](std::int64_t count) {
      progress << label << ": " << count << " registros...\n" << std::flush;
    };
    if (copyRecords(*from[i], *to[i], rows, report) != 0) {
      copier.fail("no se pudo copiar la tabla " + label + " (registro " + std::to_string(rows + 1) + ")");
      return result;
    }
    progress << label << ": " << rows << (rows == 1 ? " registro copiado\n" : " registros copiados\n") << std::flush;
  }
  // Both sides read back: what the target holds now, within the transaction, against the source's snapshot.
  std::vector<StoreCopy::Table> read;
  std::string differ;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    StoreCopy::Table table{&tables[i], {}, {}};
    if (fingerprint(*from[i], table.source) != 0) {
      copier.fail("no se pudo leer la tabla " + labelOf(tables[i]) + " del origen");
      return result;
    }
    if (fingerprint(*to[i], table.target) != 0) {
      copier.fail("no se pudo leer la tabla " + labelOf(tables[i]) + " del destino");
      return result;
    }
    if (table.source != table.target) differ += (differ.empty() ? "" : ", ") + labelOf(tables[i]);
    read.push_back(table);
  }
  result.tables = std::move(read);
  if (!differ.empty()) {
    result.code = runtime::ErrorCode::RecordChanged;
    result.failure = "el destino no lee lo mismo que el origen en: " + differ;
    return result;
  }
  if (transaction.commit() != 0) copier.fail("el destino no aceptó la copia");
  return result;
}

}  // namespace data
