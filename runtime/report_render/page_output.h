#pragma once
// Report pages out of the program: a PNG image of one page, a PDF file of page files, and a printer. Each
// draws through drawPage (runtime/report_render/page_painter.h). A QGuiApplication must exist. Failures
// raise ReportError with a Spanish text naming the file or printer.
//
// A PDF (1200 dpi, titled with the job title) is written beside its name and put in its place only when
// complete and synced (runtime/files/replaced_file.h): whatever fails (a missing folder, a full disk, no
// permission), a previous file of that name is left as it was and no PDF cut short is left behind.

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/report/page.h"

class QPrinter;

namespace runtime::report {

// The page on white at dpi dots per inch.
QImage renderImage(const Page& page, int dpi);
void writePng(const Page& page, int dpi, const std::filesystem::path& file);

// The pages of the page files, in order, as one PDF; title (Windows-1252) is the document's title. No pages is
// an error: a PDF cannot be empty, and a blank page would pass for the report.
void writePdf(const std::vector<std::filesystem::path>& pageFiles, std::string_view title,
              const std::filesystem::path& file);

// Prints the pages of the page files on printer, at the printer's resolution, each on a sheet of its size.
// No pages prints nothing.
void printPages(const std::vector<std::filesystem::path>& pageFiles, std::string_view title, QPrinter& printer);

}  // namespace runtime::report
