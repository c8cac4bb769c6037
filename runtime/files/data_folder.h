#pragma once
// The data folder: where the store's radezo.db, the settings file radezo.INI, the error log AppError.Log and
// the station file live. The command line names it once, as an absolute path; the program never changes
// into it, so a relative path given by the caller stays the caller's and nothing relative lands there.
//
// No code of the program opens the store's files (radezo.db with its -wal and -shm) or the station file but the
// store itself: SQLite's locks are POSIX locks, which closing any other descriptor of the same file in this
// process would drop (qt_front_end/file_dialog_types.h keeps Qt's file dialogs from doing so), and
// isDataFolderFile keeps the program from writing a PDF over any of these files.

#include <filesystem>
#include <string>

namespace runtime {

// The folder set last; the working directory when none was set (the tests' scratch folders).
std::filesystem::path dataFolder();
// folder is made absolute against the working directory of now.
void setDataFolder(const std::filesystem::path& folder);

// A data file's name within the data folder (an absolute name is left as it is).
std::filesystem::path inDataFolder(const std::filesystem::path& name);

// Whether path names the data folder itself or a file the program keeps in it (the database and its -wal,
// -shm and -journal files, the settings file, the error log, the station file), whether or not it exists.
// Links and other names of the same file count.
bool isDataFolderFile(const std::filesystem::path& path);

// Why the program must not write a file it is asked to write (a report's PDF, a backup), empty when it may: an
// empty name, a folder, or the data folder's own files (isDataFolderFile). A relative name is relative to the
// working directory. ASCII text.
std::string refusedOutputFile(const std::filesystem::path& file);

}  // namespace runtime
