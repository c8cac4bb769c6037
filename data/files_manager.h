#pragma once
// The calling thread's registry of tables: which FileManager serves each table, and a stack of usage scopes
// per table, one per procedure that uses it, so that a procedure called from another one can read a table
// the caller is positioned on and give the caller its record and position back when it closes the table.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "errors/error_class.h"
#include "runtime/values/record_layout.h"

namespace data {

class FileManager;
class RelationManager;

// The identity of a table as the calling thread sees it.
using FileLabel = const runtime::TableDef*;

struct UsageRecord {
  long Thread = 0;
  std::string Proc;
  FileLabel Id = nullptr;
  std::uint8_t UStat = 0;  // highest use type noted in this scope
  std::uint16_t Hold = 0;  // the caller's saved table state, 0 = none
  std::uint16_t ScopeLevel = 0;
  std::uint16_t NestedOpen = 0;
};

class FilesManager {
 public:
  void AddFileMapping(FileManager& manager);
  FileManager* GetFileMapping(FileLabel label) const;
  void RemoveFileMapping(FileManager& manager);
  void RemoveFileMapping(FileLabel label);
  // Relation managers register here too, so views find the managers of the tables they read.
  void AddRelationFileMapping(FileLabel label, RelationManager& relationManager);
  RelationManager* GetRelationFileMapping(FileLabel label) const;
  void RemoveRelationFileMapping(FileLabel label);

  void NoteUsage(FileManager& manager, int useType);
  void NoteOpen(FileManager& manager);
  void NoteClose(FileManager& manager);

  // The innermost scope of the table on this thread, or null.
  const UsageRecord* CurrentScope(FileLabel label) const;
  errors::ErrorClass* GetErrors() const { return Errs; }

 private:
  UsageRecord* FindRecord(FileLabel label);
  std::string CurrentProcedure() const;

  errors::ErrorClass* Errs = nullptr;
  std::map<FileLabel, FileManager*> FileMapping;
  std::map<FileLabel, RelationManager*> RelationMapping;
  std::vector<UsageRecord> StatusQ;  // in the order scopes open: the last of a table is its innermost
};

// The calling thread's files manager, built at its first use and gone with the thread.
FilesManager& threadFilesManager();

}  // namespace data
