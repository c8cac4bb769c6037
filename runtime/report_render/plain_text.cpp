#include "runtime/report_render/plain_text.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <cmath>

namespace runtime::report {
namespace {

constexpr int kCharacters = 256;  // Latin-1
constexpr qreal kSamePlace = 1e-6;

enum class Pair : std::uint8_t { Unknown, Plain, Shaped };

// The one line of text as drawText lays it out in font on the painter's device, and its glyph runs.
struct Laid {
  QList<QGlyphRun> runs;
  qreal ascent = 0;
  qreal width = 0;
};

Laid layOut(const QPainter& painter, const QFont& font, const QString& text) {
  QTextLayout layout(text, font, painter.device());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e9);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  return {layout.glyphRuns(), line.ascent(), line.horizontalAdvance()};
}

}  // namespace

struct PlainText::Face {
  QRawFont raw;
  qreal ascent = 0;
  std::array<quint32, kCharacters> glyph{};
  std::array<qreal, kCharacters> advance{};
  std::array<bool, kCharacters> own{};    // the character is one glyph of the font's own, placed at 0
  std::array<bool, kCharacters> known{};  // glyph, advance and own are read
  // By first character, made when a text first has it before another: what each second one does beside it.
  struct Pairs {
    std::array<Pair, kCharacters> kind{};
    std::array<float, kCharacters> kern{};  // kerning is in 64ths of a unit: a float holds it exactly
  };
  std::array<std::unique_ptr<Pairs>, kCharacters> pairs;

  bool character(const QPainter& painter, const QFont& font, char16_t c) {
    if (!known[c]) {
      known[c] = true;
      const Laid laid = layOut(painter, font, QString(QChar(c)));
      own[c] = laid.runs.size() == 1 && laid.runs[0].glyphIndexes().size() == 1 &&
               laid.runs[0].glyphIndexes()[0] != 0 && laid.runs[0].rawFont() == raw &&
               std::abs(laid.runs[0].positions()[0].x()) < kSamePlace &&
               std::abs(laid.runs[0].positions()[0].y() - ascent) < kSamePlace;
      if (own[c]) {
        glyph[c] = laid.runs[0].glyphIndexes()[0];
        advance[c] = laid.width;
      }
    }
    return own[c];
  }

  // The two characters keep their own glyphs when shaped together; kern (added to the first one's advance) is
  // how much closer or farther apart the font sets them.
  bool plainPair(const QPainter& painter, const QFont& font, char16_t a, char16_t b, qreal& kern) {
    std::unique_ptr<Pairs>& row = pairs[a];
    if (!row) row = std::make_unique<Pairs>();
    Pair& pair = row->kind[b];
    if (pair == Pair::Unknown) {
      const QChar both[] = {QChar(a), QChar(b)};
      const Laid laid = layOut(painter, font, QString(both, 2));
      const bool plain = laid.runs.size() == 1 && laid.runs[0].rawFont() == raw &&
                         laid.runs[0].glyphIndexes() == QList<quint32>{glyph[a], glyph[b]} &&
                         std::abs(laid.runs[0].positions()[1].y() - ascent) < kSamePlace;
      pair = plain ? Pair::Plain : Pair::Shaped;
      if (plain) {
        row->kern[b] = static_cast<float>(laid.runs[0].positions()[1].x() - advance[a]);
        // The pair is as wide as the two advances and the kerning: nothing else moved.
        if (std::abs(laid.width - advance[a] - row->kern[b] - advance[b]) >= kSamePlace) pair = Pair::Shaped;
      }
    }
    kern = row->kern[b];
    return pair == Pair::Plain;
  }
};

PlainText::PlainText() = default;
PlainText::~PlainText() = default;

PlainText::Face* PlainText::faceOf(const QPainter& painter, const QFont& font) {
  if (lastFace_ && font == lastFont_) return lastFace_;
  const QString key = font.key();
  auto found = faces_.find(key);
  if (found != faces_.end()) {
    lastFont_ = font;
    lastFace_ = found->second.get();
    return lastFace_;
  }
  std::unique_ptr<Face> face;
  if (!font.underline() && !font.strikeOut() && !font.overline()) {
    // The font drawText takes for plain text: the one its layout of a letter is drawn in.
    const Laid laid = layOut(painter, font, QStringLiteral("a"));
    if (laid.runs.size() == 1) {
      face = std::make_unique<Face>();
      face->raw = laid.runs[0].rawFont();
      face->ascent = laid.ascent;
    }
  }
  Face* made = faces_.emplace(key, std::move(face)).first->second.get();
  lastFont_ = font;
  lastFace_ = made;
  return made;
}

bool PlainText::place(const QPainter& painter, Face& face, const QFont& font, const QString& text) {
  glyphs_.clear();
  xs_.clear();
  qreal x = 0;
  char16_t previous = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= kCharacters || c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if (!face.character(painter, font, c)) return false;
    qreal kern = 0;
    if (i > 0 && !face.plainPair(painter, font, previous, c, kern)) return false;
    x += kern;
    glyphs_.push_back(face.glyph[c]);
    xs_.push_back(x);
    x += face.advance[c];
    previous = c;
  }
  width_ = x;
  return true;
}

std::optional<qreal> PlainText::width(const QPainter& painter, const QFont& font, const QString& text) {
  Face* face = faceOf(painter, font);
  if (!face || !place(painter, *face, font, text)) return std::nullopt;
  return width_;
}

std::optional<qsizetype> PlainText::fitting(const QPainter& painter, const QFont& font, const QString& text,
                                            qreal room) {
  Face* face = faceOf(painter, font);
  if (!face || !place(painter, *face, font, text)) return std::nullopt;
  qsizetype fits = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The beginning up to this character is as wide as the advances up to its own, blanks included.
    if (xs_[static_cast<std::size_t>(i)] + face->advance[text[i].unicode()] > room) break;
    fits = i + 1;
  }
  return fits;
}

bool PlainText::draw(QPainter& painter, const QFont& font, const QColor& color, const QRectF& at,
                     Qt::Alignment alignment, const QString& text) {
  Face* face = faceOf(painter, font);
  if (!face || !place(painter, *face, font, text)) {
    ++refused_;
    return false;
  }
  ++drawn_;
  qreal x = at.x();
  if (alignment & Qt::AlignRight) {
    x = at.x() + at.width() - width_;
  } else if (alignment & Qt::AlignHCenter) {
    x = at.x() + (at.width() - width_) / 2;
  }
  std::size_t first = 0;  // leading blanks draw nothing
  while (first < glyphs_.size() && text[static_cast<qsizetype>(first)] == u' ') ++first;
  if (first == glyphs_.size()) return true;
  if (face != heldFace_ || color != heldColor_) {
    flush(painter);
    heldFace_ = face;
    heldColor_ = color;
  }
  const qreal baseline = at.y() + face->ascent;
  for (std::size_t i = first; i < glyphs_.size(); ++i) {
    heldGlyphs_.append(glyphs_[i]);
    heldPositions_.append(QPointF(x + xs_[i], baseline));
  }
  return true;
}

void PlainText::flush(QPainter& painter) {
  if (heldGlyphs_.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(heldFace_->raw);
  run.setGlyphIndexes(heldGlyphs_);
  run.setPositions(heldPositions_);
  painter.setPen(heldColor_);
  painter.drawGlyphRun(QPointF(0, 0), run);
  heldGlyphs_.clear();
  heldPositions_.clear();
}

}  // namespace runtime::report
