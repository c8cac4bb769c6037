/*
 * Exercises INIClass's entry operations on "radezo.INI" in a scratch directory, through the
 * IniTest fixture that records message boxes and traps programming errors. Values are written with
 * Update and read back through every Fetch form, and the file bytes on disk are checked. Other
 * tests cover how missing entries, removed entries, comma fields, other files and changes made
 * outside the manager are handled, and that the index is written only by Kill. Refused storage
 * types, files that cannot be read or written, and text with line breaks must each show a box and
 * leave the file as it was. The last test checks that a box is shown only after the operation has
 * released the settings.
 */
#include "util/ini_class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "ini_fixture.h"

namespace util {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// One written value must come back through the asserting two-argument Fetch, the case-insensitive
// TryFetch, the four-argument Fetch with a default and a file name, and the form that fills a
// variable, and the file must hold exactly one section with one entry.
TEST_F(IniTest, AValueWrittenReadsBackInEveryForm) {
  ini.Update("Impresora", "Nombre", "HP Láser Nº 2"_cp);
  EXPECT_EQ(ini.Fetch("Impresora", "Nombre"), "HP Láser Nº 2"_cp);
  // Section and key differ in case from how they were written, so the lookup must ignore case.
  EXPECT_EQ(ini.TryFetch("impresora", "NOMBRE"), "HP Láser Nº 2"_cp);
  EXPECT_EQ(ini.Fetch("Impresora", "Nombre", "otro", "radezo.INI"), "HP Láser Nº 2"_cp);
  std::string variable = "antes";
  // The variable starts as "antes", so an equal result proves it was overwritten rather than left
  // alone.
  ini.Fetch("Impresora", "Nombre", variable);
  EXPECT_EQ(variable, "HP Láser Nº 2"_cp);
  // On disk the file is UTF-8 text that a person can read and edit.
  EXPECT_EQ(contentsOf("radezo.INI"), "[Impresora]\nNombre=HP Láser Nº 2\n");
  EXPECT_TRUE(boxes.messages().empty());
}

// A missing key or a missing section gives the default, a blank from TryFetch, or leaves the
// variable untouched; an entry stored as "" is still found and yields "" in every form.
TEST_F(IniTest, AMissingEntryGivesTheDefaultBlankOrUnchangedVariable) {
  ini.Update("Impresora", "Vacía"_cp, "");
  EXPECT_EQ(ini.Fetch("Impresora", "Falta", "por defecto", "radezo.INI"), "por defecto");
  EXPECT_EQ(ini.Fetch("Falta", "Nombre", "por defecto", "radezo.INI"), "por defecto");
  EXPECT_EQ(ini.Fetch("Impresora", "Vacía"_cp, "por defecto", "radezo.INI"), "") << "an empty value is a value";
  EXPECT_EQ(ini.TryFetch("Impresora", "Falta"), "");
  std::string variable = "sin cambio";
  ini.Fetch("Impresora", "Falta", variable);
  EXPECT_EQ(variable, "sin cambio");
  // The same variable, still "sin cambio", is now overwritten with the stored empty value.
  ini.Fetch("Impresora", "Vacía"_cp, variable);
  EXPECT_EQ(variable, "");
}

// The two-argument Fetch has no default, so a missing key or section is a programming error whose
// text names the key, the section and the file name as Init received it.
TEST_F(IniTest, AMissingEntryInTheAssertingFormIsAProgrammingError) {
  ini.Update("Impresora", "Nombre", "HP");
  EXPECT_EQ(programmingErrorOf([&] { ini.Fetch("Impresora", "Copias"); }),
            "INI Assert: Could not find Copias in sector Impresora of radezo.INI");
  EXPECT_EQ(programmingErrorOf([&] { ini.Fetch("Falta", "Nombre"); }),
            "INI Assert: Could not find Nombre in sector Falta of radezo.INI");
  ini.Update("Impresora", "Nombre", "HP");  // the manager is usable after a trapped misuse
  EXPECT_EQ(ini.Fetch("Impresora", "Nombre"), "HP");
}

TEST_F(IniTest, RemoveDeletesOnlyThatEntry) {
  ini.Update("Impresora", "Nombre", "HP");
  ini.Update("Impresora", "Copias", "2");
  ini.Update("Otra", "Nombre", "queda");
  // The key is given in lower case and still removes "Nombre". Removing the absent "Falta" must
  // leave the other entries, including the one in section "Otra", in place.
  ini.Remove("Impresora", "nombre");
  ini.Remove("Impresora", "Falta");
  EXPECT_EQ(ini.TryFetch("Impresora", "Nombre"), "");
  EXPECT_EQ(ini.Fetch("Impresora", "Nombre", "---", "radezo.INI"), "---");
  EXPECT_EQ(ini.Fetch("Impresora", "Copias"), "2");
  EXPECT_EQ(ini.Fetch("Otra", "Nombre"), "queda");
}

// Fields are numbered from 1, and an empty field between two commas counts as field 3. A field
// past the end, or field 0, is a programming error with its own message. A missing key gives the
// same message as the asserting Fetch.
TEST_F(IniTest, FetchFieldGivesTheCommaSeparatedFieldsOfAValue) {
  // The file is written directly, so the commas reach FetchField exactly as given here.
  writeFile("radezo.INI", "[Lista]\nvalor=uno,dos,,cuatro\n");
  EXPECT_EQ(ini.FetchField("Lista", "valor", 1), "uno");
  EXPECT_EQ(ini.FetchField("Lista", "valor", 2), "dos");
  EXPECT_EQ(ini.FetchField("Lista", "valor", 3), "");
  EXPECT_EQ(ini.FetchField("Lista", "valor", 4), "cuatro");
  EXPECT_EQ(programmingErrorOf([&] { ini.FetchField("Lista", "valor", 5); }),
            "INI Assert: no se encontró el campo 5 de valor en la sección Lista de radezo.INI"_cp);
  EXPECT_EQ(programmingErrorOf([&] { ini.FetchField("Lista", "valor", 0); }),
            "INI Assert: no se encontró el campo 0 de valor en la sección Lista de radezo.INI"_cp);
  EXPECT_EQ(programmingErrorOf([&] { ini.FetchField("Lista", "falta", 1); }),
            "INI Assert: Could not find falta in sector Lista of radezo.INI");
}

// The four-argument forms take any file name. TryFetch still reads the file given to Init, so it
// finds nothing there.
TEST_F(IniTest, TheLowLevelFormsReachAnyFile) {
  ini.Update("Banco", "Nombre", "Nación"_cp, "otro.ini");
  EXPECT_EQ(ini.Fetch("Banco", "Nombre", "", "otro.ini"), "Nación"_cp);
  EXPECT_EQ(ini.TryFetch("Banco", "Nombre"), "") << "radezo.INI is another file";
  EXPECT_EQ(contentsOf("otro.ini"), "[Banco]\nNombre=Nación\n");
}

// No cache is kept. After the file is replaced from outside with a comment line, a changed value
// and a foreign section, Fetch sees "Epson". The next Update appends "Copias" at the end of its
// own section, before "[Ajena]", and keeps the comment.
TEST_F(IniTest, EachOperationReadsTheFileAnewAndKeepsWhatOthersWroteThere) {
  ini.Update("Impresora", "Nombre", "HP");
  writeFile("radezo.INI", "; escrito a mano\n[Impresora]\nNombre=Epson\n[Ajena]\nClave=valor\n");
  EXPECT_EQ(ini.Fetch("Impresora", "Nombre"), "Epson");
  ini.Update("Impresora", "Copias", "2");
  EXPECT_EQ(contentsOf("radezo.INI"), "; escrito a mano\n[Impresora]\nNombre=Epson\nCopias=2\n[Ajena]\nClave=valor\n");
}

// Init only records the name and the type. The file appears at Kill with an empty index whose
// count is 0, and a second Kill rewrites the same bytes instead of adding a second section.
TEST_F(IniTest, InitLoadsNoEntryAndCreatesNoFileUntilKillWritesTheIndex) {
  EXPECT_FALSE(fs::exists("radezo.INI"));
  EXPECT_EQ(ini.GetFileName(), "radezo.INI");
  EXPECT_EQ(ini.GetNVType(), INIClass::kSettingsFile);
  ini.Kill();
  EXPECT_EQ(contentsOf("radezo.INI"), "[Sectors]\n__Dont_Touch_Me__=0\n");
  ini.Kill();
  EXPECT_EQ(contentsOf("radezo.INI"), "[Sectors]\n__Dont_Touch_Me__=0\n");
  EXPECT_TRUE(boxes.messages().empty());
}

// The registry, the table and the unknown type 7 are each refused with their own message, and the
// refused Init leaves no file name. A later Update or AddSector is a programming error that names
// the missing Init, and no file is created.
TEST_F(IniTest, TheRegistryAndTableFormsAreRefused) {
  INIClass other;
  EXPECT_THAT(programmingErrorOf([&] { other.Init("radezo.INI", INIClass::kRegistry, 0); }),
              StartsWith("INI Assert: el registro del sistema (NVType 1) no existe en esta plataforma"));
  EXPECT_EQ(programmingErrorOf([&] { other.Init("radezo.INI", INIClass::kTable, 0); }), "NV_Table: Not Supported Yet");
  EXPECT_EQ(programmingErrorOf([&] { other.Init("radezo.INI", 7, 0); }), "INI Assert: NVType 7 desconocido");
  EXPECT_EQ(other.GetFileName(), "") << "a refused Init takes nothing";
  EXPECT_EQ(programmingErrorOf([&] { other.Update("A", "k", "v"); }),
            "INI Assert: INIClass sin archivo de configuración (falta Init)"_cp);
  EXPECT_EQ(programmingErrorOf([&] { other.AddSector("F$i$$t"); }),
            "INI Assert: INIClass sin inicializar (falta Init)");
  EXPECT_FALSE(fs::exists("radezo.INI"));
}

// Writing into a folder that does not exist shows exactly one exclamation box and creates no
// folder. The Fetch from the same path returns the default without a second box.
TEST_F(IniTest, AFileThatCannotBeWrittenIsReportedAndNothingIsWritten) {
  ini.Update("Impresora", "Nombre", "HP", "no-existe/radezo.INI");
  EXPECT_EQ(ini.Fetch("Impresora", "Nombre", "por defecto", "no-existe/radezo.INI"), "por defecto");
  ASSERT_EQ(boxes.messages().size(), 1u) << "reading a file that is not there is no failure";
  const runtime::MessageBoxRequest box = boxes.messages().front();
  EXPECT_EQ(box.caption, "Configuración"_cp);
  EXPECT_EQ(box.icon, Icon::Exclamation);
  // The relative name "no-existe/radezo.INI" is shown as an absolute path under the scratch
  // directory.
  EXPECT_EQ(box.text, std::string("No se pudo guardar el archivo de configuración "_cp) +
                          (scratch.path() / "no-existe").string() + "/radezo.INI: la carpeta no existe");
  EXPECT_FALSE(fs::exists("no-existe"));
}

// A directory named like the settings file cannot be read. Fetch reports this and returns the
// default. Update shows the same read message followed by "|" and a note that nothing was saved,
// and the directory is not replaced.
TEST_F(IniTest, AFileThatCannotBeReadIsReportedAndNeverOverwritten) {
  fs::create_directory("radezo.INI");
  const std::string reading = std::string("No se pudo leer el archivo de configuración "_cp) +
                              (scratch.path() / "radezo.INI").string() + ": es una carpeta";
  EXPECT_EQ(ini.Fetch("Impresora", "Nombre", "por defecto", "radezo.INI"), "por defecto");
  ini.Update("Impresora", "Nombre", "HP");
  EXPECT_THAT(boxTexts(), ElementsAre(reading, reading + "|No se guardaron los cambios."));
  EXPECT_TRUE(fs::is_directory("radezo.INI"));
}

// A line break in a queue field or in a key would add lines or sections to the file. Each
// operation is refused whole: even the sound first row "bien" is not written, and the bytes are
// unchanged.
TEST_F(IniTest, TextThatWouldBreakTheFileIsRefusedAndTheWholeOperationIsNotWritten) {
  ini.Update("Impresora", "Nombre", "HP");
  const std::string before = contentsOf("radezo.INI");
  struct Row {
    std::string a, b;
  };
  // The member pointers give the fields to store and their order. The bad row is the second one,
  // so the box names entry fila_2.
  ini.UpdateQueue("Lista", "fila", std::vector<Row>{{"bien", "bien"}, {"mal", "línea 1\n[Inyectada]\nk=v"}}, &Row::a,
                  &Row::b);
  ini.Update("Impresora", "Nombre\nOtra", "x");
  EXPECT_EQ(contentsOf("radezo.INI"), before);
  ASSERT_EQ(boxes.messages().size(), 2u);
  EXPECT_THAT(boxes.messages()[0].text,
              HasSubstr("el texto contiene un salto de línea (sección Lista, entrada fila_2)"_cp));
  EXPECT_THAT(boxes.messages()[1].text, StartsWith("No se guardaron los cambios del archivo de configuración "_cp));
}

// showMessage reads a setting on another thread and waits up to 30 seconds. If the failing Update
// still held the settings while showing its box, that read would block, so the process is ended
// instead of hanging.
TEST_F(IniTest, ABoxIsShownOnlyAfterTheOperationLetsGoOfTheLock) {
  // A box that reads a setting from another thread while it is shown, as a window thread could.
  class ReadingBox final : public runtime::MessageBoxService {
   public:
    // The box installs itself as the message box service and restores the previous one in its
    // destructor, so the fixture's recorder is back in place afterwards.
    explicit ReadingBox(INIClass& ini) : ini_(ini), previous_(runtime::setMessageBoxService(this)) {}
    ~ReadingBox() override { runtime::setMessageBoxService(previous_); }
    int showMessage(const runtime::MessageBoxRequest&) override {
      auto reading = std::async(std::launch::async, [this] { return ini_.TryFetch("Impresora", "Nombre"); });
      if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the settings stayed locked while the box was shown";
        // std::_Exit ends at once without unwinding; destroying the std::async future would
        // otherwise wait on the blocked read.
        std::_Exit(1);
      }
      readDuringBox = reading.get();
      return Button::Ok;
    }
    int showHistory(const runtime::HistoryWindowRequest&) override { return Button::Ok; }
    std::string readDuringBox;

   private:
    INIClass& ini_;
    runtime::MessageBoxService* previous_;
  };
  ini.Update("Impresora", "Nombre", "HP");
  ReadingBox box(ini);
  // The write into a missing folder fails and raises the box while the operation runs. The read
  // made during the box must return "HP" from radezo.INI.
  ini.Update("Impresora", "Nombre", "Epson", "no-existe/radezo.INI");
  EXPECT_EQ(box.readDuringBox, "HP");
}

}  // namespace
}  // namespace util
