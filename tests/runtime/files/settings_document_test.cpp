/*
 * Checks SettingsDocument, an in-memory INI-style document: get finds a value by section and name,
 * set and remove edit it, changed reports whether anything was edited, bytes renders the text, and
 * whyNotStorable says what the format cannot hold. Each test parses literal text or builds a
 * document, queries or edits it, then compares the lookups or the rendered bytes with exact
 * expected text. Together they fix that lookups ignore case and surrounding blanks and that edits
 * touch only the lines they affect. They also fix that comments, unparsable lines, line ends, the
 * byte order mark and non-Windows-1252 text survive a rewrite.
 */
#include "runtime/files/settings_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/values/text.h"

namespace runtime {
namespace {

// One row of the lookup table; an empty value means get must report that no entry exists.
struct Lookup {
  std::string_view section;
  std::string_view name;
  std::optional<std::string_view> value;
};

TEST(SettingsDocument, FindsTheFirstEntryWhateverTheCaseAndBlanksOfItsNames) {
  const SettingsDocument document = SettingsDocument::parse(
      "; configuración de la estación\n"
      "suelta=antes de toda sección\n"
      "[Impresora]\n"
      "  Nombre  =  HP Láser  \n"
      "Vacía=\n"
      "Citado=\"  con blancos  \"\n"
      "sin igual\n"
      "# Bandeja=comentada\n"
      "[Otra]\n"
      "Nombre=otra\n"
      "[IMPRESORA]\n"
      "nombre=repetido\n"
      "Copias=2\n");
  // The rows show the lookup rules. Names are compared without case and trimmed, and quotes around
  // a value are stripped. The first matching entry wins, so "Nombre" gives "HP Láser" and not the
  // "repetido" of the later [IMPRESORA] block, yet later blocks of the same section are still
  // searched, as "Copias" shows. Lines without '=' or starting with '#' are not entries, and an
  // entry above every header is not found under an empty section name.
  const Lookup cases[] = {
      {"Impresora", "Nombre", "HP Láser"_cp},
      {"impresora", "NOMBRE", "HP Láser"_cp},
      {" Impresora ", "Nombre ", "HP Láser"_cp},
      {"Impresora", "VACÍA"_cp, ""},
      {"Impresora", "Citado", "  con blancos  "},
      {"Impresora", "Copias", "2"},  // from the second block of the same section
      {"Otra", "Nombre", "otra"},
      {"Impresora", "sin igual", std::nullopt},
      {"Impresora", "# Bandeja", std::nullopt},
      {"Impresora", "Bandeja", std::nullopt},
      {"", "suelta", std::nullopt},
      {"Falta", "Nombre", std::nullopt},
  };
  for (const Lookup& lookup : cases) {
    SCOPED_TRACE(std::string(lookup.section) + " / " + std::string(lookup.name));
    const std::optional<std::string> found = document.get(lookup.section, lookup.name);
    // Presence is asserted first so that lookup.value is dereferenced below only when both sides
    // hold a value.
    ASSERT_EQ(found.has_value(), lookup.value.has_value());
    if (found) {
      EXPECT_EQ(*found, *lookup.value);
    }
  }
}

TEST(SettingsDocument, EveryStorableValueReadsBackAsItWasWritten) {
  // Each value imitates the syntax: edge blanks, quotes, separators, comment marks and header
  // brackets. set must therefore write them so that parsing returns them unchanged.
  const std::string_view values[] = {
      "",           "x",         " antes", "después "_cp, "\"entre comillas\"", "\"", "a=b;c#d,e", "[no es sección]"_cp,
      "Ñandú €"_cp, "\t tab \t", "  ",     "\"\""};
  for (std::string_view value : values) {
    SCOPED_TRACE("[" + toUtf8(value) + "]");
    SettingsDocument document;
    // The section name holds ']' so the header written for it must still parse back to the same
    // name.
    document.set("Sección]rara"_cp, "Clave con blancos", value);
    // The check goes through bytes and a fresh parse, so it covers the writer and the parser
    // together.
    const SettingsDocument reread = SettingsDocument::parse(document.bytes());
    EXPECT_EQ(reread.get("Sección]rara"_cp, "Clave con blancos"), std::string(value));
  }
}

TEST(SettingsDocument, ARewriteChangesOnlyWhatChangedAndKeepsEverythingElse) {
  SettingsDocument document = SettingsDocument::parse(
      "; configuración de la estación\n"
      "[Impresora]\n"
      "Nombre = HP\n"
      "  ; elegida por el usuario\n"
      "Copias=1\n"
      "\n"
      "[_PreviewWindow_]\n"
      "Maximize=No\n"
      "basura sin igual\n"
      "XPos=10\n");
  // Parsing alone does not count as a change.
  EXPECT_FALSE(document.changed());
  document.set("Impresora", "Copias", "3");
  document.set("impresora", "Bandeja", "2");
  document.remove("_PreviewWindow_", "xpos");
  document.set("Nueva", "Clave", "v");
  EXPECT_TRUE(document.changed());
  // Copias is replaced in place. Bandeja, found under the lowercase section name, goes right after
  // the section's last entry and before its blank line. xpos is removed although its case differs,
  // and the new section is appended after an added blank line.
  EXPECT_EQ(document.bytes(),
            "; configuración de la estación\n"
            "[Impresora]\n"
            "Nombre = HP\n"
            "  ; elegida por el usuario\n"
            "Copias=3\n"
            "Bandeja=2\n"
            "\n"
            "[_PreviewWindow_]\n"
            "Maximize=No\n"
            "basura sin igual\n"
            "\n"
            "[Nueva]\n"
            "Clave=v\n");
}

// An equal value set under differently cased names and removals of a missing key or section must
// leave changed() false and the bytes untouched.
TEST(SettingsDocument, WritingTheSameValueOrRemovingNothingIsNoChange) {
  SettingsDocument document = SettingsDocument::parse("[A]\nk=1\n");
  document.set("a", "K", "1");
  document.remove("A", "falta");
  document.remove("Falta", "k");
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(document.bytes(), "[A]\nk=1\n");
}

TEST(SettingsDocument, RemoveDeletesTheEntryFromEveryBlockOfTheSection) {
  // [a] is the same section as [A], so its K=2 also goes while its header line stays.
  SettingsDocument document = SettingsDocument::parse("[A]\nk=1\nj=0\n[B]\nk=9\n[a]\nK=2\n");
  document.remove("A", "k");
  EXPECT_EQ(document.get("A", "k"), std::nullopt);
  EXPECT_EQ(document.get("B", "k"), "9");
  EXPECT_EQ(document.bytes(), "[A]\nj=0\n[B]\nk=9\n[a]\n");
}

TEST(SettingsDocument, KeepsTheLineEndsAndByteOrderMarkOfTheFile) {
  // The file starts with a byte order mark and uses CRLF; both survive, and the added line also
  // ends in CRLF.
  SettingsDocument document = SettingsDocument::parse("\xEF\xBB\xBF[A]\r\nk=1\r\n");
  EXPECT_EQ(document.get("A", "k"), "1");
  document.set("A", "j", "2");
  EXPECT_EQ(document.bytes(), "\xEF\xBB\xBF[A]\r\nk=1\r\nj=2\r\n");

  // A last line without a newline gets one before the appended entry.
  SettingsDocument unterminated = SettingsDocument::parse("[A]\nk=1");
  unterminated.set("A", "j", "2");
  EXPECT_EQ(unterminated.bytes(), "[A]\nk=1\nj=2\n");
}

TEST(SettingsDocument, AWindows1252FileIsReadAndRewrittenInUtf8) {
  // The bytes are not valid UTF-8, so they are read as Windows-1252 and bytes() writes the whole
  // file, the comment included, in UTF-8.
  SettingsDocument document = SettingsDocument::parse("; estaci\xF3n\n[Banco]\nNombre=Naci\xF3n\n");
  EXPECT_EQ(document.get("Banco", "Nombre"), "Nación"_cp);
  document.set("Banco", "Sucursal", "Cañuelas"_cp);
  EXPECT_EQ(document.bytes(), "; estación\n[Banco]\nNombre=Nación\nSucursal=Cañuelas\n");
}

TEST(SettingsDocument, TextOutsideWindows1252IsKeptByteForByte) {
  // Valid UTF-8 whose characters lie outside Windows-1252 is not reinterpreted, so the untouched
  // lines come back byte for byte.
  SettingsDocument document = SettingsDocument::parse("; 日本語 🙂\n[A]\nk=1\notro=日本\n");
  document.set("A", "k", "2");
  EXPECT_EQ(document.bytes(), "; 日本語 🙂\n[A]\nk=2\notro=日本\n");
}

TEST(SettingsDocument, TellsWhyTextCannotBeStored) {
  struct Case {
    std::string_view section, name, value;
    bool storable;
  };
  // An empty reason means storable. Line breaks are refused anywhere, as are a blank-only section
  // or name and a name with '=' or starting with '[', ';' or '#'. The same characters are accepted
  // in a value, and ']' and inner blanks in a section.
  const Case cases[] = {
      {"A", "k", "v", true},     {"A", "k", "", true},     {"A b]", "k k", "=;#[", true},
      {"A\nB", "k", "v", false}, {"A", "k\r", "v", false}, {"A", "k", "línea 1\nlínea 2", false},
      {"  ", "k", "v", false},   {"A", " ", "v", false},   {"A", "a=b", "v", false},
      {"A", "[x", "v", false},   {"A", ";x", "v", false},  {"A", "#x", "v", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + std::string(c.name) + " / " + std::string(c.value));
    EXPECT_EQ(whyNotStorable(c.section, c.name, c.value).empty(), c.storable);
  }
  EXPECT_EQ(whyNotStorable("A", "k", "a\nb"), "el texto contiene un salto de línea"_cp);
}

}  // namespace
}  // namespace runtime
