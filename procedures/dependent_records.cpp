#include "procedures/dependent_records.h"

#include "data/data_store.h"
#include "data/view_manager.h"
#include "dictionary/records.h"
#include "runtime/storage/view.h"

namespace procedures {

namespace {

// The records of the relation's dependent whose linking fields hold the parent's values: a view in the
// dependent's key, ranged on the relation as a list of the dependent ranged on its parent is.
long countLinked(const data::RelationManager::Relation& relation, data::RelationManager& parent) {
  data::RelationManager& dependent = *relation.File;
  data::FileManager& file = dependent.GetMe();
  runtime::storage::View view(data::threadSession(), file.GetTableDef(), dictionary::recordOf);
  data::ViewManager reader;
  reader.Init(view, dependent);
  reader.AddSortOrder(relation.HisKey);
  reader.AddRange(util::FieldRef::ofRecord(file.GetBuffer(), file.GetField(*relation.HisKey, 1)), dependent, parent);
  reader.SaveBuffers();
  long count = 0;
  reader.Reset(0);
  while (reader.Next() == Level::Benign) ++count;
  reader.RestoreBuffers();
  reader.Kill();
  return count;
}

}  // namespace

DependentRecords dependentRecords(data::RelationManager& parent, data::RelationManager& dependent) {
  parent.DeferedRelations();
  for (const data::RelationManager::Relation& relation : parent.GetRelations()) {
    if (relation.File != &dependent || !relation.Fields || relation.HisKey == nullptr) continue;
    return {countLinked(relation, parent), relation.DeleteMode};
  }
  return {};
}

}  // namespace procedures
