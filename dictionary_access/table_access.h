#pragma once
// The access object of one table (Hide:Access:<table>): a FileManager that knows its table's record buffer,
// name and keys. Its light Init() only registers it; the table's keys are registered, and the heavy
// Init(table, GlobalErrors) runs, at its first UseFile. Tables with a list of accepted values for a field
// check them in ValidateFieldServer (dictionary_access/field_rules.h).

#include <span>

#include "data/file_manager.h"
#include "dictionary/tables.h"
#include "dictionary_access/field_rules.h"

namespace dictionary::access {

class TableAccess : public data::FileManager {
 public:
  explicit TableAccess(Table table);

  void Init() override;
  using data::FileManager::Init;
  Level UseFile(int useType = data::UseType::Record) override;
  void Kill() override;
  Level ValidateFieldServer(int id, bool handleErrors) override;

  Table table() const { return table_; }

 private:
  Table table_;
  std::span<const FieldRule> rules_;
};

}  // namespace dictionary::access
