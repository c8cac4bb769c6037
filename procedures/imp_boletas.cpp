/*
 * Lays out and runs the list of slips issued in a date range. The constructor builds a page
 * header, a detail band per CTA_COMERCIO row joined to its COMERCIO row, and a totals band. Init
 * gets the dates, opens the table and starts the report filtered on them. printRow prints each row
 * and adds it to the running sums, which the totals band reads through this when AskPreview prints
 * it after the last row.
 */
#include "procedures/imp_boletas.h"

#include <algorithm>
#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary_access/access.h"
#include "dictionary_access/relate.h"
#include "procedures/report_procedure.h"
#include "procedures/win_fecha.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "ui/requests.h"

namespace procedures {
namespace {

using namespace runtime::report;
using dictionary::Table;
using runtime::operator""_cp;
using runtime::PictureValue;

constexpr Units kMargin = 500;
// The printable width is the A4 width less a margin on each side; the last column takes whatever
// remains.
constexpr Units kWidth = kA4.width - 2 * kMargin;
constexpr Units kLine = 200;

Font font(int points, bool bold = false) { return Font{"Arial", points, bold, false, false}; }

TextControl text(Rect at, std::string fixed, Font f = font(8, true), Align align = Align::Left) {
  return TextControl{at, std::move(fixed), std::move(f), align, kBlack};
}

TextControl value(Rect at, ValueSource source, std::string_view picture, Align align = Align::Left) {
  return TextControl{at, Binding(std::move(source), picture), font(8), align, kBlack};
}

// The last column's text is cut at the frame's edge.
TextControl cutValue(Rect at, ValueSource source, std::string_view picture) {
  TextControl control = value(at, std::move(source), picture);
  control.cut = true;
  return control;
}

ValueSource textOf(const dictionary::StringField& field) {
  // The field is captured by reference and read when the band prints, so each line shows the row
  // in the buffer at that moment; the field must outlive the report.
  return [&field] { return PictureValue(std::string(field.clipped())); };
}

// Columns: slip number, Art. 100, membership fee, business number, identifier, period, business.
struct Column {
  Units x, width;
  Align align;
};
// Columns follow each other left to right with small gaps, for example kCuota at 2100 after
// kArt100 ends at 2050. kEmpresa starts at 6150, after kPeriodo ends at 6100.
constexpr Column kBoleta{0, 1000, Align::Left}, kArt100{1000, 1050, Align::Right}, kCuota{2100, 1150, Align::Right},
    kNroEmpresa{3350, 900, Align::Left}, kCuit{4300, 1100, Align::Left}, kPeriodo{5450, 650, Align::Left},
    kEmpresa{6150, kWidth - 6150, Align::Left};

Rect cell(const Column& c, Units y) { return {c.x, y, c.width, kLine}; }

// "01-11-2026": a date of the list's title, which names the PDF it is saved as ('/' cannot be in a file name).
std::string titleDate(runtime::Date date) {
  std::string text = runtime::formatDate(date, "d6");
  std::replace(text.begin(), text.end(), '/', '-');
  return text;
}

class ImpBoletasWindow : public ReportProcedure {
 public:
  explicit ImpBoletasWindow(bool askDates)
      : ReportProcedure("imp_boletas", "Reporte de Cta_Comercio"), askDates_(askDates) {
    keepPlacementUnder("imp_boletas");
    report_.pageHeader = header();
    detail_ =
        Band{BandKind::Detail,
             kLine,
             {value(cell(kBoleta, 0), textOf(CTA2::BOLETA), "s13"),
              value(
                  cell(kArt100, 0), [] { return PictureValue(CTA2::DEPOSIART100.get()); }, "n-12.2", Align::Right),
              value(
                  cell(kCuota, 0), [] { return PictureValue(CTA2::DEPOSIART101.get()); }, "n-12.2", Align::Right),
              value(cell(kNroEmpresa, 0), textOf(COM1::NROEMPRESA), "s10"),
              value(cell(kCuit, 0), textOf(COM1::CUIT), "P##-########-#P"),
              value(
                  cell(kPeriodo, 0), [] { return PictureValue(std::int64_t{CTA2::FECHA.get()}); }, "d14"),
              cutValue(cell(kEmpresa, 0), textOf(COM1::RAZONSOCIAL), "s30")}};
    // The band is two lines tall: a rule at 60, then the totals at 120, under the same columns as
    // the detail band.
    totals_ = Band{BandKind::Totals,
                   2 * kLine,
                   {LineControl{{0, 60}, {kWidth, 60}, 10, kBlack}, text({0, 120, 600, kLine}, "Total:"),
                    value(
                        cell(kArt100, 120), [this] { return PictureValue(total100_); }, "n-12.2", Align::Right),
                    value(
                        cell(kCuota, 120), [this] { return PictureValue(totalCs_); }, "n-12.2", Align::Right),
                    value(
                        cell(kNroEmpresa, 120), [this] { return PictureValue(std::int64_t{count_}); }, "n6")}};
  }

  Level Init() override {
    if (const Level level = initProcedure(); level != Level::Benign) return level;
    // Cleared so the response checked after Win_Fecha is the one the dialog left, not one from an
    // earlier procedure.
    GlobalRequest = 0;
    GlobalResponse = 0;
    // askDates_ is false only when a PDF path was given; the range is then taken from the globals
    // as they stand.
    if (askDates_) {
      Win_Fecha();
      // The dialog leaves its dates either way; only "&OK" asks for the list.
      if (GlobalResponse != RequestCompleted) return Level::Notify;
      GlobalResponse = 0;
    }
    report_.jobTitle = "Boletas emitidas " + titleDate(GLO_FECINI.get()) + " a " + titleDate(GLO_FECFIN.get());
    Relate::CTA_COMERCIO->Open();
    FilesOpened = true;
    // Both ends are inclusive, so a start later than the end selects no rows.
    const std::string range = "CTA2:FECHADECJUR >= " + std::to_string(GLO_FECINI.get()) +
                              " AND CTA2:FECHADECJUR <= " + std::to_string(GLO_FECFIN.get());
    // Joins each CTA_COMERCIO row to the COMERCIO row whose ID equals CTA2:COMERCIO, so that
    // COM1's fields are filled for the detail band.
    runtime::storage::ViewJoinDef business{
        &dictionary::tableDef(Table::COMERCIO), 1, {{&CTA2::COMERCIO.def(), &COM1::ID.def()}}};
    return startReport(Table::CTA_COMERCIO, {business}, report_, range);
  }

  Level Kill() override {
    const Level level = ReportProcedure::Kill();
    // FilesOpened is set only after Init opened the table, so a Kill after a cancelled dialog
    // closes nothing.
    if (FilesOpened) Relate::CTA_COMERCIO->Close();
    FilesOpened = false;
    return level;
  }

  void AskPreview() override {
    // The totals are printed once, after the last detail row and before the preview, and only when
    // the run completed.
    if (ReportOpen() && Response == RequestCompleted) Job().print(totals_);
    ReportProcedure::AskPreview();
  }

 protected:
  Level printRow() override {
    Job().print(detail_);
    // The sums are added as each row prints, so the totals cover exactly the rows listed.
    total100_ += CTA2::DEPOSIART100.get();
    totalCs_ += CTA2::DEPOSIART101.get();
    ++count_;
    return Level::Benign;
  }

 private:
  // The title box is 300 tall; the column captions sit at 350 and the rule below them at 380 +
  // kLine. This makes the band 350 + 400 + 100 = 850 tall.
  static Band header() {
    const Units top = 350;
    return Band{
        BandKind::PageHeader,
        top + 2 * kLine + 100,
        {BoxControl{{0, 0, kWidth, 300}, 15, kBlack, std::nullopt, 0},
         text({100, 50, 2800, 240}, "Boletas Emitidas dede :", font(11, true)),
         value(
             {2900, 60, 1100, 220}, [] { return PictureValue(std::int64_t{GLO_FECINI.get()}); }, "d6"),
         text({4000, 60, 600, 220}, "hasta", font(10, true)),
         value(
             {4600, 60, 1100, 220}, [] { return PictureValue(std::int64_t{GLO_FECFIN.get()}); }, "d6"),
         text(cell(kBoleta, top), "Nro Boleta"), text(cell(kArt100, top), "Art. 100", font(8, true), Align::Right),
         text(cell(kCuota, top), "Cuota Sindical", font(8, true), Align::Right),
         text(cell(kNroEmpresa, top), "Nro Empresa"), text(cell(kCuit, top), "Cuit"),
         text(cell(kPeriodo, top), "Periodo"), text(cell(kEmpresa, top), "Empresa"),
         LineControl{{0, top + kLine + 30}, {kWidth, top + kLine + 30}, 10, kBlack}}};
  }

  bool askDates_;
  ReportDef report_;
  Band detail_;
  Band totals_;
  runtime::Decimal total100_;
  runtime::Decimal totalCs_;
  std::int32_t count_ = 0;
};

}  // namespace

void Imp_Boletas(const std::filesystem::path& pdf) {
  // An empty path means interactive use, so the range is asked for with Win_Fecha.
  ImpBoletasWindow ThisWindow(pdf.empty());
  ThisWindow.writeTo(pdf);
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
