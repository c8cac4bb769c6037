#pragma once
// Text crossing into Qt: the program's Windows-1252 to QString and back.

#include <QString>
#include <string>
#include <string_view>

namespace runtime::qt {

QString toQt(std::string_view cp1252);
std::string fromQt(const QString& text);

}  // namespace runtime::qt
