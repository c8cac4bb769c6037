#pragma once
// Sends a report's pages to paper: to the printer the user chose in the program's printer set-up, or the
// system's default printer when none was chosen or the chosen one is gone. Where the system has no printer
// at all, the pages are written to a new PDF in the folder the caller gives (the one the preview offers for
// PDFs, never the data folder) instead, and the caller tells the user where.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::report {

struct PrintOutcome {
  std::string printer;        // the printer used (UTF-8), empty when the pages went to a PDF
  std::filesystem::path pdf;  // the PDF written instead, empty when printed
};

// Without any printer, the pages go to a new PDF in pdfFolder (the folder the preview offers for PDFs, never
// the data folder). ReportError (Spanish) when neither printing nor writing the PDF succeeds. No pages:
// nothing is done and both fields stay empty.
PrintOutcome sendToPrinter(const std::vector<std::filesystem::path>& pageFiles, std::string_view title,
                           std::string_view chosenPrinter, const std::filesystem::path& pdfFolder);

// The name (UTF-8, without ".pdf") of a PDF file of a report titled title (Windows-1252): the title without
// its trailing blanks, with '_' for the characters that file names cannot hold ("/", ":", "*"...); a name
// that would be empty or hidden starts with "Reporte".
std::string pdfNameOf(std::string_view title);

// A PDF name in folder for a report titled title (Windows-1252) that no file has yet: "Listado Report.pdf",
// then "Listado Report (2).pdf"... Characters that file names cannot hold become '_'.
std::filesystem::path freePdfName(const std::filesystem::path& folder, std::string_view title);

}  // namespace runtime::report
