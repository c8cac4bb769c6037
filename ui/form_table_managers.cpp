/*
 * Adapts a table's access object and relation manager to the form's table interfaces. Each method
 * forwards to the wrapped manager and returns its result unchanged. RelationManagerTable builds
 * its FileManagerTable once, from the relation's GetMe() at construction, and Me() hands out that
 * same wrapper, so snapshots taken through Me() go to the relation's own file.
 */
#include "ui/form_table_managers.h"

namespace ui {

std::uint16_t FileManagerTable::SaveBuffer() { return file_.SaveBuffer(); }

void FileManagerTable::RestoreBuffer(std::uint16_t& handle, bool restore) { file_.RestoreBuffer(handle, restore); }

// A form always asks for record-level use; callers cannot choose another use type through this
// interface.
Level FileManagerTable::UseFile() { return file_.UseFile(data::UseType::Record); }

bool FileManagerTable::EqualBuffer(std::uint16_t handle) { return file_.EqualBuffer(handle); }

Level FileManagerTable::Insert() { return file_.Insert(); }

Level FileManagerTable::PrimeAutoInc() { return file_.PrimeAutoInc(); }

std::string FileManagerTable::Position() { return file_.Position(); }

// The view is copied into a string because the manager's TryReget takes one.
Level FileManagerTable::TryReget(std::string_view position) { return file_.TryReget(std::string(position)); }

void RelationManagerTable::Save() { relation_.Save(); }

Level RelationManagerTable::Update(bool fromForm) { return relation_.Update(fromForm); }

Level RelationManagerTable::Delete(bool query) { return relation_.Delete(query); }

Level RelationManagerTable::CancelAutoInc() { return relation_.CancelAutoInc(); }

}  // namespace ui
