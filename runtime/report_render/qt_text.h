#pragma once
// Texts and file names crossing into and out of Qt: the program's Windows-1252 texts and UTF-8 paths become
// QStrings here, and QStrings come back the same way. The renderer, the preview and the Qt front end use these.

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/values/text.h"

namespace runtime {

inline QString toQt(std::string_view cp1252) { return QString::fromStdString(toUtf8(cp1252)); }
inline std::string fromQt(const QString& text) { return fromUtf8(text.toStdString()); }

inline QString toQtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
inline std::filesystem::path fromQtPath(const QString& path) { return std::filesystem::path(path.toStdString()); }

}  // namespace runtime
