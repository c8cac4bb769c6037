#include "runtime/storage/sqlite/collation.h"

#include <string>

#include "runtime/values/text.h"

namespace runtime::storage::sqlite {
namespace {

// The next character as an unsigned Windows-1252 byte; text that is not valid UTF-8 or has no Windows-1252
// byte reads as '?', as everywhere else the program converts text.
unsigned nextByte(std::string_view text, std::size_t& i, bool noCase) {
  char c = '?';
  if (!nextCp1252(text, i, c)) c = '?';
  if (noCase) c = upperChar(c);
  return static_cast<unsigned char>(c);
}

template <bool NoCase>
int compare(void*, int lengthA, const void* a, int lengthB, const void* b) {
  return compareKeyText({static_cast<const char*>(a), static_cast<std::size_t>(lengthA)},
                        {static_cast<const char*>(b), static_cast<std::size_t>(lengthB)}, NoCase);
}

}  // namespace

int compareKeyText(std::string_view a, std::string_view b, bool noCase) {
  a = clip(a);
  b = clip(b);
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const unsigned x = nextByte(a, i, noCase);
    const unsigned y = nextByte(b, j, noCase);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int registerCollations(sqlite3* db) {
  int rc = sqlite3_create_collation_v2(db, std::string(kNoCaseCollation).c_str(), SQLITE_UTF8, nullptr, compare<true>,
                                       nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_create_collation_v2(db, std::string(kCaseCollation).c_str(), SQLITE_UTF8, nullptr, compare<false>,
                                     nullptr);
}

}  // namespace runtime::storage::sqlite
