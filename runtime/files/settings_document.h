#pragma once
// A settings file in memory: "[section]" lines, each followed by "name=value" lines. Sections and names
// match whatever their letter case and surrounding blanks. Comments (";" or "#"), blank lines and lines
// the program does not understand are kept as they were, so a file rewritten after a change differs
// from the old one only in the entries that changed.
//
// On disk the file is UTF-8 (a byte-order mark, if the file had one, is kept), with the line ends the
// file already used (LF for a new file). A file that is not valid UTF-8 is read as Windows-1252, as older
// copies of the program wrote it, and is rewritten in UTF-8 at its first change. The texts handed in and
// out are Windows-1252, like every text of the program.
//
// A value is written as it is, unless blanks at either end or a pair of surrounding double quotes would
// be lost on reading: then it is written inside double quotes. Reading drops the blanks around a value
// and one pair of surrounding double quotes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class SettingsDocument {
 public:
  // An empty file.
  SettingsDocument() = default;
  // The document of a file's bytes.
  static SettingsDocument parse(std::string_view bytes);
  // The bytes of the file as it should now be on disk.
  std::string bytes() const;

  // The value of the first entry called name in a section called section, nullopt when there is none.
  std::optional<std::string> get(std::string_view section, std::string_view name) const;
  // Replaces the value of that first entry, or adds the entry at the end of the first such section, or
  // adds the section at the end of the file. The texts must be storable (whyNotStorable).
  void set(std::string_view section, std::string_view name, std::string_view value);
  // Deletes every entry called name in every section called section.
  void remove(std::string_view section, std::string_view name);

  // Whether set or remove altered anything since parse.
  bool changed() const { return changed_; }

 private:
  enum class Kind { Other, Section, Entry };
  struct Line {
    std::string text;  // as on disk, UTF-8, without its line end
    Kind kind = Kind::Other;
    std::string key;  // sections and entries: the name in upper case without surrounding blanks (Windows-1252)
  };

  static Line lineOf(std::string text);
  // The index range of the lines after each header of the section (up to the next header).
  std::vector<std::pair<std::size_t, std::size_t>> blocksOf(std::string_view section) const;

  std::vector<Line> lines_;
  bool byteOrderMark_ = false;
  bool crlf_ = false;
  bool changed_ = false;
};

// Why the texts cannot be stored as one entry (a Spanish reason), or "" when they can: no line break in
// any of them, a section with a name, and a name that neither holds "=" nor begins like a section or a
// comment.
std::string whyNotStorable(std::string_view section, std::string_view name, std::string_view value);

}  // namespace runtime
