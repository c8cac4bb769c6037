// The organisation's initials that the help window shows in its caption.

#include <gtest/gtest.h>

#include <string_view>

#include "runtime/values/text.h"
#include "util/program_settings.h"

namespace {

using runtime::operator""_cp;

TEST(InitialsOf, TakesTheCapitalsThatStartWordsAndElseEveryWordsFirstLetter) {
  struct Case {
    std::string_view name;
    std::string_view initials;
  };
  const Case cases[] = {
      {"Sindicato de Empleados de Comercio", "SEC"},
      {"Centro de Empleados de Comercio de Río Tercero"_cp, "CECRT"},
      {"  Unión   Obrera  "_cp, "UO"},   // runs of blanks are one separator
      {"Ñandú Asociación"_cp, "ÑA"_cp},  // Windows-1252 capitals count
      {"gremio de empleados", "GDE"},    // no capital at all: every word's first letter
      {"S.E.C. de Rosario", "SR"},       // a capital inside a word does not start one
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(runtime::toUtf8(c.name));
    EXPECT_EQ(util::initialsOf(c.name), c.initials);
  }
}

}  // namespace
