/*
 * Parses a settings file into one Line per text line. lineOf tags each line as a section header,
 * an entry or other, with an upper-cased key, and bytes() writes the same lines back with the
 * file's byte-order mark and line ends. get and set find sections through blocksOf, which gives
 * the range of lines under each matching header, while remove walks every line, tracking whether
 * it is inside a matching section. Line text stays UTF-8 and crosses to Windows-1252 only when
 * keys are made or values are read or formatted; changed_ records any edit.
 */
#include "runtime/files/settings_document.h"

#include "runtime/values/text.h"

namespace runtime {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Trims spaces and tabs at both ends; an all-blank text gives an empty view.
std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// How a section or entry name is matched (Windows-1252 text).
std::string keyOf(std::string_view name) { return upper(trim(name)); }

bool quoted(std::string_view text) { return text.size() >= 2 && text.front() == '"' && text.back() == '"'; }

// The value as written after "=", in UTF-8: quoted when reading would otherwise change it.
std::string formatValue(std::string_view value) {
  // "  x" trims to something different, so it is written as "\"  x\"". A value "\"a\"" is wrapped
  // once more, so reading drops only the outer pair and gets it back.
  const std::string utf8 = toUtf8(value);
  return trim(value) != value || quoted(value) ? '"' + utf8 + '"' : utf8;
}

std::string valueOf(std::string_view entryLine) {
  // The value is everything after the first '=', trimmed, with one pair of outer quotes dropped,
  // then converted back to Windows-1252.
  std::string_view value = trim(entryLine.substr(entryLine.find('=') + 1));
  if (quoted(value)) value = value.substr(1, value.size() - 2);
  return fromUtf8(value);
}

}  // namespace

// Comments begin with ';' or '#' after blanks. A '[' line is a section only when some ']' follows
// it, and the name runs to the last ']', so "[a]b]" is section "A]B". An entry needs a name that
// is not blank, so "=x" stays Other and get never finds it.
SettingsDocument::Line SettingsDocument::lineOf(std::string text) {
  Line line{std::move(text), Kind::Other, {}};
  const std::string_view content = trim(line.text);
  if (content.empty() || content.front() == ';' || content.front() == '#') return line;
  if (content.front() == '[') {
    const std::size_t close = content.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      line.kind = Kind::Section;
      line.key = keyOf(fromUtf8(content.substr(1, close - 1)));
    }
    return line;
  }
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return line;
  line.key = keyOf(fromUtf8(content.substr(0, equals)));
  if (!line.key.empty()) line.kind = Kind::Entry;
  return line;
}

// The mark is stripped before decoding and remembered, and text that is not valid UTF-8 is
// converted from Windows-1252, so every stored line is UTF-8. The line-end style comes from the
// first line alone: "a\r\nb\n" counts as CRLF and is written back with CRLF throughout. A final
// newline gives no empty trailing line, but bytes() ends every line, so a file without a final
// line end gains one.
SettingsDocument SettingsDocument::parse(std::string_view bytes) {
  SettingsDocument document;
  if (bytes.starts_with(kByteOrderMark)) {
    document.byteOrderMark_ = true;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  const std::string text = isUtf8(bytes) ? std::string(bytes) : toUtf8(bytes);
  const std::size_t firstEnd = text.find('\n');
  document.crlf_ = firstEnd != std::string::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    document.lines_.push_back(lineOf(std::move(line)));
    start = end + 1;
  }
  return document;
}

std::string SettingsDocument::bytes() const {
  std::string out(byteOrderMark_ ? kByteOrderMark : "");
  const std::string_view lineEnd = crlf_ ? "\r\n" : "\n";
  for (const Line& line : lines_) out.append(line.text).append(lineEnd);
  return out;
}

std::vector<std::pair<std::size_t, std::size_t>> SettingsDocument::blocksOf(std::string_view section) const {
  const std::string key = keyOf(section);
  std::vector<std::pair<std::size_t, std::size_t>> blocks;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Kind::Section || lines_[i].key != key) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
    blocks.emplace_back(i + 1, end);
    i = end - 1;
  }
  return blocks;
}

std::optional<std::string> SettingsDocument::get(std::string_view section, std::string_view name) const {
  const std::string key = keyOf(name);
  for (const auto& [begin, end] : blocksOf(section)) {
    for (std::size_t i = begin; i < end; ++i) {
      if (lines_[i].kind == Kind::Entry && lines_[i].key == key) return valueOf(lines_[i].text);
    }
  }
  return std::nullopt;
}

// An existing entry is rebuilt as its trimmed name, '=' and the formatted value, and changed_ is
// set only when that text differs. "  Color = rojo" set to rojo becomes "Color=rojo", which does
// count as a change.
void SettingsDocument::set(std::string_view section, std::string_view name, std::string_view value) {
  const std::string key = keyOf(name);
  const auto blocks = blocksOf(section);
  for (const auto& [begin, end] : blocks) {
    for (std::size_t i = begin; i < end; ++i) {
      if (lines_[i].kind != Kind::Entry || lines_[i].key != key) continue;
      // The name keeps the spelling the file gave it.
      const std::string_view oldText = lines_[i].text;
      std::string text = std::string(trim(oldText.substr(0, oldText.find('=')))) + '=' + formatValue(value);
      if (text != oldText) {
        lines_[i] = lineOf(std::move(text));
        changed_ = true;
      }
      return;
    }
  }
  Line entry = lineOf(toUtf8(trim(name)) + '=' + formatValue(value));
  changed_ = true;
  if (!blocks.empty()) {
    // After the section's last entry, so that blank lines and comments before the next section stay there.
    auto [at, end] = blocks.front();
    for (std::size_t i = at; i < end; ++i) {
      if (lines_[i].kind == Kind::Entry) at = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return;
  }
  // A blank line is put between a new section and any non-blank line before it.
  if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(lineOf(""));
  lines_.push_back(lineOf('[' + toUtf8(trim(section)) + ']'));
  lines_.push_back(std::move(entry));
}

// Lines are moved into kept, except matching entries. inSection follows the last header seen, so
// entries above the first header are never removed.
void SettingsDocument::remove(std::string_view section, std::string_view name) {
  const std::string sectionKey = keyOf(section);
  const std::string key = keyOf(name);
  bool inSection = false;
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  for (Line& line : lines_) {
    if (line.kind == Kind::Section) inSection = line.key == sectionKey;
    if (inSection && line.kind == Kind::Entry && line.key == key) {
      changed_ = true;
    } else {
      kept.push_back(std::move(line));
    }
  }
  lines_ = std::move(kept);
}

// Refuses texts that would not read back as the same entry. A line break would split the line, and
// a name holding '=' or starting with '[', ';' or '#' would be parsed by lineOf as something else.
// The value may hold '=', since valueOf splits at the first one.
std::string whyNotStorable(std::string_view section, std::string_view name, std::string_view value) {
  const auto hasLineBreak = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
  if (hasLineBreak(section) || hasLineBreak(name) || hasLineBreak(value)) {
    return std::string("el texto contiene un salto de línea"_cp);
  }
  if (trim(section).empty()) return std::string("la sección no tiene nombre"_cp);
  const std::string_view entry = trim(name);
  if (entry.empty()) return "la entrada no tiene nombre";
  if (entry.find('=') != std::string_view::npos) return "el nombre de la entrada contiene \"=\"";
  if (entry.front() == '[' || entry.front() == ';' || entry.front() == '#') {
    return "el nombre de la entrada empieza con \"[\", \";\" o \"#\"";
  }
  return {};
}

}  // namespace runtime
