#pragma once
// Texts and file names handed to Qt: the program's Windows-1252 texts and UTF-8 paths become QStrings here.

#include <QString>
#include <filesystem>
#include <string_view>

#include "runtime/values/text.h"

namespace runtime::report {

inline QString qText(std::string_view cp1252) { return QString::fromStdString(toUtf8(cp1252)); }
inline QString qPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace runtime::report
