#include "runtime/report_render/page_output.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>
#include <cmath>

#include "runtime/files/replaced_file.h"
#include "runtime/report/page_file.h"
#include "runtime/report/report_error.h"
#include "runtime/report_render/page_painter.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/values/text.h"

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
  PlainText plain;
  bool first = true;
  for (const std::filesystem::path& file : pageFiles) {
    const Page page = readPageFile(file);
    if (!first) {
      device.setPageLayout(sheetOf(page));
      if (!device.newPage()) throw failure;
    }
    first = false;
    drawPage(painter, page, pixelsPerUnit, plain);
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
  if (!renderImage(page, dpi).save(toQtPath(file), "PNG")) {
    throw fileError("No se pudo guardar la imagen de la página en"_cp, file);
  }
}

void writePdf(const std::vector<std::filesystem::path>& pageFiles, std::string_view title,
              const std::filesystem::path& file) {
  if (pageFiles.empty()) throw fileError("El reporte no tiene páginas para el archivo PDF"_cp, file);
  // The PDF is written beside the file and put in its place only when complete: whatever fails, a previous
  // file of that name is left as it was and no PDF cut short is left behind.
  ReplacedFile replaced(file);
  const auto failure = [&file](int systemError) {
    return ReportError(std::string("No se pudo escribir el archivo PDF ")
                           .append(fromUtf8(file.string()))
                           .append(": ")
                           .append(fileSystemReason(systemError))
                           .append("."));
  };
  if (replaced.descriptor() < 0) throw failure(replaced.error());
  QFile device;
  if (!device.open(replaced.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) throw failure(EIO);
  {
    QPdfWriter pdf(&device);
    pdf.setResolution(kPdfResolution);
    pdf.setTitle(toQt(title));
    pdf.setCreator(QStringLiteral("VARNOBC"));
    QPainter painter;
    const ReportError refused = failure(EIO);
    try {
      beginOn(pdf, painter, pageFiles, refused);
      paintPages(pdf, painter, pageFiles, refused);
      if (!painter.end()) throw refused;
    } catch (...) {
      if (painter.isActive()) painter.end();
      throw;
    }
  }
  // Qt keeps the system's error of a failed write only as text: errno still holds it after the failed flush.
  errno = 0;
  const bool written = device.flush() && device.error() == QFileDevice::NoError;
  const int writeError = errno != 0 ? errno : EIO;
  device.close();
  if (!written) throw failure(writeError);
  if (!replaced.commit()) throw failure(replaced.error());
}

void printPages(const std::vector<std::filesystem::path>& pageFiles, std::string_view title, QPrinter& printer) {
  if (pageFiles.empty()) return;  // a printer would still feed a blank sheet
  const ReportError failure(std::string("No se pudo imprimir en la impresora ")
                                .append(fromUtf8(printer.printerName().toStdString()))
                                .append("."));
  printer.setDocName(toQt(title));
  printer.setFullPage(true);
  QPainter painter;
  beginOn(printer, painter, pageFiles, failure);
  paintPages(printer, painter, pageFiles, failure);
  if (!painter.end()) throw failure;
}

}  // namespace runtime::report
