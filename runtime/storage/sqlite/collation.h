#pragma once
// The order of text in keys. Stored text is UTF-8 without trailing blanks; keys compare it as the program
// compares Windows-1252 text: byte order of the Windows-1252 characters, trailing blanks ignored, and in
// case-insensitive keys each letter taken as its capital (á sorts with Á). Every connection registers both
// collations; a plain sqlite3 shell can still read every table, since only the indexes name them.

#include <sqlite3.h>

#include <string_view>

namespace runtime::storage::sqlite {

inline constexpr std::string_view kNoCaseCollation = "VARNOBC_NOCASE";
inline constexpr std::string_view kCaseCollation = "VARNOBC_CASE";

// Returns the SQLite result code of the registration.
int registerCollations(sqlite3* db);

// The comparison itself: negative, 0 or positive like memcmp.
int compareKeyText(std::string_view a, std::string_view b, bool noCase);

}  // namespace runtime::storage::sqlite
