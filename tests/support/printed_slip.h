#pragma once
// A payment slip written to a PDF, read back the way the bank and a person read it: the page drawn at
// 300 dpi and its Code 39 bar codes read with zbarimg, its texts extracted with pdftotext. With
// VARNOBC_GOLDEN_OUTPUT set to a folder, the PDF and the image are copied there to be looked at.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command.h"

namespace testing_support {

inline void keepForALook(const std::filesystem::path& file) {
  if (const char* folder = std::getenv("VARNOBC_GOLDEN_OUTPUT")) {
    std::filesystem::copy_file(file, std::filesystem::path(folder) / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The bar codes read from the PDF's first page drawn at 300 dpi (a PNG beside the PDF), as printed: with
// their start and stop characters.
inline std::vector<std::string> slipBarCodes(const std::filesystem::path& pdf) {
  std::filesystem::path stem = pdf;
  stem.replace_extension();
  const std::filesystem::path image = stem.string() + ".png";
  runCommand("pdftoppm -r 300 -png -singlefile " + quoted(pdf) + " " + quoted(stem));
  keepForALook(image);
  std::vector<std::string> codes =
      linesOf(runCommand("zbarimg --raw -q -Sdisable -Scode39.enable " + quoted(image) + " 2>/dev/null").out);
  for (std::string& code : codes) code = "*" + code + "*";
  return codes;
}

// The PDF's texts in UTF-8, laid out as on the page.
inline std::string slipText(const std::filesystem::path& pdf) {
  keepForALook(pdf);
  return runCommand("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -").out;
}

// How many times what occurs in text.
inline std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

}  // namespace testing_support
