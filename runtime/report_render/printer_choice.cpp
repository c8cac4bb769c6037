/*
 * Decides where a report's pages go and hands them there. printerFor tries the chosen printer by
 * name, then the system default, then the first printer the system lists. sendToPrinter prints
 * through the printer found; with none, it names a PDF with freePdfName, which is built on
 * pdfNameOf, and passes the pages to writePdf.
 */
#include "runtime/report_render/printer_choice.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "runtime/report_render/page_output.h"
#include "runtime/values/text.h"

namespace runtime::report {
namespace {

std::optional<QPrinterInfo> printerFor(std::string_view chosen) {
  if (!chosen.empty()) {
    const QPrinterInfo named =
        QPrinterInfo::printerInfo(QString::fromUtf8(chosen.data(), static_cast<int>(chosen.size())));
    if (!named.isNull()) return named;
  }
  const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
  if (!fallback.isNull()) return fallback;
  // A system can list printers and have no default; the first one listed is taken before falling
  // back to a PDF.
  const QList<QPrinterInfo> any = QPrinterInfo::availablePrinters();
  if (!any.isEmpty()) return any.front();
  return std::nullopt;
}

}  // namespace

std::string pdfNameOf(std::string_view title) {
  std::string name = toUtf8(clip(title));
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        static_cast<unsigned char>(c) < 0x20) {
      c = '_';
    }
  }
  // A leading '.' would make the file hidden, so "Reporte" is put in front: ".x" becomes
  // "Reporte.x", and an empty name becomes "Reporte".
  return name.empty() || name.front() == '.' ? "Reporte" + name : name;
}

std::filesystem::path freePdfName(const std::filesystem::path& folder, std::string_view title) {
  const std::string base = pdfNameOf(title);
  std::filesystem::path candidate = folder / (base + ".pdf");
  // Numbering starts at 2, so the sequence is "Listado.pdf", "Listado (2).pdf", "Listado (3).pdf"
  // and so on until a name is free.
  for (int n = 2; std::filesystem::exists(candidate); ++n) {
    candidate = folder / (base + " (" + std::to_string(n) + ").pdf");
  }
  return candidate;
}

PrintOutcome sendToPrinter(const std::vector<std::filesystem::path>& pageFiles, std::string_view title,
                           std::string_view chosenPrinter, const std::filesystem::path& pdfFolder) {
  if (pageFiles.empty()) return {};
  if (const std::optional<QPrinterInfo> info = printerFor(chosenPrinter)) {
    QPrinter printer(*info, QPrinter::HighResolution);
    printPages(pageFiles, title, printer);
    return {info->printerName().toStdString(), {}};
  }
  const std::filesystem::path pdf = freePdfName(pdfFolder, title);
  writePdf(pageFiles, title, pdf);
  return {{}, pdf};
}

}  // namespace runtime::report
