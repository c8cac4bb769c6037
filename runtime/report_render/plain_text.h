#pragma once
// Report texts drawn without laying each one out: what QPainter::drawText(rect, AlignTop | TextSingleLine |
// TextDontClip | alignment, text) draws, for the texts whose characters map one to one to glyphs of the font.
//
// Laying out a text (itemizing, shaping, measuring) is most of what drawing it costs, and a report draws the
// same few fonts over and over. A PlainText keeps, per font, each Latin-1 character's glyph and advance, read
// once, and for each pair of neighbouring characters how far the font kerns them and whether shaping them
// together replaces a glyph (a ligature), asked of Qt once per pair. A text whose characters all have their own
// glyph and whose neighbours keep theirs is placed from those tables and drawn as one glyph run, at the same
// places as drawText puts it (baseline at the top plus the font's ascent, kerned as it kerns, aligned on the
// same width). Any other text (a character outside Latin-1, one the font lacks, a ligature, underlined text, a
// control character) is not drawn here: the caller draws it the usual way. The PDF keeps the characters of
// glyph runs, so its text still reads back.
//
// A PlainText belongs to one thread and must not outlive the QGuiApplication: keep one for the pages of one
// output (a PDF, a print job, an image).

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace runtime::report {

class PlainText {
 public:
  PlainText();
  ~PlainText();
  PlainText(const PlainText&) = delete;
  PlainText& operator=(const PlainText&) = delete;

  // Draws text in font and color as drawText would in at with alignment (Qt::AlignLeft, AlignRight or
  // AlignHCenter); false, with nothing drawn, when the text must take the usual way. The glyphs of texts drawn
  // one after another in the same font and color are held and go to the painter together as one glyph run,
  // in the same order and at the same places (a PDF then sets the font and colour once for them): call flush
  // before anything else is drawn and before the page ends, or they are not drawn.
  bool draw(QPainter& painter, const QFont& font, const QColor& color, const QRectF& at, Qt::Alignment alignment,
            const QString& text);
  // Draws the glyphs held, with the painter's pen set to their color.
  void flush(QPainter& painter);

  // The width drawText gives text in font; nullopt when the text must take the usual way.
  std::optional<qreal> width(const QPainter& painter, const QFont& font, const QString& text);

  // The characters of text's longest beginning that drawText draws within room (its width as boundingRect
  // measures it, trailing blanks included); nullopt when the text must take the usual way.
  std::optional<qsizetype> fitting(const QPainter& painter, const QFont& font, const QString& text, qreal room);

  // How many texts were drawn as glyph runs and how many were refused, since the object was made.
  std::int64_t drawn() const { return drawn_; }
  std::int64_t refused() const { return refused_; }

 private:
  struct Face;
  // The font's tables, made on first use; null when the font is not one this can place (underlined, say).
  Face* faceOf(const QPainter& painter, const QFont& font);
  // The glyphs of text and its width; false when the text must take the usual way.
  bool place(const QPainter& painter, Face& face, const QFont& font, const QString& text);

  std::unordered_map<QString, std::unique_ptr<Face>> faces_;
  QFont lastFont_;  // the font of the last text and its face, which the next text most often shares
  Face* lastFace_ = nullptr;
  std::vector<quint32> glyphs_;
  std::vector<qreal> xs_;  // by character of the text placed: where its glyph starts
  // The glyphs drawn and not yet flushed: their face, color and places on the page.
  Face* heldFace_ = nullptr;
  QColor heldColor_;
  QList<quint32> heldGlyphs_;
  QList<QPointF> heldPositions_;
  qreal width_ = 0;
  std::int64_t drawn_ = 0;
  std::int64_t refused_ = 0;
};

}  // namespace runtime::report
