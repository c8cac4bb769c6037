// The payment slip printed from a declaration left in the business variables, written to a PDF as
// `varnobc boleta --pdf` does, then read the way the bank and a person read it: the PDF's page drawn at
// 300 dpi and its three bar codes read back with zbarimg, its texts extracted with pdftotext. With
// VARNOBC_GOLDEN_OUTPUT set to a folder, the PDF and the image are copied there to be looked at.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "dictionary/fields.h"
#include "procedures/bus_letra.h"
#include "procedures/imp_boleta.h"
#include "procedures/slip_texts.h"
#include "procedures/valida_digito.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "tests/procedures/table_procedure_fixture.h"
#include "tests/support/command.h"
#include "tests/support/gui_application.h"
#include "util/ini_mgr.h"

namespace {

namespace fs = std::filesystem;
using namespace runtime;
using dictionary::Table;
using testing_support::quoted;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

std::string shell(const std::string& command) { return testing_support::runCommand(command).out; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

void keepForALook(const fs::path& file) {
  if (const char* folder = std::getenv("VARNOBC_GOLDEN_OUTPUT")) {
    fs::copy_file(file, fs::path(folder) / file.filename(), fs::copy_options::overwrite_existing);
  }
}

struct Declaration {
  std::int32_t business, month, year;
  std::int32_t staff100;
  std::int64_t remun100, deposit100;  // cents
  std::int32_t staffCs;
  std::int64_t remunCs, depositCs;
  const char* boleta;
};

class ImpBoletaTest : public testing_support::TableProcedureTest {
 protected:
  ImpBoletaTest() { INIMgr.Init("radezo.INI"); }
  ~ImpBoletaTest() override {
    driver.endProcedures();
    INIMgr.Kill();
  }

  void SetUp() override {
    store(Table::LISTADO, [] { LIS::CODIGO = 1; });
    store(Table::BANCODEP, [] {
      BAN1::NOMBRE = "Banco de la Nación Argentina"_cp;
      BAN1::CUENTA = "3-456/78";
      BAN1::CODIGO = "00123";
    });
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacén Don Ñoño S.R.L."_cp;
      COM1::CUIT = "20123456786";
      COM1::DOMICILIO = "San Martín 1234"_cp;
      COM1::TELEFONO = "0351-4223344";
    });
  }

  static void leave(const Declaration& d) {
    G_EMPRESA = d.business;
    G_MES = d.month;
    G_ANO = d.year;
    G_PERART100 = d.staff100;
    G_REMUNART100 = Money(Decimal::cents(d.remun100));
    G_DEPOSART100 = Money(Decimal::cents(d.deposit100));
    G_PERCS = d.staffCs;
    G_REMUNCS = Money(Decimal::cents(d.remunCs));
    G_DEPOSCS = Money(Decimal::cents(d.depositCs));
    G_TOTAL = Money(Decimal::cents(d.deposit100 + d.depositCs));
    G_BOLETA = FixedString<13>(d.boleta);
  }

  // Prints the slip of the declaration to the PDF, as the command line does.
  void printSlip(const Declaration& d) {
    leave(d);
    runProcedure([pdf = pdf_] { procedures::Imp_Boleta(pdf); });
    ASSERT_TRUE(driver.finished());
  }

  // The bar codes read from the PDF's page drawn at 300 dpi, as printed (with start and stop).
  std::vector<std::string> barCodes() {
    const fs::path image = directory.path() / "boleta.png";
    shell("pdftoppm -r 300 -png -singlefile " + quoted(pdf_) + " " + quoted(directory.path() / "boleta"));
    keepForALook(image);
    std::vector<std::string> codes =
        linesOf(shell("zbarimg --raw -q -Sdisable -Scode39.enable " + quoted(image) + " 2>/dev/null"));
    for (std::string& code : codes) code = "*" + code + "*";
    return codes;
  }

  std::string pdfText() {
    keepForALook(pdf_);
    return shell("pdftotext -layout -enc UTF-8 " + quoted(pdf_) + " -");
  }

  fs::path pdf_ = directory.path() / "boleta.pdf";
};

TEST_F(ImpBoletaTest, TheSlipCarriesTheThreeBarCodesTheBankReadsBackExactly) {
  printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_THAT(driver.messages(), ::testing::IsEmpty());
  EXPECT_THAT(barCodes(), UnorderedElementsAre("*0012312012345678603127*", "*0012320007000012345000000024697*",
                                               "*0012330003000005000000000010002*"));
  EXPECT_THAT(shell("pdfinfo " + quoted(pdf_)), ::testing::ContainsRegex("Pages: +1\n"));
}

TEST_F(ImpBoletaTest, BothCopiesShowTheFiguresTheTotalInWordsAndTheSlipNumber) {
  printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
  const std::string text = pdfText();
  EXPECT_EQ(occurrences(text, "ORIGINAL: Para el Cliente"), 1u) << text;
  EXPECT_EQ(occurrences(text, "DUPLICADO: Para el Organismo Gremial"), 1u);
  EXPECT_EQ(occurrences(text, "Boleta Nro: 00000042"), 2u);
  EXPECT_EQ(occurrences(text, "DEPOSITOS VARIOS"), 2u);
  EXPECT_EQ(occurrences(text, "1.234,50"), 2u);  // Art. 100 remuneration
  EXPECT_EQ(occurrences(text, "24,69"), 2u);     // Art. 100 deposit
  EXPECT_EQ(occurrences(text, "500,00"), 2u);    // membership remuneration
  EXPECT_EQ(occurrences(text, "34,69"), 2u);     // total
  EXPECT_EQ(occurrences(text, "TREINTA Y CUATRO CON SESENTA Y NUEVE CENTAVOS"), 2u);
  EXPECT_EQ(occurrences(text, "Marzo"), 2u);
  EXPECT_THAT(text, ::testing::ContainsRegex("del año: +2012.*\n(.*\n)*.*del año: +2012"));
  EXPECT_EQ(occurrences(text, "Almacén Don Ñoño S.R.L."), 2u);
  EXPECT_EQ(occurrences(text, "Banco de la Nación Argentina"), 2u);
  EXPECT_EQ(occurrences(text, "Nota de Crédito para la cuenta Nº 3-456/78"), 2u);
  EXPECT_EQ(occurrences(text, "Firma Depositante"), 2u);
  EXPECT_EQ(occurrences(text, "*0012320007000012345000000024697*"), 1u) << "each code once in plain text";
}

TEST_F(ImpBoletaTest, ALargeTotalIsWrittenInWordsWholeOverTheLinesItNeeds) {
  // 177 777 777.77 in words is 117 characters: the words run onto a third line rather than being cut.
  printSlip({1, 5, 2013, 12, 99'999'999'99, 88'888'888'88, 40, 99'999'999'99, 88'888'888'89, "7"});
  const std::string text = pdfText();
  EXPECT_EQ(occurrences(text, "Boleta Nro: 00000007"), 2u);
  const auto lines = procedures::slipWordLines(procedures::Bus_Letra(177'777'777.77), 50);
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(occurrences(text, line), 2u) << line << "\n" << text;
}

TEST_F(ImpBoletaTest, WithoutASlipNumberOrABusinessTheSlipStillPrintsWithBlanksInTheirPlaces) {
  printSlip({99, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, ""});
  EXPECT_EQ(response, RequestCompleted);
  const std::string text = pdfText();
  EXPECT_EQ(occurrences(text, "Boleta Nro:"), 0u);
  EXPECT_EQ(occurrences(text, "Almacén"), 0u);
  // The identifier's 11 positions are blanks, which count 0 in the check digit.
  const std::string body = "001231           0312";
  EXPECT_THAT(barCodes(), UnorderedElementsAre("*" + body + procedures::Valida_Digito(body) + "*",
                                               "*0012320007000012345000000024697*",
                                               "*0012330003000005000000000010002*"));
}

TEST_F(ImpBoletaTest, ThePreviewOffersThePdfUnderTheSlipsNumberBusinessAndPeriodOutsideTheDataFolder) {
  store(Table::COMERCIO, [] {
    COM1::RAZONSOCIAL = "Panadería Ñandú 24/7"_cp;  // a '/' cannot be in a file name
    COM1::CUIT = "27280335148";
  });
  leave({2, 11, 2026, 7, 123450, 2469, 3, 50000, 1000, "42"});
  runProcedure([] { procedures::Imp_Boleta(); });
  ASSERT_EQ(driver.caption(), "Vista previa");
  EXPECT_EQ(offeredPdf().filename(), "Boleta 00000042 - Panadería Ñandú 24_7 - 11-2026.pdf");
  driver.press(reports::PreviewCtl::kExit);
  EXPECT_TRUE(driver.finished());
}

TEST_F(ImpBoletaTest, FiguresTheBankCodesCannotCarryStopTheSlipWithAMessageAndNoPdf) {
  driver.answerNext(Button::Ok);
  printSlip({1, 3, 2012, 7, 100'000'000'00, 2'000'000'00, 3, 50000, 1000, "42"});
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_THAT(driver.messages()[0].text, HasSubstr("no cabe en el código de barras"_cp));
  EXPECT_FALSE(fs::exists(pdf_));
  EXPECT_NE(response, RequestCompleted);
}

TEST_F(ImpBoletaTest, WithoutTheRowOfListadoTheUserIsToldThereIsNothingToPrint) {
  // The row is gone, as a sister program might leave the table.
  std::vector<int> rows = rowsOf<int>(Table::LISTADO, [] { return LIS::CODIGO.get(); });
  ASSERT_EQ(rows.size(), 1u);
  Access::LISTADO->Open();
  Access::LISTADO->UseFile();
  Access::LISTADO->GetFile()->set(0);
  ASSERT_EQ(Access::LISTADO->Next(), Level::Benign);
  ASSERT_EQ(Access::LISTADO->DeleteRecord(false), Level::Benign);
  Access::LISTADO->Close();

  driver.answerNext(Button::Ok);
  printSlip({1, 3, 2012, 7, 123450, 2469, 3, 50000, 1000, "42"});
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].text, "No se encontraron registros disponibles para procesar.");
  EXPECT_FALSE(fs::exists(pdf_));
}

}  // namespace
