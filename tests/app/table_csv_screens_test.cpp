// "&Archivo" > "Exportar tabla..." and "Importar tabla..." as a person uses them through the frame: the table
// chosen from the list, the separator and decimal mark typed, the import's options ticked, the file named in
// the file prompt; then the work window's outcome and its list of refused lines. What reached the store is read
// back by another program's SQL, past the program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/data_setup.h"
#include "app/main_frame.h"
#include "app/thread_dictionary.h"
#include "data/data_store.h"
#include "dictionary/tables.h"
#include "procedures/tabla_csv.h"
#include "runtime/values/text.h"
#include "tests/support/scratch_store.h"
#include "tests/support/window_framework_test.h"
#include "util/ini_mgr.h"

namespace {

namespace fs = std::filesystem;
using namespace runtime;
using ::testing::HasSubstr;
using ::testing::Not;
namespace Frame = app::FrameCtl;
namespace Ctl = procedures::TablaCsvCtl;
namespace Work = procedures::TablaCsvWorkCtl;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The list's row of a table: the dictionary's order.
int rowOf(std::string_view table) {
  const TableDef* def = dictionary::findTable(table);
  return def ? static_cast<int>(def - dictionary::kTables.data()) + 1 : 0;
}

// What the user chooses in the first window.
struct Choice {
  Choice(std::string name, std::string separatorTyped = "", std::string decimalTyped = "", bool ticksUpdate = false,
         bool ticksPartial = false)
      : table(std::move(name)),
        separator(std::move(separatorTyped)),
        decimal(std::move(decimalTyped)),
        update(ticksUpdate),
        partial(ticksPartial) {}

  std::string table;
  std::string separator;  // empty: as offered
  std::string decimal;
  bool update;
  bool partial;
};

// What the work window said when its work was done.
struct Outcome {
  std::string text;                               // UTF-8
  std::vector<std::vector<std::string>> refused;  // the rows of the refused lines' list shown first, UTF-8
  int refusedRows = 0;                            // the rows of the list
  std::vector<std::string> lastRefused;           // its last row, scrolled to
  std::int64_t progress = 0;
};

class TableCsvScreens : public testing_support::WindowFrameworkTest {
 protected:
  TableCsvScreens() {
    INIMgr.Init("radezo.INI");
    EXPECT_TRUE(app::prepareStore(data::threadSession()).ok());
    app::registerThreadDictionary();
    driver.start([] { app::Main(app::programProcedures()); });
    frame_ = driver.caption();
  }
  ~TableCsvScreens() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  // Chooses the item and fills in its first window; leaves it waiting on "&Aceptar".
  void choose(ControlId item, const Choice& choice) {
    driver.use(frame_);
    driver.press(item);
    driver.use(item == Frame::EXPORTAR ? "Exportar tabla" : "Importar tabla");
    driver.selectRow(Ctl::TABLAS, rowOf(choice.table));
    if (!choice.separator.empty()) driver.type(Ctl::SEPARADOR, choice.separator);
    if (!choice.decimal.empty()) driver.type(Ctl::DECIMAL, choice.decimal);
    if (choice.update) driver.press(Ctl::ACTUALIZAR);
    if (choice.partial) driver.press(Ctl::PARCIAL);
  }

  // The whole road: the item, its window, the file prompt answered with file, the work window read and closed.
  Outcome transfer(ControlId item, const Choice& choice, const fs::path& file) {
    choose(item, choice);
    driver.answerSaveFile(file);
    driver.press(Ctl::ACEPTAR);
    const std::string caption =
        std::string(item == Frame::EXPORTAR ? "Exportar tabla " : "Importar tabla ") + choice.table;
    driver.use(caption);
    Outcome outcome;
    outcome.text = toUtf8(driver.text(Work::ESTADO));
    outcome.progress = driver.value(Work::PROGRESO);
    if (item == Frame::IMPORTAR) {
      const auto utf8 = [](const std::vector<std::string>& row) {
        std::vector<std::string> cells;
        for (const std::string& cell : row) cells.push_back(toUtf8(cell));
        return cells;
      };
      for (const auto& row : driver.rows(Work::RECHAZADAS)) outcome.refused.push_back(utf8(row));
      outcome.refusedRows = driver.rowCount(Work::RECHAZADAS);
      if (outcome.refusedRows > 0) {
        driver.selectRow(Work::RECHAZADAS, outcome.refusedRows);
        outcome.lastRefused = utf8(driver.rows(Work::RECHAZADAS).back());
      }
    }
    EXPECT_TRUE(driver.enabled(Work::CERRAR)) << "the work is over";
    driver.press(Work::CERRAR);
    EXPECT_EQ(driver.captions(), std::vector<std::string>{frame_});
    return outcome;
  }

  std::string count(const std::string& table) const { return directory.sql("SELECT count(*) FROM \"" + table + "\""); }

  testing_support::ScratchStore directory;
  std::string frame_;
};

constexpr const char* kTowns = "ID;DESCRIPCION;CODPOSTAL\n7;San Martín;5000\n8;Añatuya;\n";

// Towns, then businesses that point at them, brought in from files; the businesses written out with another
// separator and decimal mark, read back over themselves with "Actualizar registros existentes", and written out
// again: the second file is the first, byte for byte.
TEST_F(TableCsvScreens, ExportThenImportGoesRoundThroughTheWindows) {
  const fs::path towns = directory.path() / "localidades.csv";
  writeFile(towns, kTowns);
  Outcome in = transfer(Frame::IMPORTAR, {"LOCALIDAD"}, towns);
  EXPECT_THAT(in.text, HasSubstr("LOCALIDAD: 2 registros agregados, 0 actualizados"));
  EXPECT_TRUE(in.refused.empty());
  EXPECT_EQ(in.progress, 100);

  const fs::path businesses = directory.path() / "comercios.csv";
  writeFile(businesses,
            "\xEF\xBB\xBFID;RAZONSOCIAL;CUIT;PROVINCIA;LOCALIDAD;ACTAS;Observaciones\r\n"
            "1;Almacén \"Don José\";20-12345678-6;6;7;-1234,50;\"uno; dos\r\ntres\"\r\n"
            "2;Ñandú y Cía;20-12345678-6;6;8;0,01;\r\n");
  in = transfer(Frame::IMPORTAR, {"COMERCIO"}, businesses);
  EXPECT_THAT(in.text, HasSubstr("COMERCIO: 2 registros agregados, 0 actualizados"));
  EXPECT_EQ(count("Comercio"), "2\n");

  const fs::path first = directory.path() / "primera.csv";
  const Outcome out = transfer(Frame::EXPORTAR, {"COMERCIO", ",", "."}, first);
  EXPECT_THAT(out.text, HasSubstr("COMERCIO: 2 registros escritos en " + first.string()));
  EXPECT_EQ(out.progress, 100);
  const std::string written = readFile(first);
  EXPECT_THAT(written, HasSubstr("1,\"Almacén \"\"Don José\"\"\","));
  EXPECT_THAT(written, HasSubstr(",-1234.50,"));
  EXPECT_THAT(written, HasSubstr("\"uno; dos\r\ntres\""));
  EXPECT_THAT(written, HasSubstr("2,Ñandú y Cía,"));

  in = transfer(Frame::IMPORTAR, {"COMERCIO", ",", ".", true}, first);
  EXPECT_THAT(in.text, HasSubstr("COMERCIO: 0 registros agregados, 2 actualizados"));
  EXPECT_TRUE(in.refused.empty());
  const fs::path second = directory.path() / "segunda.csv";
  transfer(Frame::EXPORTAR, {"COMERCIO", ",", "."}, second);
  EXPECT_EQ(readFile(second), written);
  EXPECT_TRUE(driver.messages().empty());
}

// Good and bad lines: by default nothing is stored and the window says so; with "Guardar las líneas correctas
// aunque haya rechazadas" the good ones are. Either way every refused line is listed with its number and reason,
// and when there are more than the list shows, its last row says how many more.
TEST_F(TableCsvScreens, RefusedLinesAreListedAndStoreNothingUnlessThePartialOptionIsTicked) {
  const fs::path file = directory.path() / "localidades.csv";
  writeFile(file, "ID;DESCRIPCION\n10;Bueno uno\n11;" + std::string(41, 'x') + "\n12;Bueno dos\nonce;Malo\n");
  Outcome in = transfer(Frame::IMPORTAR, {"LOCALIDAD"}, file);
  EXPECT_THAT(in.text, HasSubstr("No se guardó nada en la tabla LOCALIDAD: hay 2 líneas rehusadas"));
  const std::vector<std::vector<std::string>> refused = {
      {"3", "DESCRIPCION: tiene 41 caracteres y entran 40"},
      {"5", "ID: \"once\" no es un número entero"},
  };
  EXPECT_EQ(in.refused, refused);
  EXPECT_EQ(count("LOCALIDA"), "0\n");

  in = transfer(Frame::IMPORTAR, {"LOCALIDAD", "", "", false, true}, file);
  EXPECT_THAT(in.text, HasSubstr("LOCALIDAD: 2 registros agregados, 0 actualizados"));
  EXPECT_THAT(in.text, HasSubstr("2 líneas rehusadas, que no se guardaron"));
  EXPECT_EQ(in.refused, refused);
  EXPECT_EQ(directory.sql("SELECT \"ID\" FROM \"LOCALIDA\" ORDER BY 1"), "10\n12\n");

  // More refused lines than the list shows: the first ones, then a row that counts the rest.
  std::string many = "ID;DESCRIPCION\n";
  const std::size_t bad = procedures::kShownRefusals + 3;
  for (std::size_t i = 0; i < bad; ++i) many += std::to_string(100 + i) + ";" + std::string(41, 'y') + "\n";
  writeFile(file, many);
  in = transfer(Frame::IMPORTAR, {"LOCALIDAD"}, file);
  EXPECT_THAT(in.text, HasSubstr("hay " + std::to_string(bad) + " líneas rehusadas"));
  EXPECT_EQ(in.refusedRows, static_cast<int>(procedures::kShownRefusals) + 1);
  ASSERT_FALSE(in.refused.empty());
  EXPECT_EQ(in.refused.front()[0], "2");
  ASSERT_EQ(in.lastRefused.size(), 2u);
  EXPECT_THAT(in.lastRefused[1], HasSubstr("y 3 líneas rehusadas más"));
  EXPECT_EQ(count("LOCALIDA"), "2\n");
}

// A file of the data folder is neither written nor read: a box says why, and no work starts. A format that
// cannot make a CSV file is refused in the first window, which stays open with what was typed.
TEST_F(TableCsvScreens, AFileOfTheDataFolderAndAnImpossibleFormatAreRefusedWithTheirReasons) {
  const fs::path settings = directory.path() / "radezo.INI";
  const std::string before = readFile(settings);
  choose(Frame::EXPORTAR, {"PROVINCIA"});
  driver.answerSaveFile(settings);
  driver.answerNext(Button::Ok);
  driver.press(Ctl::ACEPTAR);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].caption, "Exportar tabla");
  EXPECT_THAT(toUtf8(driver.messages()[0].text), HasSubstr("No se escribe el CSV en " + settings.string()));
  EXPECT_THAT(toUtf8(driver.messages()[0].text), HasSubstr("carpeta de datos"));
  EXPECT_EQ(readFile(settings), before);
  EXPECT_EQ(driver.captions(), std::vector<std::string>{frame_});
  // Nor is one of them read: closing a file of the store would drop the store's locks.
  choose(Frame::IMPORTAR, {"PROVINCIA"});
  driver.answerSaveFile(settings);
  driver.answerNext(Button::Ok);
  driver.press(Ctl::ACEPTAR);
  ASSERT_EQ(driver.messages().size(), 2u);
  EXPECT_EQ(driver.messages()[1].caption, "Importar tabla");
  EXPECT_THAT(toUtf8(driver.messages()[1].text),
              HasSubstr("No se lee el CSV de " + settings.string() + ": es un archivo de la carpeta de datos"));
  EXPECT_EQ(driver.captions(), std::vector<std::string>{frame_});

  struct Bad {
    std::string separator, decimal;
    ControlId fix;
    std::string says;
  };
  const Bad cases[] = {
      {"\"", ",", Ctl::SEPARADOR, "El separador debe ser un carácter"},
      {";", "x", Ctl::DECIMAL, "La marca decimal debe ser , o ."},
      {".", ".", Ctl::DECIMAL, "no pueden ser el mismo carácter"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.separator + " " + bad.decimal);
    const std::size_t shown = driver.messages().size();
    choose(Frame::EXPORTAR, {"PROVINCIA", bad.separator, bad.decimal});
    driver.answerNext(Button::Ok);
    driver.press(Ctl::ACEPTAR);
    ASSERT_EQ(driver.messages().size(), shown + 1);
    EXPECT_THAT(toUtf8(driver.messages().back().text), HasSubstr(bad.says));
    EXPECT_EQ(driver.caption(), "Exportar tabla") << "the window stays open";
    EXPECT_EQ(driver.focus(), bad.fix);
    driver.press(Ctl::CANCELAR);
  }
  EXPECT_EQ(driver.saveFileDialogs().size(), 2u) << "no file was asked for after a refused format";
}

// Cancelling the first window or the file prompt, of either item, does nothing: no file is asked for or
// written, the store keeps what it had.
TEST_F(TableCsvScreens, CancellingAtEachPromptLeavesEverythingAsItWas) {
  const fs::path towns = directory.path() / "localidades.csv";
  writeFile(towns, kTowns);
  for (const ControlId item : {Frame::EXPORTAR, Frame::IMPORTAR}) {
    SCOPED_TRACE(item);
    const std::size_t asked = driver.saveFileDialogs().size();
    choose(item, {"LOCALIDAD"});
    driver.press(Ctl::CANCELAR);
    EXPECT_EQ(driver.captions(), std::vector<std::string>{frame_});
    EXPECT_EQ(driver.saveFileDialogs().size(), asked) << "no file is asked for";

    choose(item, {"LOCALIDAD"});
    driver.answerSaveFile(std::nullopt);
    driver.press(Ctl::ACEPTAR);
    EXPECT_EQ(driver.captions(), std::vector<std::string>{frame_});
    ASSERT_EQ(driver.saveFileDialogs().size(), asked + 1);
    EXPECT_EQ(driver.saveFileDialogs().back().existing, item == Frame::IMPORTAR);
    EXPECT_EQ(driver.saveFileDialogs().back().suggested.filename(), "LOCALIDAD.csv");
  }
  EXPECT_EQ(count("LOCALIDA"), "0\n");
  EXPECT_EQ(readFile(towns), kTowns);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(directory.path())) {
    if (entry.path().extension() == ".csv" || entry.path().string().find("parcial") != std::string::npos)
      files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"localidades.csv"});
  EXPECT_TRUE(driver.messages().empty());
}

// The work window shows how far an import is while it runs. The file is a pipe that a writer fills in two parts,
// the first larger than what the import reads at a time; between them the window says how many lines it has
// read, and "&Cerrar" cannot be pressed yet.
TEST_F(TableCsvScreens, TheWorkWindowShowsTheLinesReadWhileTheImportRuns) {
  const fs::path pipe = directory.path() / "localidades.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  constexpr int kLines = 30000;
  std::string lines = "ID;DESCRIPCION;CODPOSTAL\n";
  for (int i = 1; i <= kLines; ++i) lines += std::to_string(i) + ";Localidad con un nombre bastante largo;500000\n";
  const std::size_t firstPart = lines.size() - 200000;  // over 1 MB
  std::string shownMeanwhile;
  bool closeEnabledMeanwhile = true;
  std::thread writer([&] {
    std::ofstream out(pipe, std::ios::binary);
    out.write(lines.data(), static_cast<std::streamsize>(firstPart)).flush();
    for (int tries = 0; tries < 200 && shownMeanwhile.find("líneas leídas") == std::string::npos; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      try {
        shownMeanwhile = toUtf8(driver.text(Work::ESTADO));
        closeEnabledMeanwhile = driver.enabled(Work::CERRAR);
      } catch (const DriverError&) {
        // the work window is not open yet
      }
    }
    out.write(lines.data() + firstPart, static_cast<std::streamsize>(lines.size() - firstPart));
  });
  choose(Frame::IMPORTAR, {"LOCALIDAD"});
  driver.answerSaveFile(pipe);
  driver.press(Ctl::ACEPTAR);  // returns once the import waits for "&Cerrar"
  writer.join();
  EXPECT_THAT(shownMeanwhile, HasSubstr("Importando LOCALIDAD: "));
  EXPECT_THAT(shownMeanwhile, HasSubstr("000 líneas leídas"));
  EXPECT_THAT(shownMeanwhile, Not(HasSubstr(std::to_string(kLines))));
  EXPECT_FALSE(closeEnabledMeanwhile);
  driver.use("Importar tabla LOCALIDAD");
  EXPECT_THAT(toUtf8(driver.text(Work::ESTADO)), HasSubstr(std::to_string(kLines) + " registros agregados"));
  driver.press(Work::CERRAR);
  EXPECT_EQ(count("LOCALIDA"), std::to_string(kLines) + "\n");
}

}  // namespace
