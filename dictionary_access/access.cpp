#include "dictionary_access/access.h"

namespace dictionary::access {

TableAccess*& accessPointer(Table table) {
  switch (table) {
#define VARNOBC_ACCESS_CASE(name, ...) \
  case Table::name: return Access::name;
    VARNOBC_TABLES(VARNOBC_ACCESS_CASE)
#undef VARNOBC_ACCESS_CASE
  }
  return Access::COMERCIO;  // not reached: every table has its case
}

}  // namespace dictionary::access
