#pragma once
// A field's value as the text of a CSV cell, both ways, the way spreadsheets in Argentina show it: whole numbers
// plain, amounts with a decimal comma and two places, no thousands marks, dates DD/MM/AAAA, times HH:MM:SS (and
// hundredths after the decimal mark when there are some), text as it is without its trailing blanks. An empty
// cell is the empty value: blank text, zero, no date. The decimal mark can be another (a '.' for other tools).
//
// Text here is Windows-1252, as the program keeps it; the caller converts the file's UTF-8.

#include <string>
#include <string_view>

#include "dictionary/field_kinds.h"
#include "runtime/values/record_buffer.h"

namespace data::csv {

struct Format {
  char separator = ';';
  char decimal = ',';
};

// One column of a table's file: a field, or the table's memo when field is null.
struct Column {
  const runtime::FieldDef* field = nullptr;
  dictionary::FieldKind kind = dictionary::FieldKind::Plain;

  // The column's name in the file's header: the field's name without the table's prefix ("RAZONSOCIAL").
  std::string_view name(const runtime::TableDef& table) const;
};

// Every column of table in record order, the memo last.
std::vector<Column> columnsOf(const runtime::TableDef& table);

// The cell of column in record, appended to out (Windows-1252). False, with why (Spanish, UTF-8), when the
// stored value has no text of its kind (a day number outside the calendar, a damaged amount).
bool formatCell(const runtime::RecordBuffer& record, const Column& column, char decimal, std::string& out,
                std::string& why);

// Puts the value of cell (Windows-1252) in column of record. Empty when done; otherwise why the cell cannot be
// the column's value (Spanish, UTF-8), and the record is left as it was: text longer than the field, a number
// that is not one or does not fit, an amount with more than two places, a date that is not one.
std::string readCell(std::string_view cell, const Column& column, char decimal, runtime::RecordBuffer& record);

}  // namespace data::csv
