/*
 * Builds one table's relation manager on top of data::RelationManager. Init readies the table's
 * access object before the base manager. Kill releases both and clears the table's relate pointer,
 * but only when it still points here. DeferedAddRelations goes through the dictionary's related
 * tables and adds each one. When this table is the dependent it adds a plain relation. When it is
 * the parent it adds the update and delete rules, the dependent key and a link between the parent
 * field and the dependent field.
 */
#include "dictionary_access/table_relation.h"

#include "dictionary/field_handles.h"
#include "dictionary/relations.h"
#include "dictionary_access/relate.h"
#include "runtime/process/assertion.h"

namespace dictionary::access {
namespace {

// Wraps a field definition in the typed handle that matches its type; any other type stops with a
// programming error.
util::FieldRef fieldRef(Table table, const runtime::FieldDef& def) {
  switch (def.type) {
    case runtime::FieldType::Long: return LongField(table, &def);
    case runtime::FieldType::Byte: return ByteField(table, &def);
    case runtime::FieldType::String: return StringField(table, &def);
    case runtime::FieldType::Decimal: return DecimalField(table, &def);
  }
  runtime::programmingError(runtime::Module::FILEMGR, "A linking field of a type no relation can hold");
}

}  // namespace

void TableRelation::Init() {
  access_.Init();
  data::RelationManager::Init(access_, true);
}

void TableRelation::Kill() {
  access_.Kill();
  data::RelationManager::Kill();
  if (relatePointer(table_) == this) relatePointer(table_) = nullptr;
}

void TableRelation::DeferedAddRelations() {
  for (Table other : relatedTables(table_)) {
    const RelationDef* def = findRelation(table_, other);
    TableRelation* manager = relatePointer(other);
    // Both the dictionary entry and the other table's manager must exist by the time relations are
    // first needed.
    if (def == nullptr || manager == nullptr) {
      runtime::programmingError(runtime::Module::FILEMGR, "Relation manager incorrectly initialized");
    }
    if (def->parent != table_) {
      AddRelation(*manager);
      continue;
    }
    AddRelation(*manager, def->updateRule, def->deleteRule, *def->dependentKey);
    AddRelationLink(fieldRef(def->parent, *def->parentField), fieldRef(def->dependent, *def->dependentField));
  }
}

}  // namespace dictionary::access
