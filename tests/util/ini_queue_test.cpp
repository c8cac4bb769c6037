// Lists kept in the settings file as a count and numbered entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ini_fixture.h"

namespace util {
namespace {

using ::testing::ElementsAre;

// Four text fields. The defaulted == lets whole vectors of records be compared in one assertion.
struct Printer {
  std::string name;
  std::string port;
  std::string driver;
  std::string copies;

  friend bool operator==(const Printer&, const Printer&) = default;
};

// All four fields are listed in declaration order. FetchQueue appends to the vector it is given,
// which starts empty here.
std::vector<Printer> fetchPrinters(INIClass& ini, std::string_view name) {
  std::vector<Printer> printers;
  ini.FetchQueue("Impresoras", name, printers, &Printer::name, &Printer::port, &Printer::driver, &Printer::copies);
  return printers;
}

void updatePrinters(INIClass& ini, std::string_view name, const std::vector<Printer>& printers) {
  ini.UpdateQueue("Impresoras", name, printers, &Printer::name, &Printer::port, &Printer::driver, &Printer::copies);
}

// Commas, double quotes and empty fields must survive storage, so each stored line has to mark
// field boundaries that differ from the field contents.
TEST_F(IniTest, AQueueReadsBackAsItWasWrittenFieldForField) {
  const std::vector<Printer> printers = {
      {std::string("HP Láser"_cp), "LPT1", "PCL", "2"},
      {"Epson, la de caja", "\"USB\"", "", "1"},  // a comma and quotes inside fields
      {"", "", "", ""},
      {std::string("Ñandú €"_cp), "a\"b", ",", "\"\""},
  };
  updatePrinters(ini, "lista", printers);
  EXPECT_EQ(fetchPrinters(ini, "lista"), printers);
}

// The count is stored under the bare name, and the records under name_1 to name_n, with their
// fields joined by commas in the order of the member pointers.
TEST_F(IniTest, AQueueIsStoredAsACountAndNumberedEntriesInFieldOrder) {
  updatePrinters(ini, "lista", {{"HP", "LPT1", "PCL", "2"}, {"Epson", "USB", "ESC", "1"}});
  EXPECT_EQ(contentsOf("radezo.INI"),
            "[Impresoras]\n"
            "lista=2\n"
            "lista_1=HP,LPT1,PCL,2\n"
            "lista_2=Epson,USB,ESC,1\n");
}

// A nullptr in the field list skips that field on both sides. The stored value has only two
// fields, and reading leaves port and driver as "".
TEST_F(IniTest, OnlyTheGivenFieldsAreStoredAndFilled) {
  ini.UpdateQueue("Impresoras", "nombres", std::vector<Printer>{{"HP", "LPT1", "PCL", "2"}}, &Printer::name, nullptr,
                  &Printer::copies);
  EXPECT_EQ(ini.TryFetch("Impresoras", "nombres_1"), "HP,2");
  std::vector<Printer> read;
  ini.FetchQueue("Impresoras", "nombres", read, &Printer::name, nullptr, &Printer::copies);
  EXPECT_THAT(read, ElementsAre(Printer{"HP", "", "", "2"}));
}

// An absent count, a count that is not a number, and a negative count all read as an empty queue
// without a programming error.
TEST_F(IniTest, AnAbsentOrUnreadableCountIsAnEmptyQueue) {
  EXPECT_TRUE(fetchPrinters(ini, "nunca").empty());
  ini.Update("Impresoras", "texto", "muchas");
  EXPECT_TRUE(fetchPrinters(ini, "texto").empty());
  ini.Update("Impresoras", "negativo", "-3");
  EXPECT_TRUE(fetchPrinters(ini, "negativo").empty());
}

// The record already in the vector stays first, and the stored record is appended after it.
TEST_F(IniTest, FetchQueueAddsToTheRecordsAlreadyThere) {
  updatePrinters(ini, "lista", {{"HP", "LPT1", "PCL", "2"}});
  std::vector<Printer> printers = {{"ya estaba", "", "", ""}};
  ini.FetchQueue("Impresoras", "lista", printers, &Printer::name, &Printer::port, &Printer::driver, &Printer::copies);
  EXPECT_THAT(printers, ElementsAre(Printer{"ya estaba", "", "", ""}, Printer{"HP", "LPT1", "PCL", "2"}));
}

// Rewriting three records as one must delete lista_2 and lista_3. An empty queue leaves only the
// count 0.
TEST_F(IniTest, AShorterQueueLeavesNoEntriesOfTheLongerOneBehind) {
  updatePrinters(ini, "lista", {{"a", "", "", ""}, {"b", "", "", ""}, {"c", "", "", ""}});
  updatePrinters(ini, "lista", {{"z", "", "", ""}});
  EXPECT_THAT(fetchPrinters(ini, "lista"), ElementsAre(Printer{"z", "", "", ""}));
  EXPECT_EQ(contentsOf("radezo.INI"), "[Impresoras]\nlista=1\nlista_1=z,,,\n");
  updatePrinters(ini, "lista", {});
  EXPECT_EQ(contentsOf("radezo.INI"), "[Impresoras]\nlista=0\n");
}

// A count of 2 with only lista_1 present names the missing entry. A record with two fields fails
// at field 3, the first one it lacks.
TEST_F(IniTest, AQueueWithAMissingEntryOrFieldIsAProgrammingError) {
  writeFile("radezo.INI", "[Impresoras]\nlista=2\nlista_1=HP,LPT1,PCL,2\ncorta=1\ncorta_1=HP,LPT1\n");
  EXPECT_EQ(programmingErrorOf([&] { fetchPrinters(ini, "lista"); }),
            "INI Assert: Could not find lista_2 in sector Impresoras of radezo.INI");
  EXPECT_EQ(programmingErrorOf([&] { fetchPrinters(ini, "corta"); }),
            "INI Assert: no se encontró el campo 3 de corta_1 en la sección Impresoras de radezo.INI"_cp);
}

}  // namespace
}  // namespace util
