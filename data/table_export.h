#pragma once
// A whole table as a CSV file (data/csv.h, data/csv_values.h): a header of its field names without the table's
// prefix, the memo last, then one record a line in the order of the table's primary key (a table without one in
// its own order); records left out of the primary key (their ID empty) follow in their own order. The text is
// UTF-8 after a byte-order mark, so that a spreadsheet opening the file reads its accents.
//
// Reads through the storage interface alone, so it is the same on every driver; the table must be open.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "data/csv_values.h"
#include "runtime/storage/table.h"

namespace data {

struct TableExport {
  std::int64_t rows = 0;  // records written
  int code = 0;           // the runtime's error code of a read that failed
  std::string failure;    // why the export stopped (Spanish, UTF-8); empty when every record was written

  bool ok() const { return failure.empty(); }
};

// Writes every record of table to out. progress, when given, gets the count of records written every
// `every` records. A write error of out stops it.
TableExport exportTable(runtime::storage::Table& table, std::ostream& out, const csv::Format& format,
                        const std::function<void(std::int64_t)>& progress = {}, std::int64_t every = 10000);

}  // namespace data
