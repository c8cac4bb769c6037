#pragma once
// The interfaces of form_table.h over a table's real managers: FileManagerTable is the access object as a
// form's table (snapshots, insert, numbering, positions), RelationManagerTable the relation manager that
// writes and deletes with the relations' rules. Procedures rarely name them: WindowManager::SetPrimary and
// AddUpdateFile(data::FileManager&) wrap the managers they are given.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/file_manager.h"
#include "data/relation_manager.h"
#include "ui/form_table.h"

namespace ui {

class FileManagerTable : public FormFile {
 public:
  explicit FileManagerTable(data::FileManager& file) : file_(file) {}

  std::uint16_t SaveBuffer() override;
  void RestoreBuffer(std::uint16_t& handle, bool restore) override;
  Level UseFile() override;
  bool EqualBuffer(std::uint16_t handle) override;
  Level Insert() override;
  Level PrimeAutoInc() override;
  std::string Position() override;
  Level TryReget(std::string_view position) override;

  data::FileManager& manager() const { return file_; }

 private:
  data::FileManager& file_;
};

class RelationManagerTable : public FormRelation {
 public:
  explicit RelationManagerTable(data::RelationManager& relation) : relation_(relation), me_(relation.GetMe()) {}

  FormFile& Me() override { return me_; }
  void Save() override;
  Level Update(bool fromForm) override;
  Level Delete(bool query) override;
  Level CancelAutoInc() override;

  data::RelationManager& manager() const { return relation_; }

 private:
  data::RelationManager& relation_;
  FileManagerTable me_;
};

}  // namespace ui
