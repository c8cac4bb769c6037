#include "runtime/report_render/page_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

#include "runtime/report/page_file.h"
#include "runtime/report/report_error.h"
#include "runtime/report_render/page_painter.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/text.h"

namespace runtime::report {
namespace {

constexpr int kPdfResolution = 1200;


int pixels(Units units, int dpi) {
  return static_cast<int>(std::ceil(static_cast<double>(units) * dpi / kUnitsPerInch));
}

// Sheet of the page's size with no margins: page coordinates start at the paper's corner.
QPageLayout sheetOf(const Page& page) {
  const bool landscape = page.size.width > page.size.height;
  const Units shortSide = landscape ? page.size.height : page.size.width;
  const Units longSide = landscape ? page.size.width : page.size.height;
  const QPageSize size(QSizeF(shortSide / double(kUnitsPerInch), longSide / double(kUnitsPerInch)), QPageSize::Inch);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Paints every page on device, which painter has begun; each page after the first starts a new sheet.
// failure is the message when the device refuses a sheet.
void paintPages(QPagedPaintDevice& device, QPainter& painter, const std::vector<std::filesystem::path>& pageFiles,
                const ReportError& failure) {
  const double pixelsPerUnit = static_cast<double>(device.logicalDpiX()) / kUnitsPerInch;
  bool first = true;
  for (const std::filesystem::path& file : pageFiles) {
    const Page page = readPageFile(file);
    if (!first) {
      device.setPageLayout(sheetOf(page));
      if (!device.newPage()) throw failure;
    }
    first = false;
    drawPage(painter, page, pixelsPerUnit);
  }
}

// A painter begun on device after its first sheet is set up; failure when it cannot begin.
void beginOn(QPagedPaintDevice& device, QPainter& painter, const std::vector<std::filesystem::path>& pageFiles,
             const ReportError& failure) {
  if (!pageFiles.empty()) device.setPageLayout(sheetOf(readPageFile(pageFiles.front())));
  if (!painter.begin(&device)) throw failure;
}

}  // namespace

QImage renderImage(const Page& page, int dpi) {
  QImage image(pixels(page.size.width, dpi), pixels(page.size.height, dpi), QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QPainter painter(&image);
  drawPage(painter, page, static_cast<double>(dpi) / kUnitsPerInch);
  return image;
}

void writePng(const Page& page, int dpi, const std::filesystem::path& file) {
  if (!renderImage(page, dpi).save(qPath(file), "PNG")) {
    throw fileError("No se pudo guardar la imagen de la página en"_cp, file);
  }
}

void writePdf(const std::vector<std::filesystem::path>& pageFiles, std::string_view title,
              const std::filesystem::path& file) {
  if (pageFiles.empty()) throw fileError("El reporte no tiene páginas para el archivo PDF"_cp, file);
  const ReportError failure = fileError("No se pudo escribir el archivo PDF", file);
  QPdfWriter pdf(qPath(file));
  pdf.setResolution(kPdfResolution);
  pdf.setTitle(qText(title));
  pdf.setCreator(QStringLiteral("VARNOBC"));
  QPainter painter;
  try {
    beginOn(pdf, painter, pageFiles, failure);
    paintPages(pdf, painter, pageFiles, failure);
    if (!painter.end()) throw failure;
  } catch (...) {
    // A PDF cut short would look like the report; the error says what happened instead.
    if (painter.isActive()) painter.end();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw;
  }
}

void printPages(const std::vector<std::filesystem::path>& pageFiles, std::string_view title, QPrinter& printer) {
  if (pageFiles.empty()) return;  // a printer would still feed a blank sheet
  const ReportError failure(std::string("No se pudo imprimir en la impresora ")
                                .append(fromUtf8(printer.printerName().toStdString()))
                                .append("."));
  printer.setDocName(qText(title));
  printer.setFullPage(true);
  QPainter painter;
  beginOn(printer, painter, pageFiles, failure);
  paintPages(printer, painter, pageFiles, failure);
  if (!painter.end()) throw failure;
}

}  // namespace runtime::report
