#pragma once
// Whole copies of the store's file made while other stations keep working, through SQLite's online backup: the
// pages of one read snapshot copied a batch at a time. A reader never blocks a writer on a file in
// write-ahead-log mode (as the store's always is), so the stations go on writing while the copy runs; the copy
// holds back only the log's checkpoint until it ends. And the other way: a copy put back into the store's file
// in one write transaction of the file, which every other connection sees as any other write.
//
// And the stations of a data directory other than this process's own (station.h): a whole file is only put back
// while none of them runs.

#include <filesystem>

#include "runtime/storage/sqlite/connection.h"
#include "runtime/storage/status.h"

namespace runtime::storage::sqlite {

// Pages copied at each step of a backup.
inline constexpr int kBackupPagesPerStep = 256;

// Copies the database of source, as the read snapshot source has open (one is opened for the copy when none
// is), to target, a file that must not exist yet. The copy is a file on its own: a rollback journal, no
// write-ahead log beside it. On failure target is removed.
Status backupDatabase(Connection& source, const std::filesystem::path& target);

// Leaves file (no connection of this process on it) with a rollback journal, so that it is a file on its own
// wherever it is copied or read, even where no log could be written beside it.
Status makeStandalone(const std::filesystem::path& file);

// Replaces every page of database (the store's file, in use by other connections of this process or others)
// by those of the file from, in one write transaction of database that waits at most lockWaitSeconds for
// other writers: the file holds either all of what it held or all of from. Both must have the same page size.
Status restoreDatabase(const std::filesystem::path& from, const std::filesystem::path& database, int lockWaitSeconds);

// Whether a station other than this process's own runs in the data directory.
Status otherStationsRunning(const std::filesystem::path& dataDirectory, bool& running);

}  // namespace runtime::storage::sqlite
