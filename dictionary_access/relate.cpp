#include "dictionary_access/relate.h"

namespace dictionary::access {

TableRelation*& relatePointer(Table table) {
  switch (table) {
#define VARNOBC_RELATE_CASE(name, ...) \
  case Table::name: return Relate::name;
    VARNOBC_TABLES(VARNOBC_RELATE_CASE)
#undef VARNOBC_RELATE_CASE
  }
  return Relate::COMERCIO;  // not reached: every table has its case
}

}  // namespace dictionary::access
