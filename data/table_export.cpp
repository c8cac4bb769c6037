/*
 * Writes one table as CSV lines to a stream. run sets the table's read-ahead to kRecordsPerRead
 * and puts it back afterwards, then writes the header and the body. body reads through the primary
 * key first; if the table's stored count differs from the rows written, it reads again in key 0
 * order and writes only the records whose primary-key components are all empty. The first read,
 * format or write failure puts its code and Spanish text in result and stops the export, and
 * exportTable returns that result.
 */
#include "data/table_export.h"

#include "data/csv.h"
#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace data {
namespace {

// Records read from the store at a time: one query of a server brings this many.
constexpr int kRecordsPerRead = 500;

// True only when every key component is blank: a string whose clip is empty, or a Long, Byte or
// Decimal equal to zero. For a key (String code, Long n), a record with code "  " and n 0 answers
// true, and with n 3 it answers false.
bool primaryKeyEmpty(const runtime::RecordBuffer& record, const runtime::KeyDef& key) {
  for (const runtime::KeyComponent& part : key.components()) {
    const runtime::FieldDef& field = *part.field;
    switch (field.type) {
      case runtime::FieldType::String:
        if (!runtime::clip(record.getString(field)).empty()) return false;
        break;
      case runtime::FieldType::Long:
        if (record.getLong(field) != 0) return false;
        break;
      case runtime::FieldType::Byte:
        if (record.getByte(field) != 0) return false;
        break;
      case runtime::FieldType::Decimal:
        if (!record.getDecimal(field).isZero()) return false;
        break;
    }
  }
  return true;
}

struct Exporter {
  runtime::storage::Table& table;
  std::ostream& out;
  const csv::Format& format;
  const std::function<void(std::int64_t)>& progress;
  std::int64_t every;
  std::vector<csv::Column> columns;
  TableExport result;
  std::string line;
  std::string cell;

  // Returns false so that callers can return it or chain it with &&; code stays 0 for write and
  // cell-format failures, which have no runtime error code.
  bool fail(const std::string& why, int code = 0) {
    result.code = code;
    result.failure = why;
    return false;
  }

  // Takes the code and text from the thread's last error, so it must run right after the table
  // call that failed.
  bool readFailed() {
    return fail("no se pudo leer la tabla " + runtime::toUtf8(table.def().label) + ": " +
                    runtime::toUtf8(runtime::lastErrorText()) + " (error " + std::to_string(runtime::lastErrorCode()) +
                    ")",
                runtime::lastErrorCode());
  }

  bool writeLine() {
    line += csv::kRecordEnd;
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (!out) return fail("no se pudo escribir el archivo");
    return true;
  }

  // The byte-order mark opens the header line, so it is written only once, before any field name.
  bool header() {
    line.assign(csv::kByteOrderMark);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) line += format.separator;
      csv::appendField(line, runtime::toUtf8(columns[i].name(table.def())), format.separator);
    }
    return writeLine();
  }

  bool write(const runtime::RecordBuffer& record) {
    line.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) line += format.separator;
      cell.clear();
      std::string why;
      // The record number in the message is result.rows + 1, which is the record being written
      // because rows counts only records already written.
      if (!csv::formatCell(record, columns[i], format.decimal, cell, why)) {
        return fail("registro " + std::to_string(result.rows + 1) + ", " + runtime::toUtf8(columns[i].name(table.def())) +
                    ": " + why);
      }
      csv::appendField(line, runtime::toUtf8(cell), format.separator);
    }
    if (!writeLine()) return false;
    ++result.rows;
    // With every at 10000, progress runs at 10000, 20000 and so on; an every of 0 or less never
    // calls it.
    if (progress && every > 0 && result.rows % every == 0) progress(result.rows);
    return true;
  }

  // Every record of order key, or only those outside the primary key when given.
  bool pass(int key, const runtime::KeyDef* outsideOf) {
    runtime::RecordBuffer record(table.def());
    // Key 0 is the table's own order, and key i + 1 is the table's key definition i.
    if (table.set(key) != 0) return readFailed();
    for (;;) {
      const int code = table.next(record);
      // RecordNotAvailable marks the end of the table, which is success; any other nonzero code is
      // a read failure.
      if (code == runtime::ErrorCode::RecordNotAvailable) return true;
      if (code != 0) return readFailed();
      // In the second pass, records with a non-empty primary key were already written by the first
      // pass and are skipped.
      if (outsideOf && !primaryKeyEmpty(record, *outsideOf)) continue;
      if (!write(record)) return false;
    }
  }

  bool run() {
    const int kept = table.readAhead();
    table.setReadAhead(kRecordsPerRead);
    // The read-ahead is put back on failure too, because && only cuts header and body short. The
    // last error is cleared after readFailed has copied its text into result.
    const bool done = header() && body();
    table.setReadAhead(kept);
    runtime::clearLastError();
    return done;
  }

  bool body() {
    const auto primary = runtime::primaryKeyIndex(table.def());
    if (!primary) return pass(0, nullptr);
    if (!pass(static_cast<int>(*primary) + 1, nullptr)) return false;
    std::int64_t stored = 0;
    if (table.records(stored) != 0) return readFailed();
    // Equal counts mean the primary key reached every record. Otherwise the rest are the records
    // left out of it, and only those are read in the table's own order.
    if (stored == result.rows) return true;
    return pass(0, &table.def().keys[*primary]);
  }
};

}  // namespace

TableExport exportTable(runtime::storage::Table& table, std::ostream& out, const csv::Format& format,
                        const std::function<void(std::int64_t)>& progress, std::int64_t every) {
  // The columns come from the table's definition. The result, line and cell start empty.
  Exporter exporter{table, out, format, progress, every, csv::columnsOf(table.def()), {}, {}, {}};
  exporter.run();
  return exporter.result;
}

}  // namespace data
