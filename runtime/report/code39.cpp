/*
 * Validates and encodes Code 39 text. patternOf looks characters up in kTable, and encode builds
 * the element sequence between a start '*' and a stop '*'. checkPrintable runs encode only for its
 * refusals, then checks the place's width and height against the module geometry. Every refusal
 * goes through refuse, which raises a ReportError quoting the whole text.
 */
#include "runtime/report/code39.h"

#include <algorithm>
#include <string>

#include "runtime/report/report_error.h"
#include "runtime/values/text.h"

namespace runtime::report::code39 {
namespace {

struct Entry {
  char character;
  // Index i of this string gives element i of the character's Pattern.
  std::string_view wide;  // bar, space, bar, ... ; '1' is wide
};

constexpr Entry kTable[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"},
};

std::string quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

[[noreturn]] void refuse(std::string_view text, std::string_view reason) {
  throw ReportError(std::string("El código de barras "_cp).append(quoted(text)).append(" ").append(reason));
}

void appendCharacter(std::vector<bool>& elements, char c) {
  const Pattern pattern = *patternOf(c);
  // No gap goes before the first character, so the symbol ends on the stop's last bar with no
  // trailing gap. Precondition: c has a pattern, because the optional is dereferenced without a
  // check; encode tests each data character first.
  if (!elements.empty()) elements.push_back(false);  // the narrow gap between characters
  elements.insert(elements.end(), pattern.begin(), pattern.end());
}

}  // namespace

std::optional<Pattern> patternOf(char c) {
  for (const Entry& entry : kTable) {
    if (entry.character != c) continue;
    Pattern pattern{};
    // A linear search of the table; when no entry matches, the loop ends and nullopt is returned.
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = entry.wide[i] == '1';
    return pattern;
  }
  return std::nullopt;
}

std::string_view dataOf(std::string_view text) {
  // Only one enclosing pair is removed, and only from a text of at least two characters: "*" stays
  // "*" and encode refuses it, while "**" gives empty data, a symbol of start and stop alone.
  if (text.size() >= 2 && text.front() == '*' && text.back() == '*') return text.substr(1, text.size() - 2);
  return text;
}

std::vector<bool> encode(std::string_view text) {
  const std::string_view data = dataOf(text);
  std::vector<bool> elements;
  appendCharacter(elements, '*');
  for (char c : data) {
    // '*' has a pattern of its own, so it has to be refused here, before the patternOf test would
    // accept it.
    if (c == '*') refuse(text, "tiene un '*' que no es el de inicio ni el de fin."_cp);
    if (!patternOf(c)) {
      refuse(text, std::string("tiene el carácter '"_cp).append(1, c).append("', que Code 39 no puede representar."));
    }
    appendCharacter(elements, c);
  }
  appendCharacter(elements, '*');
  return elements;
}

// Each character takes 16 modules with its gap, and the last gap is not drawn: 3 data characters
// give (3 + 2) * 16 - 1 = 79.
int symbolModules(std::size_t dataLength) { return static_cast<int>(dataLength + 2) * kModulesPerCharacter - 1; }

int modulesWithQuietZones(std::size_t dataLength) { return symbolModules(dataLength) + 2 * kQuietZoneModules; }

void checkPrintable(std::string_view text, const Rect& place) {
  encode(text);
  const std::size_t length = dataOf(text).size();
  const Units modules = modulesWithQuietZones(length);
  // The comparison is done in half units so that 7.5 stays an integer. For 3 characters, modules =
  // 79 + 20 = 99, so the width needs 15 * 99 = 1485 half units, which is (1485 + 1) / 2 = 743
  // units rounded up; a width of 742 is refused and 743 passes.
  if (place.width * 2 < kMinimumNarrowTimesTwo * modules) {
    const Units needed = (kMinimumNarrowTimesTwo * modules + 1) / 2;
    refuse(text, std::string("no cabe en su lugar del reporte: con ")
                     .append(std::to_string(length))
                     .append(" caracteres necesita un ancho de ")
                     .append(std::to_string(needed))
                     .append(" milésimas de pulgada y tiene "_cp)
                     .append(std::to_string(place.width))
                     .append("."));
  }
  // 15 % of the bars' length: the symbol without its quiet zones fills that share of the width.
  const Units barsLength = static_cast<Units>(static_cast<long long>(place.width) * symbolModules(length) / modules);
  // Continuing that example at width 743: barsLength = 743 * 79 / 99 = 592, computed in long long.
  // 15 % of it, rounded up, is 89, so kMinimumHeight (250) decides the minimum.
  const Units minimum = std::max(kMinimumHeight, (barsLength * 15 + 99) / 100);
  if (place.height < minimum) {
    refuse(text, std::string("es demasiado bajo para los lectores del banco: necesita un alto de ")
                     .append(std::to_string(minimum))
                     .append(" milésimas de pulgada y tiene "_cp)
                     .append(std::to_string(place.height))
                     .append("."));
  }
}

}  // namespace runtime::report::code39
