/*
 * Sends a report's page files to one of two outputs. SystemPrinter prints on the chosen printer
 * and, when the runtime writes a PDF instead, tells the user where it went. PdfFilePrinter writes
 * every page to its one file.
 */
#include "reports/report_printer.h"

#include <string>

#include "report_preview/pdf_folder.h"
#include "runtime/report_render/page_output.h"
#include "runtime/report_render/printer_choice.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"
#include "util/ini_mgr.h"
#include "util/program_settings.h"

namespace reports {

using runtime::operator""_cp;

void SystemPrinter::Print(const std::vector<std::filesystem::path>& pageFiles, std::string_view title) {
  // An empty outcome.pdf means the pages went to a printer. Otherwise the message names the PDF's
  // path, converted from UTF-8.
  const runtime::report::PrintOutcome outcome =
      runtime::report::sendToPrinter(pageFiles, title, util::chosenPrinter(), offeredPdfFolder(&INIMgr));
  if (outcome.pdf.empty()) return;
  runtime::message(std::string("No hay ninguna impresora en este equipo. El reporte se guardó en|"_cp)
                       .append(runtime::fromUtf8(outcome.pdf.string())),
                   "Imprimir"_cp, Icon::Information);
}

void PdfFilePrinter::Print(const std::vector<std::filesystem::path>& pageFiles, std::string_view title) {
  runtime::report::writePdf(pageFiles, title, file_);
}

}  // namespace reports
