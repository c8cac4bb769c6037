// Report pages drawn to PNG and PDF and read back by the tools a person or a bank would use: a bar-code
// reader (zbarimg) for the Code 39 symbols and a PDF text extractor (pdftotext) for the texts. With
// VARNOBC_GOLDEN_OUTPUT set to a folder, the images and PDFs are also copied there to be looked at.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/report/font_names.h"
#include "runtime/report/report_error.h"
#include "runtime/report/report_job.h"
#include "runtime/report_render/page_output.h"
#include "runtime/report_render/page_painter.h"
#include "runtime/report_render/printer_choice.h"
#include "runtime/values/text.h"
#include "tests/support/command.h"
#include "tests/support/gui_application.h"
#include "tests/support/scratch_folder.h"

namespace runtime::report {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

// The slip's three codes: the worked examples of the first two and a membership-fee code of staff 3,
// remuneration 500.00 and deposit 10.00, each with its check digit.
const std::vector<std::string> kSlipCodes = {"*0012312012345678603127*", "*0012320007000012345000000024697*",
                                             "*0012330003000005000000000010002*"};

using testing_support::CommandResult;
using testing_support::quoted;

// Every outside tool the tests call goes through here; callers read out for what the tool wrote to
// standard output and status for its exit code.
CommandResult run(const std::string& command) { return testing_support::runCommand(command); }

// The Code 39 symbols zbarimg finds in an image, one per line, without start and stop.
std::vector<std::string> code39Read(const fs::path& image) {
  // --raw prints only each symbol's data, -Sdisable turns every symbology off before
  // -Scode39.enable turns Code 39 back on, so no other symbology can be reported, and stderr is
  // dropped so only results reach out.
  const CommandResult read = run("zbarimg --raw -q -Sdisable -Scode39.enable " + quoted(image) + " 2>/dev/null");
  std::vector<std::string> codes;
  std::size_t start = 0;
  // Splits out at each newline, so "A\nB\n" gives {"A", "B"}; text after the last newline is not
  // kept.
  for (std::size_t end; (end = read.out.find('\n', start)) != std::string::npos; start = end + 1) {
    codes.push_back(read.out.substr(start, end - start));
  }
  return codes;
}

// Each code must have at least two characters, since substr(1, size - 2) drops exactly the first
// and last: "*0012312012345678603127*" becomes "0012312012345678603127", the form code39Read
// returns.
std::vector<std::string> dataOf(const std::vector<std::string>& codes) {
  std::vector<std::string> data;
  for (const std::string& code : codes) data.push_back(code.substr(1, code.size() - 2));
  return data;
}

// "-" sends the text to standard output, and -enc UTF-8 lets accented texts such as "Crédito"
// match the UTF-8 literals of the tests.
std::string pdfText(const fs::path& pdf) { return run("pdftotext -enc UTF-8 " + quoted(pdf) + " -").out; }

void keepForALook(const fs::path& file) {
  // Copies only when the variable is set; the folder must already exist, or copy_file throws
  // filesystem_error, and overwrite_existing lets a later run replace earlier files.
  if (const char* folder = std::getenv("VARNOBC_GOLDEN_OUTPUT")) {
    fs::copy_file(file, fs::path(folder) / file.filename(), fs::copy_options::overwrite_existing);
  }
}

// A black Arial text control, 10 points and left aligned unless the caller says otherwise.
TextControl label(Rect at, std::string text, int points = 10, bool bold = false, Align align = Align::Left) {
  return TextControl{at, std::move(text), Font{"Arial", points, bold, false, false}, align, kBlack};
}

// Only the place is set; every other field keeps BoxControl's default.
BoxControl box(Rect at) {
  BoxControl control;
  control.at = at;
  return control;
}

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

// A slip laid out like the union's: the fixed frame in the form band and one declaration per detail band.
class SlipPage : public ::testing::Test {
 protected:
  SlipPage() {
    // The tests expect this title in the PDF's Title and as the name of the PDF that sendToPrinter
    // writes.
    report_.jobTitle = "Listado Report";
    report_.form = Band{BandKind::Form,
                        3000,
                        {box({0, 0, 7268, 2900}), label({200, 100, 4000, 250}, "ORIGINAL: Para el Cliente", 9),
                         label({200, 400, 4000, 300}, "DEPOSITOS VARIOS", 14, true),
                         label({200, 800, 5000, 250}, std::string("Nota de Crédito para la cuenta Nº "_cp)),
                         box({200, 1500, 6800, 1200}), label({1800, 1550, 1500, 250}, std::string("Remuneración"_cp)),
                         label({3500, 1550, 1000, 250}, "Cant.Per."), label({5000, 1550, 1500, 250}, "Deposito"),
                         label({300, 1900, 1400, 250}, "ART 100  2%"), label({300, 2250, 1400, 250}, "SOCIETARIA")}};
    detail_.kind = BandKind::Detail;
    detail_.height = 9000;
    // The first binding reads boleta_ through this when the band is printed; the second formats
    // Decimal::cents(123450), 1234.50, with picture "n-14.2", which the PDF test finds as
    // "1.234,50".
    detail_.controls = {
        TextControl{{4500, 400, 2600, 300},
                    Binding([this] { return PictureValue(boleta_); }),
                    Font{"Arial", 11, true},
                    Align::Right,
                    kBlack},
        TextControl{{1500, 1900, 1800, 250},
                    Binding([] { return PictureValue(Decimal::cents(123450)); }, "n-14.2"),
                    Font{"Verdana", 10},
                    Align::Right,
                    kBlack},
        label({4200, 3200, 3000, 250}, "Firma Depositante", 9, false, Align::Center),
        bars(0),
        caption(0),
        bars(1),
        caption(1),
        bars(2),
        caption(2),
    };
  }

  // The slip's codes one under the other, each over its plain text.
  static Units codeTop(std::size_t i) { return 4000 + static_cast<Units>(i) * 1500; }
  // codeTop puts the symbols at 4000, 5500 and 7000; each is 900 high with its caption from
  // codeTop + 950 to codeTop + 1200, so the last ends at 8200, inside the 9000 of the detail band.
  static BarCodeControl bars(std::size_t i) {
    return BarCodeControl{{300, codeTop(i), 6000, 900}, Binding([i] { return PictureValue(kSlipCodes[i]); })};
  }
  // The caption prints the code with its asterisks, the text the PDF test looks for.
  static TextControl caption(std::size_t i) {
    return label({300, codeTop(i) + 950, 6000, 250}, kSlipCodes[i], 9, false, Align::Center);
  }

  // The pages of declarations printed through the report service, one page each.
  ReportJob& printed(int declarations) {
    // Each call makes a new job in place of any earlier one, writing its pages under the scratch
    // folder.
    job_ = std::make_unique<ReportJob>(report_, scratch_.path());
    for (int i = 0; i < declarations; ++i) job_->print(detail_);
    // The job is closed before any test reads its pages.
    job_->close();
    return *job_;
  }

  // Members are destroyed in reverse order, so job_ goes before the scratch folder it writes into.
  testing_support::ScratchFolder scratch_;
  ReportDef report_;
  Band detail_;
  std::string boleta_ = "Boleta Nro: 00000042";
  std::unique_ptr<ReportJob> job_;
};

TEST_F(SlipPage, ItsThreeBarCodesReadBackExactlyFromAPngAtThreeHundredAndTwoHundredDpi) {
  const Page page = printed(1).pages().page(1);
  for (int dpi : {300, 200}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const fs::path png = scratch_.path() / ("boleta-" + std::to_string(dpi) + ".png");
    writePng(page, dpi, png);
    keepForALook(png);
    const QImage image(QString::fromStdString(png.string()));
    // The width is width * dpi / 1000 rounded up: 1001 units at 300 dpi gives 300.3, so 301
    // pixels.
    EXPECT_EQ(image.width(), (kA4.width * dpi + 999) / 1000);
    // Dots per meter rounded to the nearest: 300 dpi gives 11811.02, so 11811; 200 dpi gives 7874.
    EXPECT_EQ(image.dotsPerMeterX(), static_cast<int>(dpi / 0.0254 + 0.5));
    // Unordered, since the order zbarimg reports symbols in is not fixed.
    EXPECT_THAT(code39Read(png), UnorderedElementsAreArray(dataOf(kSlipCodes)));
  }
}

TEST_F(SlipPage, DrawnAtAnOffsetAndZoomAsThePreviewDrawsItTheCodesStillReadBack) {
  const Page page = printed(1).pages().page(1);
  // The gray image is larger than the page, so the page sits at an offset on a background, as in a
  // preview.
  QImage screen(2000, 2800, QImage::Format_RGB32);
  screen.fill(Qt::lightGray);
  QPainter painter(&screen);
  painter.translate(37, 11);
  painter.fillRect(QRect(0, 0, 1860, 2630), Qt::white);
  // 0.225 pixels per unit is 1.5 × 150 pixels per inch over 1000 units per inch.
  drawPage(painter, page, 0.225);  // 150 % of a 150-dpi screen
  // The painter is ended before the image is saved.
  painter.end();
  const fs::path png = scratch_.path() / "preview.png";
  ASSERT_TRUE(screen.save(QString::fromStdString(png.string())));
  keepForALook(png);
  EXPECT_THAT(code39Read(png), UnorderedElementsAreArray(dataOf(kSlipCodes)));
}

TEST_F(SlipPage, ItsPdfCarriesTheTextsAndBarCodesThatReadBack) {
  // Two declarations, so two pages, as pdfinfo must report.
  ReportJob& job = printed(2);
  const fs::path pdf = scratch_.path() / "boleta.pdf";
  writePdf(job.pages().files(), "Listado Report", pdf);
  keepForALook(pdf);

  const std::string text = pdfText(pdf);
  for (const char* expected : {"DEPOSITOS VARIOS", "ORIGINAL: Para el Cliente", "Nota de Crédito para la cuenta Nº",
                               "Remuneración", "Cant.Per.", "ART 100", "SOCIETARIA", "Boleta Nro: 00000042", "1.234,50",
                               "Firma Depositante", "*0012312012345678603127*"}) {
    EXPECT_THAT(text, HasSubstr(expected));
  }
  const std::string info = run("pdfinfo " + quoted(pdf)).out;
  // pdfinfo pads its values with blanks after the colon, hence " +".
  EXPECT_THAT(info, ContainsRegex("Pages: +2\n"));
  EXPECT_THAT(info, ContainsRegex("Title: +Listado Report\n"));
  EXPECT_THAT(info, ContainsRegex("Page size: .*\\(A4\\)"));

  // Renders only page 2 at 300 dpi; pdftoppm names it from the prefix and page number, pdf-2.png,
  // so the codes are checked on a page other than the first.
  ASSERT_EQ(run("pdftoppm -r 300 -f 2 -l 2 -png " + quoted(pdf) + " " + quoted(scratch_.path() / "pdf")).status, 0);
  EXPECT_THAT(code39Read(scratch_.path() / "pdf-2.png"), UnorderedElementsAreArray(dataOf(kSlipCodes)));
}

TEST_F(SlipPage, PrintsThroughAPrinterWithTheSameDrawing) {
  ReportJob& job = printed(1);
  QPrinter printer(QPrinter::HighResolution);
  // With PdfFormat the printer writes a file, so the same drawing can be read back without a
  // device.
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path pdf = scratch_.path() / "impresora.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printPages(job.pages().files(), "Listado Report", printer);
  EXPECT_THAT(pdfText(pdf), HasSubstr("Nota de Crédito para la cuenta Nº"));
  ASSERT_EQ(run("pdftoppm -r 300 -png " + quoted(pdf) + " " + quoted(scratch_.path() / "impresa")).status, 0);
  EXPECT_THAT(code39Read(scratch_.path() / "impresa-1.png"), UnorderedElementsAreArray(dataOf(kSlipCodes)));
}

TEST_F(SlipPage, WithoutAnyPrinterThePagesGoToANewPdfInTheFolderGiven) {
  // On a machine with printers, sendToPrinter would print rather than write a PDF.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer; nothing is printed";
  ReportJob& job = printed(1);
  const fs::path data = scratch_.path() / "datos";
  fs::create_directory(data);
  // A blank printer name and a name no machine has both end in a PDF in data; the second gets "
  // (2)" because the first file already exists.
  const PrintOutcome first = sendToPrinter(job.pages().files(), report_.jobTitle, "", data);
  const PrintOutcome second = sendToPrinter(job.pages().files(), report_.jobTitle, "Impresora del fondo", data);
  EXPECT_TRUE(first.printer.empty());
  EXPECT_EQ(first.pdf, data / "Listado Report.pdf");
  EXPECT_EQ(second.pdf, data / "Listado Report (2).pdf");
  EXPECT_THAT(pdfText(second.pdf), HasSubstr("DEPOSITOS VARIOS"));
}

TEST_F(SlipPage, APdfThatCannotBeWrittenIsAClearErrorAndLeavesNoFile) {
  ReportJob& job = printed(1);
  // The folder no-existe is never made, so the write fails.
  const fs::path pdf = scratch_.path() / "no-existe" / "boleta.pdf";
  try {
    writePdf(job.pages().files(), "Listado Report", pdf);
    ADD_FAILURE() << "no error";
  } catch (const ReportError& error) {
    EXPECT_THAT(error.what(), HasSubstr("No se pudo escribir el archivo PDF " + pdf.string()));
  }
  // A failed write leaves no partial file behind.
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(SlipPage, AReportWithoutPagesPrintsNoBlankSheetAndWritesNoPdf) {
  ReportJob& job = printed(0);
  ASSERT_TRUE(job.pages().empty());
  const fs::path pdf = scratch_.path() / "vacio.pdf";
  // With no pages, writePdf throws, printPages writes nothing and sendToPrinter names neither
  // printer nor PDF.
  EXPECT_THROW(writePdf(job.pages().files(), "Listado Report", pdf), ReportError);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printPages(job.pages().files(), "Listado Report", printer);
  const PrintOutcome outcome = sendToPrinter(job.pages().files(), "Listado Report", "", scratch_.path());
  EXPECT_TRUE(outcome.printer.empty());
  EXPECT_TRUE(outcome.pdf.empty());
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_FALSE(fs::exists(scratch_.path() / "Listado Report.pdf"));
}

TEST(Code39Drawing, EveryCharacterOfTheSymbologyReadsBack) {
  // All 43 characters of Code 39: ten digits, 26 letters and seven symbols including the blank.
  const std::string all = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  const Page page{kA4, {BarCodeItem{{500, 1000, 7200, 1200}, "*" + all + "*"}}};
  testing_support::ScratchFolder scratch;
  const fs::path png = scratch.path() / "code39-todos.png";
  writePng(page, 300, png);
  keepForALook(png);
  // ElementsAre means exactly one symbol is read, and it carries the full set.
  EXPECT_THAT(code39Read(png), ::testing::ElementsAre(all));
}

TEST(Code39Drawing, RefusesToDrawWhatTheSymbologyCannotCarry) {
  // A lower-case letter is outside Code 39, so rendering throws rather than drawing it.
  const Page page{kA4, {BarCodeItem{{500, 1000, 7200, 1200}, "12a4"}}};
  EXPECT_THROW(renderImage(page, 100), ReportError);
}

TEST(PageImages, AreScaledIntoTheirPlaceAndUnreadableOnesAreAnError) {
  testing_support::ScratchFolder scratch;
  // A 4 × 4 blue image is scaled into {1000, 1000, 1000, 500}; at 100 dpi that place is pixels 100
  // to 200 across and 100 to 150 down, so (150, 125) lies inside it and (150, 160) below it.
  QImage logo(4, 4, QImage::Format_RGB32);
  logo.fill(QColor(0, 0, 255));
  const fs::path file = scratch.path() / "logo.png";
  ASSERT_TRUE(logo.save(QString::fromStdString(file.string())));
  const ImageControl control = ImageControl::fromFile({1000, 1000, 1000, 500}, file.string());
  const Page page{kA4, {ImageItem{control.at, *control.data}}};
  const QImage drawn = renderImage(page, 100);
  EXPECT_EQ(drawn.pixelColor(150, 125), QColor(0, 0, 255)) << "inside the image's place";
  EXPECT_EQ(drawn.pixelColor(150, 160), QColor(Qt::white)) << "below it";
  // Data that is not an image fails when it is drawn, and a file that is missing fails when it is
  // read.
  EXPECT_THROW(renderImage(Page{kA4, {ImageItem{{0, 0, 10, 10}, "no es una imagen"}}}, 100), ReportError);
  EXPECT_THROW(ImageControl::fromFile({}, (scratch.path() / "falta.png").string()), ReportError);
}

TEST(ReportFonts, TheFreeFontsThatStandInForTheReportsFontsAreInstalled) {
  for (const char* family : {"Arial", "Times New Roman", "Courier New", "Verdana"}) {
    const std::string free(freeFontFamily(family));
    // The family must be mapped to a different name and that name must be installed, or the
    // reports would fall back to some other font.
    EXPECT_NE(free, family);
    EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(free))) << free << " for " << family;
  }
}

}  // namespace
}  // namespace runtime::report
