#pragma once
// Page files: one finished report page on disk, in the program's own vector format, so the preview and the
// printer draw exactly what the report printed. All integers are little-endian; texts are Windows-1252
// bytes with their length in front, no terminator.
//
// Header, 20 bytes:
//   offset size  content
//   0      4     magic "VRPG"
//   4      2     format version, 1
//   6      2     0 (reserved)
//   8      4     sheet width, report units (1/1000 inch), signed
//   12     4     sheet height, report units, signed
//   16     4     number of items, unsigned
// Then each item in drawing order: 1 byte kind, 4 bytes payload length (unsigned), the payload.
//
// Payloads (rect = x, y, width, height, 4 bytes signed each; colour = 1 byte each red, green, blue):
//   1 text      rect; 1 align (0 left, 1 centre, 2 right); 1 font flags (1 bold, 2 italic, 4 underline);
//               2 font size in points; colour; 2 family length + family; 4 text length + text
//   2 box       rect; 4 pen width (0 no border); pen colour; 1 filled (0/1); fill colour; 4 corner radius
//   3 line      4+4 from x, y; 4+4 to x, y; 4 pen width; pen colour
//   4 image     rect; 4 length + the bytes of an image file
//   5 bar code  rect; 1 symbology (1 = Code 39); 4 length + text (an empty text draws nothing)
//
// A file that does not follow this layout exactly (wrong magic or version, a length past the end, an
// unknown kind or value, bytes left over) is refused as damaged.

#include <filesystem>
#include <string>

#include "runtime/report/page.h"

namespace runtime::report {

std::string encodePage(const Page& page);
// ReportError (Spanish) when the bytes are not a page of this format.
Page decodePage(std::string_view bytes);

// ReportError (Spanish, with the file name) when the file cannot be written or read, or is damaged.
void writePageFile(const std::filesystem::path& file, const Page& page);
Page readPageFile(const std::filesystem::path& file);

}  // namespace runtime::report
