#pragma once
// Where the pages of a report go when it is printed: the printer (the one chosen in the printer set-up, else
// the system's default; where there is none, a PDF in the folder the preview offers for PDFs, never the data
// folder, and the user is told where), or a PDF file named on the command line (--pdf FILE). Failures reach the
// caller as ReportError (Spanish).

#include <filesystem>
#include <string_view>
#include <vector>

namespace reports {

class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  // pageFiles in order; title (Windows-1252) is the print job's name.
  virtual void Print(const std::vector<std::filesystem::path>& pageFiles, std::string_view title) = 0;
};

class SystemPrinter : public ReportPrinter {
 public:
  void Print(const std::vector<std::filesystem::path>& pageFiles, std::string_view title) override;
};

class PdfFilePrinter : public ReportPrinter {
 public:
  explicit PdfFilePrinter(std::filesystem::path file) : file_(std::move(file)) {}
  void Print(const std::vector<std::filesystem::path>& pageFiles, std::string_view title) override;

 private:
  std::filesystem::path file_;
};

}  // namespace reports
