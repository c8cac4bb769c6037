#pragma once
// Settings files on disk (see settings_document.h for their format). A file is read whole and written
// whole: the new contents go to a temporary file beside it, which is flushed to the disk and then renamed
// over the old one, so whatever happens during a write (a crash, a full disk) the file holds either its
// old contents or its new ones, never a mix.

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/files/settings_document.h"

namespace runtime {

// The document of the file; an empty one when the file does not exist. nullopt when it exists but cannot
// be read, with the reason in failure (Spanish, Windows-1252).
std::optional<SettingsDocument> loadSettingsFile(const std::filesystem::path& file, std::string& failure);

// Replaces the file with the document (keeping the old file's permissions). False, with the reason in
// failure, when it could not; the old file is then untouched.
bool saveSettingsFile(const std::filesystem::path& file, const SettingsDocument& document, std::string& failure);

}  // namespace runtime
