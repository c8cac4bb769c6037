/*
 * Turns report declarations into runtime pieces. Binding parses its picture once, when the report
 * is declared, and reads and formats its source's value on every text() call.
 * ImageControl::fromFile reads an image file's bytes once into a shared, const buffer, so every
 * copy of the control uses the same bytes.
 */
#include "runtime/report/report_def.h"

#include <string>
#include <type_traits>
#include <utility>

#include "runtime/process/assertion.h"
#include "runtime/report/report_error.h"
#include "runtime/report/whole_file.h"
#include "runtime/values/text.h"

namespace runtime::report {
namespace {

std::optional<Picture> parsePicture(std::string_view picture) {
  // An empty picture means "no picture", so text() falls back to plainText. A non-empty picture
  // that does not parse is raised as a REPORTMGR programming error.
  if (picture.empty()) return std::nullopt;
  std::optional<Picture> parsed = Picture::parse(picture);
  if (!parsed) {
    programmingError(Module::REPORTMGR, std::string("Picture desconocido en un control del reporte: ").append(picture));
  }
  return parsed;
}

std::string plainText(const PictureValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // Strings are returned as they are and Decimal through its own toString. Every other
        // alternative goes through std::to_string, so 42 becomes "42".
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, Decimal>) {
          return v.toString();
        } else {
          return std::to_string(v);
        }
      },
      value);
}

}  // namespace

Binding::Binding(ValueSource source, std::string_view picture)
    : source_(std::move(source)), picture_(parsePicture(picture)) {
  frameworkAssert(static_cast<bool>(source_), Module::REPORTMGR, "Control del reporte sin origen de su valor");
}

std::string Binding::text() const {
  // The source is called on each text(), so a band printed once per record shows that record's
  // value.
  const PictureValue value = source_();
  return std::string(clip(picture_ ? picture_->format(value) : plainText(value)));
}

ImageControl ImageControl::fromFile(Rect at, const std::filesystem::path& file) {
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) throw fileError("No se pudo leer la imagen del reporte", file);
  return ImageControl{at, std::make_shared<const std::string>(std::move(*bytes))};
}

}  // namespace runtime::report
