/*
 * Implements the table access object: light registration in Init, heavy set-up on first open, and
 * value-list checks on top of FileManager's own validation.
 */
#include "dictionary_access/table_access.h"

#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "errors/global_errors.h"

namespace dictionary::access {

TableAccess::TableAccess(Table table) : table_(table), rules_(fieldRules(table)) {}

void TableAccess::Init() {
  SetTable(tableDef(table_), recordOf, GlobalErrors);
  data::FileManager::Init();
  accessPointer(table_) = this;
}

Level TableAccess::UseFile(int useType) {
  // Any other use first runs an OpenPath use and returns its level unless Benign. The first
  // OpenPath on an uninitialised manager sets it up and registers every key of the table before
  // the base UseFile runs.
  if (useType != data::UseType::OpenPath) {
    if (const Level level = UseFile(data::UseType::OpenPath); level != Level::Benign) return level;
  } else if (!IsInitialized()) {
    InUseFile = true;
    const runtime::TableDef& def = tableDef(table_);
    data::FileManager::Init(def, GlobalErrors);
    Create = true;
    LockRecover = 10;
    for (const runtime::KeyDef& key : def.keys) AddKey(key, key.name, key.autoNumbered);
  }
  return data::FileManager::UseFile(useType);
}

void TableAccess::Kill() {
  data::FileManager::Kill();
  if (accessPointer(table_) == this) accessPointer(table_) = nullptr;
}

Level TableAccess::ValidateFieldServer(int id, bool handleErrors) {
  const Level level = data::FileManager::ValidateFieldServer(id, handleErrors);
  for (const FieldRule& rule : rules_) {
    // A matching rule's result replaces the base level.
    if (rule.number == id) return checkRule(rule, record(table_), *this, handleErrors);
  }
  return level;
}

}  // namespace dictionary::access
