/*
 * Converts between the program's Windows-1252 strings and QString by way of UTF-8.
 */
#include "qt_front_end/qt_text.h"

#include "runtime/values/text.h"

namespace runtime::qt {

QString toQt(std::string_view cp1252) { return QString::fromStdString(toUtf8(cp1252)); }
std::string fromQt(const QString& text) { return fromUtf8(text.toStdString()); }

}  // namespace runtime::qt
