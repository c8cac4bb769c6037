#pragma once
// A CSV file (data/csv.h) added to a table of the store, every line checked as the windows check what the user
// types: the text fits its field, numbers, amounts and dates are what their columns hold (data/csv_values.h),
// a field with a fixed list of values holds one of them (dictionary_access/field_rules.h), a business's CUIT has
// 11 digits and its check digit (and an affiliate's CUIL its check digit), every code names a record of the
// table it relates to (the dictionary's relations: a province, a town, the business of a declaration...), and
// no unique key is repeated, in the file or against the store. A record a delete of its parent would take with
// it (a declaration, an affiliate) needs its parent. A line without an ID gets the next number, as a window
// gives it.
//
// The file's header names the columns by the field names without the table's prefix (the memo by its own),
// in any order and any case; a column missing takes the empty value, a column the table does not have stops
// the import. The first line of each record that is refused is reported with its reason.
//
// Everything is one transaction of the session's store: all or nothing by default (a line refused and nothing
// is stored), or with `partial` the lines that pass. A record already stored with the same unique key is refused,
// or with `update` rewritten with the line's values; its ID never changes, nor a value other records use to
// point at it.

#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "data/csv_values.h"
#include "runtime/storage/session.h"

namespace procedures {

struct ImportOptions {
  data::csv::Format format;
  bool update = false;   // a line with the unique key of a stored record rewrites it
  bool partial = false;  // the good lines are stored even when others are refused
  // Called with the count of lines read every `every` records, for a progress display.
  std::function<void(std::int64_t)> progress;
  std::int64_t every = 10000;
};

struct ImportRefusal {
  std::int64_t line;   // the file's line where the record starts
  std::string reason;  // Spanish, UTF-8
};

struct TableImport {
  std::int64_t added = 0;    // records stored new
  std::int64_t updated = 0;  // stored records rewritten
  std::int64_t refused = 0;  // lines refused
  bool stored = false;       // the transaction was committed
  int code = 0;              // the runtime's error code of a failure of the store
  std::string failure;       // why nothing was stored though no line was refused (Spanish, UTF-8): the file
                             // cannot be read, its header names an unknown column, the store failed

  bool ok() const { return failure.empty(); }
  // Every line was stored.
  bool complete() const { return ok() && stored && refused == 0; }
};

// Imports the CSV in `in` into the table def of session; each refused line goes to `refused` as it is found.
TableImport importTable(runtime::storage::Session& session, const runtime::TableDef& def, std::istream& in,
                        const ImportOptions& options, const std::function<void(const ImportRefusal&)>& refused);

}  // namespace procedures
