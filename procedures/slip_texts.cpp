#include "procedures/slip_texts.h"

#include <array>

#include "runtime/text.h"

namespace procedures {

std::string slipMonthName(std::int32_t month) {
  static const std::array<const char*, 12> kMonths = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                                       "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : "";
}

std::string slipNumberCaption(std::string_view boleta) {
  std::string_view number = runtime::clip(boleta);
  number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
  if (number.empty()) return {};
  if (number.find_first_not_of("0123456789") != std::string_view::npos) return "Boleta Nro: " + std::string(number);
  number.remove_prefix(std::min(number.find_first_not_of('0'), number.size() - 1));
  return "Boleta Nro: " + std::string(number.size() < 8 ? 8 - number.size() : 0, '0').append(number);
}

std::vector<std::string> slipWordLines(std::string_view words, std::size_t width) {
  std::vector<std::string> lines;
  std::string_view rest = runtime::clip(words);
  while (!rest.empty()) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.size() <= width) {
      lines.emplace_back(rest);
      break;
    }
    // The last blank that leaves at most width characters before it; none: the word is cut.
    std::size_t cut = rest.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(runtime::clip(rest.substr(0, cut)));
    rest.remove_prefix(cut);
  }
  return lines;
}

}  // namespace procedures
