#pragma once
// Moving records between two stores, whatever their drivers, through the storage interface alone: a table's
// records read in its own order (key 0, the order they were added) and added in that order to the same table of
// another store, so their positions keep their relative order. And a fingerprint of a table's records that
// reads the same on any store holding the same records in the same order: their count and a 64-bit FNV-1a
// hash of every record's bytes and memo, in the table's own order. `varnobc copiar` is built on these.
//
// Each function returns the runtime's error code of the operation that failed, with its text in the thread's
// error status (runtime/process/last_error.h); the tables must be open.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "runtime/storage/session.h"
#include "runtime/storage/table.h"

namespace data {

struct TableFingerprint {
  std::int64_t rows = 0;
  std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a's offset basis: the hash of no records

  bool operator==(const TableFingerprint&) const = default;
  std::string hashText() const;  // 16 lowercase hexadecimal digits
};

// Reads every record of table in its own order.
int fingerprint(runtime::storage::Table& table, TableFingerprint& result);

// Deletes every record of table.
int eraseRecords(runtime::storage::Table& table);

// Adds every record of from, in its own order, to to (a table of the same definition); rows counts what was
// added. progress, when given, is called with the count every `every` records.
int copyRecords(runtime::storage::Table& from, runtime::storage::Table& to, std::int64_t& rows,
                const std::function<void(std::int64_t)>& progress = {}, std::int64_t every = 10000);

// What copyStore did: each table's fingerprint on both sides once copied, or why it stopped.
struct StoreCopy {
  struct Table {
    const runtime::TableDef* def;
    TableFingerprint source;
    TableFingerprint target;
  };
  int code = 0;         // runtime error code of the failure; ErrorCode::RecordChanged when a table differs
  std::string failure;  // why it stopped (Spanish, UTF-8); empty when copied and verified
  std::vector<std::string> occupied;  // the target's tables with records of their own, when that stopped it
  std::vector<Table> tables;          // filled when every table was copied

  bool ok() const { return failure.empty(); }
};

// Copies every record of tables from source to target in one transaction of target, then reads both back and
// compares each table's fingerprint; commits only when every one matches, else rolls back, so the target is
// left as it was on any failure. The source is read in one snapshot. Both stores must hold the tables as
// defined (set-up first).
//
// The target must hold no records of its own: only records for which seeded answers true (what set-up puts in
// every new store) are deleted without asking; any other record stops the copy, unless replace, which deletes
// every record of the target first. progress gets one line per table copied (and one every 10000 records of a
// long one), UTF-8.
StoreCopy copyStore(runtime::storage::Session& source, runtime::storage::Session& target,
                    std::span<const runtime::TableDef> tables, bool replace,
                    const std::function<bool(const runtime::RecordBuffer&)>& seeded, std::ostream& progress);

}  // namespace data
