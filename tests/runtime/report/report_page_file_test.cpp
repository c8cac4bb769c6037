/*
 * Checks the binary page format. encodePage and decodePage turn a Page into bytes and back, and
 * writePageFile and readPageFile do the same through a file. A 20-byte header holds a tag, a
 * version, reserved bytes, the page size and the item count. Each item follows as a kind byte, a
 * 4-byte length and its payload. Decoding refuses damage with a ReportError naming the reason, and
 * file errors name the path.
 */
#include "runtime/report/page_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/report/report_error.h"
#include "runtime/values/text.h"
#include "tests/support/scratch_folder.h"

namespace runtime::report {
namespace {

using ::testing::HasSubstr;

// Every kind of item, with the values most likely to be mangled: negative and extreme coordinates, every
// style flag, Windows-1252 bytes above 0x7F, NUL bytes inside texts and image data, empty strings.
Page everyKindOfItem() {
  Page page;
  page.size = kA4;
  Font font{"Arial", 12, true, false, true};
  page.items.push_back(TextRun{{-250, 0, 3000, 200}, Align::Right, font, {10, 20, 30}, "Depósito Nº 1"_cp.data()});
  page.items.push_back(TextRun{{1, 2, 3, 4},
                               Align::Center,
                               Font{"Verdana", 8, false, true, false},
                               kBlack,
                               std::string("\x80\xFF\0z", 4),
                               true});
  page.items.push_back(TextRun{{0, 0, 0, 0}, Align::Left, Font{"", 65535, false, false, false}, kWhite, ""});
  page.items.push_back(BoxItem{{100, 200, 300, 400}, 0, {1, 2, 3}, true, {200, 200, 200}, 50});
  // The lowest and highest 32-bit values must survive the round trip unchanged.
  page.items.push_back(BoxItem{{-2147483647 - 1, 2147483647, 0, -1}, 25, kBlack, false, kWhite, 0});
  page.items.push_back(LineItem{{0, 5000}, {8268, 5000}, 15, {0, 0, 255}});
  // The explicit lengths keep the NUL bytes inside the image data.
  page.items.push_back(ImageItem{{10, 10, 500, 500}, std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)});
  page.items.push_back(ImageItem{{10, 10, 500, 500}, ""});
  page.items.push_back(BarCodeItem{{500, 9000, 6000, 900}, "*0012312012345678603127*"});
  page.items.push_back(BarCodeItem{{500, 9000, 6000, 900}, ""});
  return page;
}

TEST(PageFile, ReadsBackExactlyWhatWasWritten) {
  testing_support::ScratchFolder scratch;
  const Page page = everyKindOfItem();
  // "Depósito" was taken through .data() of a Windows-1252 literal: check it is the text meant.
  ASSERT_EQ(std::get<TextRun>(page.items[0]).text, std::string("Depósito Nº 1"_cp));
  const std::filesystem::path file = scratch.path() / "pagina.vrpg";
  writePageFile(file, page);
  // A written and reread page must compare equal item by item, and an empty page must also survive
  // encoding.
  EXPECT_EQ(readPageFile(file), page);
  EXPECT_EQ(decodePage(encodePage(Page{})), Page{});
}

TEST(PageFile, StartsWithTheDocumentedHeader) {
  // A width of 0x01020304 appears as bytes 04 03 02 01 at offset 8, so integers are little-endian.
  // The height 7 and an item count of 1 follow it.
  const std::string bytes = encodePage(Page{{0x01020304, 7}, {LineItem{}}});
  ASSERT_GE(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(0, 20),
            std::string("VRPG\x01\x00\x00\x00\x04\x03\x02\x01\x07\x00\x00\x00\x01\x00\x00\x00", 20));
  EXPECT_EQ(bytes[20], 3) << "a line";
  EXPECT_EQ(bytes.substr(21, 4), std::string("\x17\x00\x00\x00", 4)) << "4 coordinates, pen width and colour: 23 bytes";
}

TEST(PageFile, RefusesEveryTruncationAsDamaged) {
  const std::string bytes = encodePage(everyKindOfItem());
  // Every prefix, down to zero bytes, must be refused rather than read as a shorter page.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    try {
      decodePage(std::string_view(bytes).substr(0, length));
      ADD_FAILURE() << "a page cut at " << length << " bytes was accepted";
    } catch (const ReportError& error) {
      ASSERT_THAT(error.what(), HasSubstr("dañada"_cp)) << length;
    }
  }
}

TEST(PageFile, RefusesDamagedContentWithItsReason) {
  const std::string good = encodePage(Page{
      kA4, {TextRun{{0, 0, 10, 10}, Align::Left, Font{}, kBlack, "x"}, BoxItem{}, BarCodeItem{{0, 0, 1, 1}, "1"}}});
  // Byte offsets: header 0-19; text item kind at 20, length at 21, payload from 25 (rect 25-40, align 41,
  // flags 42, size 43-44); then the box and the bar code.
  const std::size_t textSize = 5 + 16 + 1 + 1 + 2 + 3 + 2 + 5 + 4 + 1;
  // textSize counts the whole text item, kind and length included, so boxAt and codeAt land on the
  // box and bar code items.
  const std::size_t boxAt = 20 + textSize;
  const std::size_t codeAt = boxAt + 5 + 16 + 4 + 3 + 1 + 3 + 4;
  // Returns a copy of the good bytes with one byte replaced.
  auto changed = [&](std::size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Byte 21 is the text item's length: raising or lowering it by one must each be caught with its
  // own reason, and one byte added after the last item is refused too.
  const std::pair<std::string, std::string> cases[] = {
      {changed(0, 'X'), "no es una página de reporte"_cp.data()},
      {changed(4, 2), "versión desconocida"_cp.data()},
      {changed(6, 1), "reservados"},
      {changed(16, 100), "más elementos"_cp.data()},
      {changed(20, 9), "tipo desconocido"},
      {changed(41, 3), "alineación"_cp.data()},
      {changed(42, 16), "estilo de letra"},
      {changed(43, 0), "tamaño de letra 0"_cp.data()},
      {changed(boxAt + 5 + 16 + 4 + 3, 2), "marca"},
      {changed(codeAt + 5 + 16, 2), "código de barras"_cp.data()},
      {changed(21, static_cast<char>(good[21] + 1)), "más largo de lo que corresponde"_cp.data()},
      {changed(21, static_cast<char>(good[21] - 1)), "termina antes de tiempo"},
      {good + '\0', "de más al final"_cp.data()},
  };
  EXPECT_NO_THROW(decodePage(good));
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    try {
      decodePage(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const ReportError& error) {
      EXPECT_THAT(error.what(), HasSubstr(reason));
    }
  }
}

TEST(PageFile, NamesTheFileItCannotWriteOrRead) {
  testing_support::ScratchFolder scratch;
  // The folder no-existe is never made, so both writing and reading must fail, and the write error
  // must name the path.
  const std::filesystem::path missing = scratch.path() / "no-existe" / "pagina.vrpg";
  EXPECT_THROW(
      {
        try {
          writePageFile(missing, Page{});
        } catch (const ReportError& error) {
          EXPECT_THAT(error.what(), HasSubstr("No se pudo escribir"));
          EXPECT_THAT(error.what(), HasSubstr(missing.string()));
          // Rethrown so that EXPECT_THROW also sees the ReportError after the message checks.
          throw;
        }
      },
      ReportError);
  EXPECT_THROW(
      {
        try {
          readPageFile(missing);
        } catch (const ReportError& error) {
          EXPECT_THAT(error.what(), HasSubstr("No se pudo leer"));
          throw;
        }
      },
      ReportError);
  const std::filesystem::path damaged = scratch.path() / "rota.vrpg";
  // A file holding only the tag is damaged, and the message must name that file.
  std::ofstream(damaged, std::ios::binary) << "VRPG";
  try {
    readPageFile(damaged);
    ADD_FAILURE() << "a damaged file was read";
  } catch (const ReportError& error) {
    EXPECT_THAT(error.what(), HasSubstr(damaged.string() + " está dañada"_cp.data()));
  }
}

}  // namespace
}  // namespace runtime::report
