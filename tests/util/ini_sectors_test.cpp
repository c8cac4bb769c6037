// Families of sections: their names and the index kept under Sectors / __Dont_Touch_Me__.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ini_fixture.h"
#include "util/sector_names.h"

namespace util {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// GetSector builds family$item$$type. Each $ inside the item is doubled, so "U$S" becomes "U$$S",
// and trailing blanks are cut from every part.
TEST(SectorName, DoublesTheDollarsOfTheItemAndDropsTrailingBlanks) {
  EXPECT_EQ(INIClass::GetSector("Listado", "Boletas", "Ventana"), "Listado$Boletas$$Ventana");
  EXPECT_EQ(INIClass::GetSector("Listado", "U$S", "Ventana"), "Listado$U$$S$$Ventana");
  EXPECT_EQ(INIClass::GetSector("Listado  ", "Bol  ", "Ventana  "), "Listado$Bol$$Ventana");
}

// GetFamily must invert GetSector for empty items and types, for items made of or ending in
// dollars, and for non-ASCII text; every pair is checked.
TEST(SectorName, EveryItemComesBackOutOfItsName) {
  const std::string_view items[] = {"", "a", "a$", "$", "$$", "a$b", "$a$", "U$S 100", "$$$x$", "Depósito"_cp};
  const std::string_view types[] = {"", "Ventana", "T"};
  for (std::string_view item : items) {
    for (std::string_view type : types) {
      const std::string sector = INIClass::GetSector("Familia", item, type);
      SCOPED_TRACE(sector);
      std::string family, gotItem, gotType;
      INIClass::GetFamily(sector, family, gotItem, gotType);
      EXPECT_EQ(family, "Familia");
      EXPECT_EQ(gotItem, item);
      EXPECT_EQ(gotType, type);
    }
  }
}

// Each malformed name is rejected in two places: splitSectorName gives nullopt, and GetFamily
// raises a programming error that quotes the name and the expected form.
TEST(SectorName, ANameThatIsNotOfAFamilyIsAProgrammingError) {
  runtime::MessageBoxRecorder boxes;
  runtime::HaltTrap trap;
  for (std::string_view malformed : {"", "SinDolar", "F$a", "F$a$", "F$$a$", "F$a$b$$$c$"}) {
    SCOPED_TRACE(malformed);
    EXPECT_EQ(splitSectorName(malformed), std::nullopt);
    std::string family, item, type;
    EXPECT_EQ(testing_support::programmingErrorOf(runtime::Module::UTILMGR,
                                                  [&] { INIClass::GetFamily(malformed, family, item, type); }),
              "INI Assert: " + std::string(malformed) +
                  std::string(" no es el nombre de una sección de familia (familia$elemento$$tipo)"_cp));
  }
}

// The fifth AddSector repeats the first, so the index keeps 4 entries. GetSectors filters on any
// mix of family, item and type, where "" matches all and trailing blanks in a filter are ignored.
// Entries of one family come back in the order they were added, and a name that is not of a family
// is refused without changing the index.
TEST_F(IniTest, AddSectorIndexesEachFamilyItemAndTypeOnce) {
  ini.AddSector(INIClass::GetSector("Listado", "Boletas", "Ventana"));
  ini.AddSector(INIClass::GetSector("Listado", "U$S", "Ventana"));
  ini.AddSector(INIClass::GetSector("Listado", "Boletas", "Columnas"));
  ini.AddSector(INIClass::GetSector("Comercios", "Boletas", "Ventana"));
  ini.AddSector(INIClass::GetSector("Listado", "Boletas", "Ventana"));
  EXPECT_EQ(ini.GetSectors().size(), 4u);
  EXPECT_THAT(ini.GetSectors("Listado"),
              ElementsAre(SectorEntry{"Listado", "Boletas", "Ventana"}, SectorEntry{"Listado", "U$S", "Ventana"},
                          SectorEntry{"Listado", "Boletas", "Columnas"}));
  EXPECT_THAT(ini.GetSectors("", "Boletas", "Ventana"),
              UnorderedElementsAre(SectorEntry{"Listado", "Boletas", "Ventana"},
                                   SectorEntry{"Comercios", "Boletas", "Ventana"}));
  EXPECT_THAT(ini.GetSectors("Listado", "U$S"), ElementsAre(SectorEntry{"Listado", "U$S", "Ventana"}));
  EXPECT_THAT(ini.GetSectors("", "", "Columnas  "), ElementsAre(SectorEntry{"Listado", "Boletas", "Columnas"}));
  EXPECT_THAT(ini.GetSectors("Falta"), IsEmpty());
  EXPECT_EQ(programmingErrorOf([&] { ini.AddSector("Listado"); }),
            "INI Assert: Listado no es el nombre de una sección de familia (familia$elemento$$tipo)"_cp);
  EXPECT_EQ(ini.GetSectors().size(), 4u);
}

// AddSector changes only the index in memory. Kill appends "[Sectors]" after the existing
// sections, preceded by a blank line and laid out like a queue. An item containing a comma is
// quoted, and a fresh Init loads the entries in the same order.
TEST_F(IniTest, TheIndexIsWrittenAtKillAndLoadedByTheNextInit) {
  writeFile("radezo.INI", "[_PreviewWindow_]\nMaximize=No\n");
  ini.AddSector(INIClass::GetSector("Listado", "U$S, dólares"_cp, "Ventana"));
  ini.AddSector(INIClass::GetSector("Comercios", "", "Columnas"));
  EXPECT_EQ(contentsOf("radezo.INI"), "[_PreviewWindow_]\nMaximize=No\n") << "the index waits for Kill";
  ini.Kill();
  EXPECT_EQ(contentsOf("radezo.INI"),
            "[_PreviewWindow_]\n"
            "Maximize=No\n"
            "\n"
            "[Sectors]\n"
            "__Dont_Touch_Me__=2\n"
            "__Dont_Touch_Me___1=Listado,\"U$S, dólares\",Ventana\n"
            "__Dont_Touch_Me___2=Comercios,,Columnas\n");

  INIClass next;
  next.Init("radezo.INI");
  EXPECT_THAT(next.GetSectors(), ElementsAre(SectorEntry{"Listado", std::string("U$S, dólares"_cp), "Ventana"},
                                             SectorEntry{"Comercios", "", "Columnas"}));
}

// A second Init first writes the index it holds into the old file, then starts with an empty index
// on the new file.
TEST_F(IniTest, InitAgainWritesTheIndexItHadBeforeTakingTheNewFile) {
  ini.AddSector("Listado$Boletas$$Ventana");
  ini.Init("otro.ini");
  EXPECT_THAT(ini.GetSectors(), IsEmpty());
  EXPECT_EQ(ini.GetFileName(), "otro.ini");
  INIClass reader;
  reader.Init("radezo.INI");
  EXPECT_THAT(reader.GetSectors(), ElementsAre(SectorEntry{"Listado", "Boletas", "Ventana"}));
}

// A settings file is text people edit and copy: an index whose count and entries disagree is loaded as far as it
// can be read, written back sound at once, and the user told once; start-up goes on.
TEST_F(IniTest, ADamagedIndexIsLoadedAsFarAsItCanBeReadRebuiltAndToldOnce) {
  const SectorEntry listado{"Listado", "Boletas", "Ventana"};
  const SectorEntry comercios{"Comercios", "", "Columnas"};
  struct Case {
    const char* what;
    std::string file;
    std::vector<SectorEntry> loaded;
  };
  // Each case damages the count or the entries differently. "loaded" is what must still be
  // recovered: every readable record, in order, and only the one record present when the count is
  // huge.
  const Case cases[] = {
      {"an entry gone",
       "[Sectors]\n__Dont_Touch_Me__=3\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n"
       "__Dont_Touch_Me___3=Comercios,,Columnas\n",
       {listado, comercios}},
      {"an entry cut short",
       "[Sectors]\n__Dont_Touch_Me__=3\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n"
       "__Dont_Touch_Me___2=Listado,Bol\n__Dont_Touch_Me___3=Comercios,,Columnas\n",
       {listado, comercios}},
      {"a count short of the entries",
       "[Sectors]\n__Dont_Touch_Me__=1\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n"
       "__Dont_Touch_Me___2=Comercios,,Columnas\n",
       {listado, comercios}},
      {"a count that is no number",
       "[Sectors]\n__Dont_Touch_Me__=dos\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n"
       "__Dont_Touch_Me___2=Comercios,,Columnas\n",
       {listado, comercios}},
      {"the count gone",
       "[Sectors]\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n__Dont_Touch_Me___2=Comercios,,Columnas\n",
       {listado, comercios}},
      {"a count far beyond the file",
       "[Sectors]\n__Dont_Touch_Me__=999999999\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n",
       {listado}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t before = boxTexts().size();
    writeFile("radezo.INI", c.file);
    INIClass damaged;
    damaged.Init("radezo.INI");
    EXPECT_EQ(damaged.GetSectors(), c.loaded);
    const std::vector<std::string> all = boxTexts();
    // The recorder keeps boxes from earlier cases, so only those shown since this case began are
    // counted.
    const std::vector<std::string> told(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::string("El índice de secciones del archivo de configuración "_cp) +
                           runtime::fromUtf8(std::filesystem::absolute("radezo.INI").string()) +
                           std::string(" estaba dañado: se reconstruyó con las secciones que pudieron leerse."_cp));
    before = boxTexts().size();
    INIClass next;
    // A second Init on the same file must load the same entries and show no box, proving the first
    // Init wrote the index back sound.
    next.Init("radezo.INI");
    EXPECT_EQ(next.GetSectors(), c.loaded);
    EXPECT_EQ(boxTexts().size(), before) << "told once: the index was rewritten sound at once";
    damaged.Kill();
    next.Kill();
  }
}

}  // namespace
}  // namespace util
