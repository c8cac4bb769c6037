// "&Guardar como PDF...": the pages chosen for printing written to a PDF file the user names. The name offered
// is the report's title, in the folder of the last PDF saved (else the documents folder), never the data folder.

#include <filesystem>
#include <string>
#include <vector>

#include "report_preview/pdf_folder.h"
#include "report_preview/print_preview_class.h"
#include "runtime/files/data_folder.h"
#include "runtime/report/report_error.h"
#include "runtime/report_render/page_output.h"
#include "runtime/report_render/printer_choice.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace reports {

using namespace runtime;
using runtime::operator""_cp;

void PrintPreviewClass::saveAsPdf() {
  std::vector<std::filesystem::path> chosen;
  for (std::int32_t page = 1; page <= pageCount(); ++page) {
    if (InPageList(page)) chosen.push_back(ImageQueue->files()[static_cast<std::size_t>(page) - 1]);
  }
  if (chosen.empty()) {
    message("No hay páginas para guardar: la selección de páginas a imprimir está vacía."_cp, "Guardar como PDF",
            Icon::Exclamation);
    return;
  }
  const std::string name = clip(Title).empty() ? std::string("Reporte") : std::string(clip(Title));
  const auto file = saveFileDialog(
      {"Guardar como PDF", offeredPdfFolder(INIMgr) / (report::pdfNameOf(name) + ".pdf"), "Documentos PDF", "pdf"});
  if (!file) return;
  // A PDF written over the store, its log or the settings would destroy them.
  if (isDataFolderFile(*file)) {
    message(std::string("No se guarda el PDF en ") + fromUtf8(file->string()) +
                std::string(": es un archivo de la carpeta de datos."),
            "Guardar como PDF", Icon::Exclamation);
    return;
  }
  try {
    report::writePdf(chosen, name, *file);
    rememberPdfFolder(INIMgr, *file);
  } catch (const report::ReportError& error) {
    message(error.what(), "Guardar como PDF", Icon::Exclamation);
  }
}

}  // namespace reports
