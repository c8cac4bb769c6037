#pragma once
// Brings a data directory up to what the program needs: every table with all its columns and keys (what is
// missing is added, columns empty in the stored records (see below); keys that are altered are built again) and the
// initial data of app/initial_data.h. Nothing that is already there is changed or dropped, so running it again
// adds nothing. A column of another type than the dictionary's cannot be repaired without losing what it
// holds: it is reported and its table left alone. A store that cannot be written (read-only media, no write
// permission) is only checked: the program can still read it. Everything runs in one transaction, so a failure
// of the store half-way leaves the directory as it was. `varnobc init`, the start of the program and the printing
// commands use it.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/storage/session.h"
#include "runtime/values/record_buffer.h"

namespace app {

struct SetupReport {
  int code = 0;                       // runtime error code of the step that failed, 0 when all went well
  std::string error;                  // its Spanish text (UTF-8)
  std::vector<std::string> changes;   // one Spanish line per thing created or added (UTF-8)
  std::vector<std::string> problems;  // one Spanish line per thing that could not be repaired (UTF-8)
  bool readOnly = false;              // the store cannot be written: nothing was added, it was only checked

  // The directory can be used: set-up did not fail and left nothing unrepaired.
  bool ok() const { return code == 0 && problems.empty(); }
  // Why not, in one Spanish line (UTF-8).
  std::string failure() const;
};

// Columns missing from a stored table are added (empty) only when asked, as `varnobc init` asks: a start of the
// program or a printing command would otherwise go on to show those records with blanks where another
// program's values were; they report the columns instead.
SetupReport prepareDataDirectory(const std::filesystem::path& directory, bool addMissingColumns = false);
// The same on the store of a session (the data folder's file or a database server).
SetupReport prepareStore(runtime::storage::Session& session, bool addMissingColumns = false);

// The initial data, as set-up adds it: each record with the key (1-based) by which set-up finds it already
// there (a record equal on that key is left as it is), and the line set-up reports when it adds it (UTF-8).
// Grouped by table, in the order set-up adds them.
struct InitialRecord {
  int key;
  runtime::RecordBuffer record;
  std::string what;
};
std::vector<InitialRecord> initialRecords();

}  // namespace app
