#pragma once
// The relation manager of one table (Hide:Relate:<table>): initialises its table's access object with it and
// adds the table's relations, as the dictionary lists them, the first time an operation needs them.

#include "data/relation_manager.h"
#include "dictionary/tables.h"
#include "dictionary_access/table_access.h"

namespace dictionary::access {

class TableRelation : public data::RelationManager {
 public:
  TableRelation(Table table, TableAccess& access) : table_(table), access_(access) {}

  void Init();
  void Kill() override;
  Table table() const { return table_; }

 protected:
  void DeferedAddRelations() override;

 private:
  Table table_;
  TableAccess& access_;
};

}  // namespace dictionary::access
