#pragma once
// What a number field holds beyond a number: the LONG fields that keep a date (a day number, runtime/values/date.h)
// or a time of day. The windows show them through their pictures; whatever shows or reads a whole table's values
// as text (the CSV files of exportar and importar) asks here, so a field is a date in one place only.

#include "runtime/values/record_layout.h"

namespace dictionary {

enum class FieldKind : unsigned char { Plain, Date, Time };

// The kind of a field of one of the tables; Plain for every field this list does not name.
FieldKind fieldKind(const runtime::FieldDef& field);

}  // namespace dictionary
