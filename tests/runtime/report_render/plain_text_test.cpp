// Texts drawn from the per-font tables must land exactly where drawText puts them: each case is drawn both ways
// on an image at the renderer's scale and the two images must be the same pixel for pixel. What the tables
// cannot place (ligatures, underlined fonts, characters outside Latin-1) must be refused, so the caller
// draws it the usual way, and the report's ordinary texts must not be refused, or nothing gets faster.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/report/font_names.h"
#include "runtime/report/page.h"
#include "runtime/report/units.h"
#include "runtime/report_render/page_painter.h"
#include "runtime/report_render/plain_text.h"
#include "runtime/report_render/qt_text.h"
#include "tests/support/gui_application.h"

namespace runtime::report {
namespace {

::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new testing_support::GuiApplication);

QFont reportFont(const char* family, int points, bool bold = false, bool italic = false) {
  QFont font(toQt(freeFontFamily(family)));
  font.setPixelSize(static_cast<int>(std::lround(points * kUnitsPerInch / 72.0)));
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

constexpr int kFlags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
const QRectF kBox(137, 91, 1500, 220);  // report units; odd places catch rounding

// An image of the text drawn at 300 dpi (the painter scaled to report units, as drawPage scales it), with
// drawText when plain is null.
QImage drawn(const QFont& font, Qt::Alignment alignment, const QString& text, PlainText* plain, bool* placed) {
  QImage image(560, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(0.3, 0.3);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(Qt::black);
  if (plain) {
    *placed = plain->draw(painter, font, Qt::black, kBox, alignment, text);
    plain->flush(painter);
  } else {
    painter.setFont(font);
    painter.drawText(kBox, static_cast<int>(alignment | kFlags), text);
  }
  return image;
}

struct Case {
  const char* family;
  int points;
  bool bold;
  bool italic;
  Qt::Alignment alignment;
  const char* text;  // UTF-8
};

TEST(PlainText, DrawsTheReportsTextsWhereDrawTextPutsThemPixelForPixel) {
  const std::vector<Case> cases = {
      {"Arial", 8, false, false, Qt::AlignLeft, "Comercio del barrio 1234"},
      {"Arial", 8, false, false, Qt::AlignRight, "   12.345.678,90"},
      {"Arial", 8, false, false, Qt::AlignRight, "      -0,05"},
      {"Arial", 8, true, false, Qt::AlignLeft, "Nro Boleta"},
      {"Arial", 8, true, false, Qt::AlignRight, "Cuota Sindical"},
      {"Arial", 11, true, false, Qt::AlignLeft, "Boletas Emitidas dede :"},
      {"Arial", 9, false, false, Qt::AlignHCenter, "30-12345678-4"},
      {"Arial", 9, false, true, Qt::AlignLeft, "Almacén Don Ñoño S.R.L. - ¿año? «sí»"},
      {"Times New Roman", 12, false, false, Qt::AlignHCenter, "01/2020  10/02/2020"},
      {"Courier New", 10, false, false, Qt::AlignRight, "*0012312012345678603127*"},
      {"Arial", 8, false, false, Qt::AlignLeft, ""},
  };
  // Pairs the font kerns ("AV", "To", "11" in Arial's stand-in) are set as drawText sets them.
  const std::vector<Case> kerned = {
      {"Arial", 11, true, false, Qt::AlignLeft, "AVATAR To Ty Yo 1111"},
      {"Arial", 8, false, false, Qt::AlignRight, "  11.111.111,11"},
      {"Times New Roman", 12, false, true, Qt::AlignHCenter, "Va Wa LT P. F. r. y,"},
  };
  PlainText plain;
  for (const std::vector<Case>* list : {&cases, &kerned}) {
    for (const Case& c : *list) {
      SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.points) + ": \"" + c.text + "\"");
      const QFont font = reportFont(c.family, c.points, c.bold, c.italic);
      const QString text = QString::fromUtf8(c.text);
      bool placed = false;
      const QImage fast = drawn(font, c.alignment, text, &plain, &placed);
      const QImage usual = drawn(font, c.alignment, text, nullptr, nullptr);
      if (placed) {
        EXPECT_TRUE(fast == usual) << "the glyph run is not where drawText puts the text";
      } else {
        EXPECT_TRUE(fast == drawn(font, c.alignment, QString(), nullptr, nullptr)) << "refused, yet drew";
      }
    }
  }
  // The list's and the slip's texts: digits, letters, blanks and punctuation in the report fonts.
  EXPECT_EQ(plain.refused(), 0) << "texts of every line of a report were refused";
}

TEST(PlainText, RefusesWhatItCannotPlaceAndItsWidthIsDrawTextsWidth) {
  PlainText plain;
  QImage image(100, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  QFont underlined = reportFont("Arial", 8);
  underlined.setUnderline(true);
  EXPECT_FALSE(plain.draw(painter, underlined, Qt::black, kBox, Qt::AlignLeft, "Total"));
  const QFont arial = reportFont("Arial", 11, true);
  // A ligature, should the font make one, takes drawText's way; drawn anyway only when the font keeps those
  // glyphs apart, and then it measures as drawText measures it.
  for (const QString& text : {QStringLiteral("fi fl ffi"), QStringLiteral("AVATAR")}) {
    SCOPED_TRACE(text.toStdString());
    if (!plain.width(painter, arial, text)) continue;
    painter.setFont(arial);
    EXPECT_NEAR(*plain.width(painter, arial, text), painter.boundingRect(kBox, kFlags, text).width(), 1e-6);
  }
  // A character beyond Latin-1 and a control character take drawText's way.
  EXPECT_FALSE(plain.width(painter, arial, QStringLiteral("10 €")).has_value());
  EXPECT_FALSE(plain.width(painter, arial, QStringLiteral("a\tb")).has_value());
  painter.setFont(arial);
  for (const QString& text : {QStringLiteral("Comercio del barrio 77"), QStringLiteral("  1.111,00 AVATAR")}) {
    ASSERT_TRUE(plain.width(painter, arial, text).has_value());
    EXPECT_NEAR(*plain.width(painter, arial, text), painter.boundingRect(kBox, kFlags, text).width(), 1e-6);
  }
}

// A text cut at its frame keeps the characters whose beginning drawText draws within the width, measured as
// boundingRect measures it (a beginning that ends in blanks is as wide as its blanks too).
TEST(PlainText, CutsATextWhereBoundingRectWouldCutIt) {
  PlainText plain;
  QImage image(100, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.scale(0.3, 0.3);
  const QFont arial = reportFont("Arial", 8);
  painter.setFont(arial);
  const QString text = QStringLiteral("Comercio del barrio  de Villa Crespo 1111");
  for (qsizetype n = 0; n <= text.size(); ++n) {
    const qreal qt = painter.boundingRect(kBox, kFlags, text.left(n)).width();
    SCOPED_TRACE(text.left(n).toStdString());
    // Exactly at the width, a hair under and a hair over it.
    for (const qreal room : {qt, qt - 0.01, qt + 0.01}) {
      qsizetype expected = 0;
      for (qsizetype k = 0; k <= text.size(); ++k) {
        if (painter.boundingRect(kBox, kFlags, text.left(k)).width() <= room) expected = k;
      }
      const std::optional<qsizetype> fits = plain.fitting(painter, arial, text, room);
      ASSERT_TRUE(fits.has_value());
      EXPECT_EQ(*fits, expected) << "room " << room;
    }
  }
  EXPECT_FALSE(plain.fitting(painter, arial, QStringLiteral("10 €"), 500).has_value());
}

// A page drawn by drawPage, whose texts in a row go out together, against the same page drawn item by item
// with drawText: a filled box drawn after a text must still cover it, colours and fonts must not leak from one
// text to the next, and a text the tables refuse lands in its place among the others.
TEST(PlainText, APageDrawnThroughThePainterMatchesItsItemsDrawnOneByOne) {
  TextRun first{{300, 300, 4000, 200}, Align::Left, Font{"Arial", 9, false, false, false}, kBlack, "Boleta 1111"};
  TextRun red = first;
  red.at.y = 520;
  red.color = Color{200, 0, 0};
  red.text = "Total a pagar";
  TextRun bold = first;
  bold.at.y = 740;
  bold.font.bold = true;
  bold.align = Align::Right;
  bold.text = "  1.234,56";
  TextRun euro = bold;
  euro.at.y = 960;
  euro.text = "10 \x80";  // the euro sign: beyond Latin-1, drawn the usual way
  BoxItem cover;
  cover.at = {250, 280, 1200, 180};  // over the first text's beginning
  cover.filled = true;
  cover.penWidth = 0;
  TextRun over = first;
  over.at.y = 300;
  over.at.x = 2000;
  over.text = "sobre la caja";
  const Page page{{4600, 1400}, {first, red, cover, over, bold, euro}};

  const auto image = [] {
    QImage drawnImage(1380, 420, QImage::Format_RGB32);
    drawnImage.fill(Qt::white);
    return drawnImage;
  };
  QImage viaPage = image();
  {
    QPainter painter(&viaPage);
    drawPage(painter, page, 0.3);
  }
  QImage oneByOne = image();
  {
    QPainter painter(&oneByOne);
    painter.scale(0.3, 0.3);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& item : page.items) {
      if (const auto* t = std::get_if<TextRun>(&item)) {
        painter.setFont(reportFont(t->font.family.c_str(), t->font.points, t->font.bold));
        painter.setPen(QColor(t->color.red, t->color.green, t->color.blue));
        const Qt::Alignment align = t->align == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRectF(t->at.x, t->at.y, t->at.width, t->at.height), static_cast<int>(align | kFlags),
                         toQt(t->text));
      } else {
        const auto& b = std::get<BoxItem>(item);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(b.at.x, b.at.y, b.at.width, b.at.height));
      }
    }
  }
  EXPECT_TRUE(viaPage == oneByOne);
}

}  // namespace
}  // namespace runtime::report
