/*
 * Converts pages to and from page-file bytes and reads and writes those files. Writing visits each
 * item with PayloadWriter into a buffer of its own, so the payload's length can be written ahead
 * of it. Reading checks the header, then gives each item a ByteReader over its payload alone, so
 * an item reader can neither run into the next item nor leave bytes unread. Decoding raises
 * DamagedBytes internally; the public functions turn it into a ReportError with a Spanish message.
 */
#include "runtime/report/page_file.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/report/byte_codec.h"
#include "runtime/report/report_error.h"
#include "runtime/report/whole_file.h"
#include "runtime/values/text.h"

namespace runtime::report {
namespace {

constexpr std::string_view kMagic = "VRPG";
constexpr std::uint16_t kVersion = 1;

// These are the kind bytes written before each payload; getItem maps them back to item types.
enum Kind : std::uint8_t { kText = 1, kBox = 2, kLine = 3, kImage = 4, kBarCode = 5 };
// The style byte of a text: its font's styles and whether it is cut to its width.
enum FontFlag : std::uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kCut = 8 };
constexpr std::uint8_t kCode39 = 1;

// ---- writing

void putRect(ByteWriter& w, const Rect& r) {
  // The fields go in x, y, width, height order, and getRect reads them back in that same order.
  w.i32(r.x);
  w.i32(r.y);
  w.i32(r.width);
  w.i32(r.height);
}

void putColor(ByteWriter& w, const Color& c) {
  w.u8(c.red);
  w.u8(c.green);
  w.u8(c.blue);
}

struct PayloadWriter {
  ByteWriter& w;

  // Each operator writes one payload in the order its get function reads it, and returns the
  // item's kind byte.
  std::uint8_t operator()(const TextRun& t) const {
    putRect(w, t.at);
    w.u8(static_cast<std::uint8_t>(t.align));
    // The font styles and the cut flag share one byte as FontFlag bits; getText refuses any other
    // bit.
    w.u8(static_cast<std::uint8_t>((t.font.bold ? kBold : 0) | (t.font.italic ? kItalic : 0) |
                                   (t.font.underline ? kUnderline : 0) | (t.cut ? kCut : 0)));
    // The size is checked before the u16 cast, so 0 or anything above 65535 raises instead of
    // wrapping.
    if (t.font.points < 1 || t.font.points > 0xFFFF) {
      throw ReportError(std::string("Un texto de la página tiene un tamaño de letra imposible: "_cp)
                            .append(std::to_string(t.font.points)));
    }
    w.u16(static_cast<std::uint16_t>(t.font.points));
    putColor(w, t.color);
    // The family takes a 2-byte length and the text a 4-byte one, matching the sized(true) and
    // sized(false) reads in getText.
    w.sized(t.font.family, true);
    w.sized(t.text, false);
    return kText;
  }
  std::uint8_t operator()(const BoxItem& b) const {
    putRect(w, b.at);
    w.i32(b.penWidth);
    putColor(w, b.pen);
    w.u8(b.filled ? 1 : 0);
    putColor(w, b.fill);
    w.i32(b.cornerRadius);
    return kBox;
  }
  std::uint8_t operator()(const LineItem& l) const {
    w.i32(l.from.x);
    w.i32(l.from.y);
    w.i32(l.to.x);
    w.i32(l.to.y);
    w.i32(l.penWidth);
    putColor(w, l.pen);
    return kLine;
  }
  std::uint8_t operator()(const ImageItem& i) const {
    putRect(w, i.at);
    w.sized(i.data, false);
    return kImage;
  }
  std::uint8_t operator()(const BarCodeItem& b) const {
    putRect(w, b.at);
    w.u8(kCode39);
    w.sized(b.text, false);
    return kBarCode;
  }
};

// ---- reading

Rect getRect(ByteReader& r) {
  Rect rect;
  rect.x = r.i32();
  rect.y = r.i32();
  rect.width = r.i32();
  rect.height = r.i32();
  return rect;
}

Color getColor(ByteReader& r) {
  Color c;
  c.red = r.u8();
  c.green = r.u8();
  c.blue = r.u8();
  return c;
}

bool getFlag(ByteReader& r) {
  const std::uint8_t value = r.u8();
  // Only 0 and 1 are accepted, so a byte such as 2 counts as damage, not as true.
  if (value > 1) throw DamagedBytes("tiene una marca que no es 0 ni 1"_cp);
  return value == 1;
}

TextRun getText(ByteReader& r) {
  TextRun t;
  t.at = getRect(r);
  const std::uint8_t align = r.u8();
  // A byte above Right's value is refused before it reaches the cast.
  if (align > static_cast<std::uint8_t>(Align::Right)) throw DamagedBytes("tiene una alineación desconocida"_cp);
  t.align = static_cast<Align>(align);
  const std::uint8_t flags = r.u8();
  if (flags & ~(kBold | kItalic | kUnderline | kCut)) throw DamagedBytes("tiene un estilo de letra desconocido"_cp);
  t.cut = flags & kCut;
  t.font.bold = flags & kBold;
  t.font.italic = flags & kItalic;
  t.font.underline = flags & kUnderline;
  t.font.points = r.u16();
  // A stored size of 0 is refused, in line with the writer's rule of at least 1 point.
  if (t.font.points == 0) throw DamagedBytes("tiene un tamaño de letra 0"_cp);
  t.color = getColor(r);
  t.font.family = r.sized(true);
  t.text = r.sized(false);
  return t;
}

BoxItem getBox(ByteReader& r) {
  BoxItem b;
  b.at = getRect(r);
  b.penWidth = r.i32();
  b.pen = getColor(r);
  b.filled = getFlag(r);
  b.fill = getColor(r);
  b.cornerRadius = r.i32();
  return b;
}

LineItem getLine(ByteReader& r) {
  LineItem l;
  l.from.x = r.i32();
  l.from.y = r.i32();
  l.to.x = r.i32();
  l.to.y = r.i32();
  l.penWidth = r.i32();
  l.pen = getColor(r);
  return l;
}

ImageItem getImage(ByteReader& r) {
  ImageItem i;
  i.at = getRect(r);
  i.data = r.sized(false);
  return i;
}

BarCodeItem getBarCode(ByteReader& r) {
  BarCodeItem b;
  b.at = getRect(r);
  if (r.u8() != kCode39) throw DamagedBytes("tiene un código de barras de un tipo desconocido"_cp);
  b.text = r.sized(false);
  return b;
}

PageItem getItem(std::uint8_t kind, ByteReader& payload) {
  switch (kind) {
    case kText: return getText(payload);
    case kBox: return getBox(payload);
    case kLine: return getLine(payload);
    case kImage: return getImage(payload);
    case kBarCode: return getBarCode(payload);
    default: throw DamagedBytes("tiene un elemento de tipo desconocido"_cp);
  }
}

Page decodeOrThrowDamaged(std::string_view bytes) {
  ByteReader r(bytes);
  // take raises when fewer than 4 bytes remain, so a short input fails right here.
  if (r.take(kMagic.size()) != kMagic) throw DamagedBytes("no es una página de reporte"_cp);
  if (r.u16() != kVersion) throw DamagedBytes("es de una versión desconocida"_cp);
  if (r.u16() != 0) throw DamagedBytes("tiene datos reservados distintos de 0"_cp);
  Page page;
  page.size.width = r.i32();
  page.size.height = r.i32();
  const std::uint32_t count = r.u32();
  // Every item takes at least its 5-byte heading, so a count beyond that is damage, not a reason to reserve.
  if (count > r.remaining() / 5) throw DamagedBytes("anuncia más elementos de los que contiene"_cp);
  // With 12 bytes left after the header, a count of 3 is refused and a count of 2 passes, so the
  // reservation is bounded by the input.
  page.items.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t kind = r.u8();
    // The payload is sliced off first; take raises if the stated length runs past the end.
    ByteReader payload(r.take(r.u32()));
    page.items.push_back(getItem(kind, payload));
    // The item reader must consume its whole payload; bytes beyond what its kind reads are
    // refused.
    if (!payload.atEnd()) throw DamagedBytes("tiene un elemento más largo de lo que corresponde"_cp);
  }
  // Bytes after the last item are damage as well.
  if (!r.atEnd()) throw DamagedBytes("tiene datos de más al final"_cp);
  return page;
}

std::string damagedText(std::string_view file, const DamagedBytes& damage) {
  std::string text("La página del reporte"_cp);
  // decodePage passes an empty name, which leaves the file name out of the message.
  if (!file.empty()) text.append(" ").append(file);
  return text.append(" está dañada: "_cp).append(damage.what()).append(".");
}

}  // namespace

std::string encodePage(const Page& page) {
  ByteWriter w;
  w.raw(kMagic);
  w.u16(kVersion);
  w.u16(0);
  w.i32(page.size.width);
  w.i32(page.size.height);
  w.u32(static_cast<std::uint32_t>(page.items.size()));
  for (const PageItem& item : page.items) {
    ByteWriter payload;
    // The payload goes to its own writer first, because its length has to be written before it.
    const std::uint8_t kind = std::visit(PayloadWriter{payload}, item);
    w.u8(kind);
    w.sized(payload.bytes(), false);
  }
  // Moves the writer's string out instead of copying it.
  return std::move(w.bytes());
}

Page decodePage(std::string_view bytes) {
  try {
    return decodeOrThrowDamaged(bytes);
  } catch (const DamagedBytes& damage) {
    throw ReportError(damagedText("", damage));
  }
}

void writePageFile(const std::filesystem::path& file, const Page& page) {
  const std::string bytes = encodePage(page);
  // trunc replaces any existing file in full.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so a failure of that last write shows in the state checked next.
  out.close();
  if (!out) {
    throw fileError("No se pudo escribir la página del reporte"_cp, file);
  }
}

Page readPageFile(const std::filesystem::path& file) {
  // readWholeFile gives nullopt when the file cannot be read.
  const std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) throw fileError("No se pudo leer la página del reporte"_cp, file);
  try {
    return decodeOrThrowDamaged(*bytes);
  } catch (const DamagedBytes& damage) {
    // The path's string goes through fromUtf8 before it joins the Spanish message.
    throw ReportError(damagedText(fromUtf8(file.string()), damage));
  }
}

}  // namespace runtime::report
