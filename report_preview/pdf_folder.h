#pragma once
// The folder where "&Guardar como PDF..." offers to save: the one the user saved a PDF in last (kept in the
// settings file under [Carpetas] PDF), else the user's documents folder, else the home folder. Never the data
// folder (runtime/files/data_folder.h, where radezo.db lives): a file dialog opens and closes the files of the
// folder it shows, and closing any descriptor of the database drops the store's locks on it.

#include <filesystem>

#include "util/ini_class.h"

namespace reports {

// An existing absolute folder other than the data folder (the temporary folder when no other is). settings
// may be null: the remembered folder is then left out.
std::filesystem::path offeredPdfFolder(util::INIClass* settings);

// Keeps the folder of a PDF the user saved, to be offered next time; the data folder is never kept.
void rememberPdfFolder(util::INIClass* settings, const std::filesystem::path& file);

}  // namespace reports
