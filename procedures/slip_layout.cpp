/*
 * Lays out a payment slip as one detail band filling an A4 page within its margins. Two copies of
 * the slip, headed ORIGINAL and DUPLICADO, are stacked kCopyPitch apart with a thin rule between
 * them, and the three bar codes follow below. Sheet shifts every control by the current top, so
 * each part is written relative to its copy or code. Values are bound by closures over references
 * to SlipValues and its lines, or read from the BAN1 and COM1 record buffers. Both must still hold
 * the slip's data when the band prints.
 */
#include "procedures/slip_layout.h"

#include <functional>
#include <utility>

#include "dictionary/fields.h"
#include "runtime/report/code39.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace procedures {
namespace {

using namespace runtime::report;
using runtime::operator""_cp;
using runtime::PictureValue;

constexpr Units kMargin = 400;
// Printable width: page width less a margin on each side, 7 468 by the notes below.
constexpr Units kWidth = kA4.width - 2 * kMargin;
constexpr Units kCopyHeight = 3600;
constexpr Units kCopyPitch = 3750;
// Codes start 50 above the end of the second copy's pitch: 2 × 3 750 − 50 = 7 450. Each code sits
// 1 140 below the last, so the third starts at 9 730.
constexpr Units kCodesTop = 2 * kCopyPitch - 50;
constexpr Units kCodePitch = 1140;
// Tall enough for the longest code: readers want bars at least 15 % as tall as the symbol is long (37
// characters: 5 910, so 887).
constexpr Units kBarsHeight = 900;
// The narrowest bar of every code, 10/1000 inch: readers take it comfortably, and it is a whole number of
// dots at 300, 600 and 1200 dpi. Each code is as wide as its modules at that width (quiet zones included):
// the 24-character code 4 030, the 33-character ones 5 470, and 37 characters (amounts of 12 digits) 6 110,
// all within the page's 7 468 between margins.
constexpr Units kNarrowBar = 10;
constexpr int kWordLines = 3;

// Light grey fill for the heading row of the figures box.
const Color kShade{225, 225, 225};

Font font(int points, bool bold = false, bool italic = false) { return Font{"Arial", points, bold, italic, false}; }

using Source = std::function<PictureValue()>;

// The reader runs when the binding is read at print time, not when the band is built.
Source textOf(std::function<std::string()> read) {
  return [read = std::move(read)] { return PictureValue(read()); };
}

// Builds the controls of one band with its top at a given offset.
class Sheet {
 public:
  explicit Sheet(std::vector<Control>& controls) : controls_(controls) {}
  // Every later control is placed relative to this top until at is called again.
  void at(Units top) { top_ = top; }

  void text(Rect r, std::string fixed, Font f = font(9), Align align = Align::Left) {
    controls_.push_back(TextControl{moved(r), std::move(fixed), std::move(f), align, kBlack});
  }
  void value(Rect r, Source source, std::string_view picture, Font f = font(9), Align align = Align::Left) {
    controls_.push_back(TextControl{moved(r), Binding(std::move(source), picture), std::move(f), align, kBlack});
  }
  void box(Rect r, Units pen = 10, std::optional<Color> fill = std::nullopt) {
    BoxControl b;
    b.at = moved(r);
    b.penWidth = pen;
    b.fill = fill;
    controls_.push_back(b);
  }
  void line(Point from, Point to, Units pen = 10) {
    // Both ends move down by top_, as moved does for rectangles.
    controls_.push_back(LineControl{{from.x, from.y + top_}, {to.x, to.y + top_}, pen, kBlack});
  }
  void bars(Rect r, Source source) { controls_.push_back(BarCodeControl{moved(r), Binding(std::move(source))}); }

 private:
  Rect moved(Rect r) const { return r.movedBy({0, top_}); }

  std::vector<Control>& controls_;
  Units top_ = 0;
};

std::string field(std::string_view value) { return std::string(runtime::clip(value)); }

void copyHeader(Sheet& s, const SlipValues& v, std::string heading) {
  s.box({0, 0, kWidth, kCopyHeight}, 20);
  s.text({150, 80, 3600, 320}, "DEPOSITOS VARIOS", font(15, true));
  s.text({3900, 50, kWidth - 4050, 200}, std::move(heading), font(8, false, true), Align::Right);
  // v is captured by reference, so the slip values must outlive the band.
  s.value({3900, 270, kWidth - 4050, 260}, textOf([&v] { return v.L_BOLETA; }), "s22", font(11, true), Align::Right);
  s.line({150, 580}, {kWidth - 150, 580});
}

void account(Sheet& s, const SlipValues& v) {
  s.value({150, 630, 4400, 200}, textOf([] {
            // Only the first 15 characters of the account number are shown.
            return std::string("Nota de Crédito para la cuenta Nº "_cp) + field(BAN1::CUENTA.get().substr(0, 15));
          }),
          "", font(9, true));
  s.value({150, 830, 4400, 200}, textOf([&v] { return v.organisation; }), "s60", font(9, true));
  s.value({150, 1030, 4400, 200}, textOf([] { return field(BAN1::NOMBRE); }), "s40");
  s.text({4700, 630, 1500, 200}, "Corresponde mes de:");
  s.value({6200, 630, 1100, 200}, textOf([&v] { return v.MES; }), "s12", font(9, true));
  s.text({4700, 830, 1500, 200}, std::string("del año:"_cp));
  s.value(
      {6200, 830, 1100, 200}, [&v] { return PictureValue(std::int64_t{v.year}); }, "n4", font(9, true));
  s.value({4700, 1030, 2600, 200}, textOf([&v] { return v.due; }), "s23", font(9, true));
}

void business(Sheet& s, const SlipValues& v) {
  s.text({150, 1280, 1100, 200}, "Razon Social:");
  s.value({1250, 1280, 3400, 200}, textOf([] { return field(COM1::RAZONSOCIAL); }), "s40", font(9, true));
  s.text({4700, 1280, 500, 200}, "Cuit:");
  s.value({5250, 1280, 2050, 200}, textOf([] { return field(COM1::CUIT); }), "s20", font(9, true));
  s.text({150, 1480, 1100, 200}, "Domicilio:");
  s.value({1250, 1480, 3400, 200}, textOf([] { return field(COM1::DOMICILIO); }), "s40");
  s.text({4700, 1480, 500, 200}, "Tel:");
  s.value({5250, 1480, 2050, 200}, textOf([] { return field(COM1::TELEFONO); }), "s20");
  s.text({150, 1680, 1100, 200}, "Localidad:");
  s.value({1250, 1680, 3400, 200}, textOf([&v] { return v.town; }), "s40");
}

// line is captured by reference and must be a member of the SlipValues, not a temporary.
void figureRow(Sheet& s, Units y, std::string title, const SlipLine& line) {
  s.text({250, y, 1800, 200}, std::move(title), font(9, true));
  s.value(
      {2100, y, 1900, 200}, [&line] { return PictureValue(line.remuneration); }, "n-17.2B", font(9), Align::Right);
  s.value(
      {4100, y, 1000, 200}, [&line] { return PictureValue(std::int64_t{line.staff}); }, "n5B", font(9), Align::Right);
  s.value(
      {5200, y, 1900, 200}, [&line] { return PictureValue(line.deposit); }, "n17.2B", font(9), Align::Right);
}

// The figures of a slip with interest: each line's deposit, its interest and the amount to pay, the days late
// beside the total to pay.
void figureRowWithInterest(Sheet& s, Units y, std::string title, const SlipLine& line,
                           const runtime::Decimal& interest) {
  s.text({250, y, 1200, 200}, std::move(title), font(9, true));
  s.value(
      {1500, y, 1300, 200}, [&line] { return PictureValue(line.remuneration); }, "n-17.2B", font(9), Align::Right);
  s.value(
      {2850, y, 700, 200}, [&line] { return PictureValue(std::int64_t{line.staff}); }, "n5B", font(9), Align::Right);
  s.value(
      {3600, y, 1150, 200}, [&line] { return PictureValue(line.deposit); }, "n17.2B", font(9), Align::Right);
  s.value(
      {4800, y, 1150, 200}, [&interest] { return PictureValue(interest); }, "n17.2B", font(9), Align::Right);
  // A pagar is the line's deposit plus its interest, summed at print time.
  s.value(
      {6000, y, 1150, 200}, [&line, &interest] { return PictureValue(line.deposit + interest); }, "n17.2B", font(9),
      Align::Right);
}

// Same box and shaded heading as the plain figures, but with five columns, and the days of late
// interest under the box.
void figuresWithInterest(Sheet& s, const SlipValues& v, const SlipInterest& interest) {
  s.box({150, 1930, kWidth - 300, 700}, 10);
  s.box({150, 1930, kWidth - 300, 220}, 10, kShade);
  s.text({1500, 1940, 1300, 200}, std::string("Remuneración"_cp), font(9, true), Align::Right);
  s.text({2850, 1940, 700, 200}, "Cant.Per.", font(9, true), Align::Right);
  s.text({3600, 1940, 1150, 200}, std::string("Depósito"_cp), font(9, true), Align::Right);
  s.text({4800, 1940, 1150, 200}, "Intereses", font(9, true), Align::Right);
  s.text({6000, 1940, 1150, 200}, "A pagar", font(9, true), Align::Right);
  figureRowWithInterest(s, 2200, "ART 100  2%", v.art100, interest.art100);
  figureRowWithInterest(s, 2400, "SOCIETARIA", v.membership, interest.membership);
  s.value({150, 2700, 3500, 220}, textOf([&interest] {
            // "día" for exactly one day, "días" otherwise, followed by the until date in picture
            // d6.
            return std::string("Intereses por mora: "_cp) + std::to_string(interest.days) +
                   std::string(interest.days == 1 ? " día al "_cp : " días al "_cp) +
                   runtime::formatDate(interest.until, "d6");
          }),
          "", font(8));
  s.text({3000, 2690, 2100, 240}, "TOTAL A PAGAR $", font(10, true), Align::Right);
  s.box({5150, 2670, 2000, 280}, 15);
  // The total to pay comes from amountToPay: the total plus both lines' interest.
  s.value(
      {5200, 2690, 1900, 240}, [&v] { return PictureValue(amountToPay(v)); }, "n13.2", font(10, true),
      Align::Right);
}

void figures(Sheet& s, const SlipValues& v) {
  // A slip with interest gets its own figures block; the rest of the copy is the same.
  if (v.interest) {
    figuresWithInterest(s, v, *v.interest);
    return;
  }
  s.box({150, 1930, kWidth - 300, 700}, 10);
  s.box({150, 1930, kWidth - 300, 220}, 10, kShade);
  s.text({2100, 1940, 1900, 200}, std::string("Remuneración"_cp), font(9, true), Align::Right);
  s.text({4100, 1940, 1000, 200}, "Cant.Per.", font(9, true), Align::Right);
  s.text({5200, 1940, 1900, 200}, "Deposito", font(9, true), Align::Right);
  figureRow(s, 2200, "ART 100  2%", v.art100);
  figureRow(s, 2400, "SOCIETARIA", v.membership);
  s.text({3000, 2690, 2100, 240}, "TOTAL DEPOSITADO $", font(10, true), Align::Right);
  s.box({5150, 2670, 2000, 280}, 15);
  s.value(
      {5200, 2690, 1900, 240}, [&v] { return PictureValue(v.total); }, "n13.2", font(10, true), Align::Right);
}

void wordsAndSignature(Sheet& s, const SlipValues& v) {
  s.text({150, 2990, 1000, 180}, "Son Pesos:", font(8, true));
  // Three fixed lines for the amount in words. Lines past the end of v.words print blank, and
  // words after the third line are not shown.
  for (int i = 0; i < kWordLines; ++i) {
    s.value({1150, 2990 + i * 180, 3900, 180}, textOf([&v, i] {
              return static_cast<std::size_t>(i) < v.words.size() ? v.words[static_cast<std::size_t>(i)]
                                                                  : std::string();
            }),
            "s50", font(8));
  }
  s.line({5300, 3320}, {kWidth - 200, 3320});
  s.text({5300, 3350, kWidth - 5500, 200}, "Firma Depositante", font(8), Align::Center);
}

// Every part is placed from top, so both copies are drawn by the same calls.
void copy(Sheet& s, Units top, const SlipValues& v, std::string heading) {
  s.at(top);
  copyHeader(s, v, std::move(heading));
  account(s, v);
  business(s, v);
  figures(s, v);
  wordsAndSignature(s, v);
}

void barCode(Sheet& s, int index, const std::string& code) {
  s.at(kCodesTop + index * kCodePitch);
  // Width is the code's modules with quiet zones times the narrow bar: a 33-character code is 5
  // 470 wide, and left centres it at (7 468 − 5 470) / 2 = 999.
  const Units width = kNarrowBar * code39::modulesWithQuietZones(code39::dataOf(code).size());
  const Units left = (kWidth - width) / 2;
  // code refers to a member of values.codes and must outlive the band.
  s.bars({left, 0, width, kBarsHeight}, textOf([&code] { return code; }));
  // The readable text under the bars uses picture s44, room for the longest 37-character code.
  s.value({left, kBarsHeight + 20, width, 200}, textOf([&code] { return code; }), "s44", Font{"Courier New", 9},
          Align::Center);
}

}  // namespace

// With no interest the amount to pay is the declared total; otherwise both lines' interest is
// added.
runtime::Decimal amountToPay(const SlipValues& values) {
  if (!values.interest) return values.total;
  return values.total + values.interest->art100 + values.interest->membership;
}

ReportDef slipReport() {
  ReportDef report;
  report.jobTitle = "Listado Report";
  report.page.margins = {kMargin, kMargin, kMargin, kMargin};
  return report;
}

Band slipBand(const SlipValues& values) {
  // One detail band as tall as the page between the top and bottom margins; the sheet appends to
  // its controls.
  Band band{BandKind::Detail, kA4.height - 2 * kMargin, {}};
  Sheet sheet(band.controls);
  copy(sheet, 0, values, "ORIGINAL: Para el Cliente");
  // Back to the band's top for the cutting rule, drawn 75 above the second copy.
  sheet.at(0);
  sheet.line({0, kCopyPitch - 75}, {kWidth, kCopyPitch - 75}, 5);
  copy(sheet, kCopyPitch, values, "DUPLICADO: Para el Organismo Gremial");
  barCode(sheet, 0, values.codes.CODBAR);
  barCode(sheet, 1, values.codes.CODBAR1);
  barCode(sheet, 2, values.codes.CODBAR2);
  return band;
}

}  // namespace procedures
