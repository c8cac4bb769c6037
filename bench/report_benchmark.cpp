// Reports to PDF through the program's own path against a plain loop of QPainter calls on a QPdfWriter:
//   boletas  the issued-slips list (what `varnobc boletas` runs) of 10^4 and 10^5 declarations of 10^3 and 10^4
//            businesses (205 and 2 041 pages): the view over the declarations and their businesses, the report
//            engine, its page files and the renderer. The raw side reads the same rows with one SQL query on
//            SQLite's C API, formats them with the same pictures and draws the same texts at the same places
//            in the same fonts, one drawText per text, with the page's box and lines, page after page.
//   boleta   one payment slip (what `varnobc boleta` runs) against the same loop over the slip's page: every
//            text drawn with drawText, its boxes, lines and bar codes as the renderer draws them.
// Both sides write their PDF to a file of the temporary folder; each side's page count is checked against the
// other's, so the reference cannot drift from what the program prints. The program's side also reports, as
// counters, the PDF's size and the peak memory (maximum resident set) of `varnobc boletas` run as a child
// process on the same data. Compared on CPU time, as the other pairs (RATIO_WALL gives wall-clock time). The data
// is built once into $VARNOBC_BENCH_DATA (default: a folder in the temporary directory) with `varnobc init`
// and the table layer. RATIO lines after the table (bench_support.h).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/slip_output.h"
#include "app_state/globals.h"
#include "bench_support.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/tables.h"
#include "dictionary_access/access.h"
#include "procedures/bus_letra.h"
#include "procedures/deposit_account.h"
#include "procedures/imp_boletas.h"
#include "procedures/slip_layout.h"
#include "procedures/slip_texts.h"
#include "runtime/files/data_folder.h"
#include "runtime/process/last_error.h"
#include "runtime/report/font_names.h"
#include "runtime/report/report_job.h"
#include "runtime/report_render/bar_code_painter.h"
#include "runtime/report_render/qt_text.h"
#include "runtime/storage/sqlite/schema.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/picture.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"
#include "ui/requests.h"
#include "util/program_settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace report = runtime::report;
namespace sql = runtime::storage::sqlite;
namespace OpenMode = runtime::storage::OpenMode;
using dictionary::Table;
using runtime::Decimal;
using runtime::RecordBuffer;

constexpr int kDeclarationsPerBusiness = 10;
const runtime::Date kFirstDay = runtime::makeDate(1, 1, 2020);
const runtime::Date kLastDay = runtime::makeDate(31, 12, 2030);
// The slip measured: business 1's declaration of the first month.
constexpr std::int32_t kSlipMonth = 1, kSlipYear = 2020;

const runtime::TableDef& def(Table table) { return dictionary::tableDef(table); }
const runtime::FieldDef& field(Table table, const char* name) { return *runtime::findField(def(table), name); }

void check(int code) {
  if (code != 0) throw std::runtime_error(runtime::lastErrorText());
}

// The program with arguments, as a child process; its exit status (-1 when it could not run or did not exit),
// and in peakKb, when asked, its peak memory in KiB. The peak is the child's own high-water mark (VmHWM), read
// while it runs: the rusage of a spawned child starts from its parent's memory, which the benchmark's own
// iterations have grown.
int runProgram(const std::vector<std::string>& arguments, long* peakKb = nullptr) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(VARNOBC_BINARY));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, VARNOBC_BINARY, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  const std::string status = "/proc/" + std::to_string(child) + "/status";
  int exit = 0;
  for (;;) {
    if (peakKb) {
      std::ifstream in(status);
      for (std::string line; std::getline(in, line);) {
        if (line.starts_with("VmHWM:")) *peakKb = std::max(*peakKb, std::stol(line.substr(6)));
      }
    }
    const pid_t done = waitpid(child, &exit, WNOHANG);
    if (done == child) break;
    if (done < 0) return -1;
    usleep(5000);
  }
  return WIFEXITED(exit) ? WEXITSTATUS(exit) : -1;
}

std::int32_t businessesOf(std::int64_t declarations) {
  return static_cast<std::int32_t>(declarations / kDeclarationsPerBusiness);
}

// The data folder of n declarations, made by `varnobc init` and filled through the table layer on first use.
fs::path data(std::int64_t n) {
  const fs::path dir = bench::dataRoot() / ("boletas-" + std::to_string(n));
  const std::string stamp =
      bench::schemaStamp({&def(Table::COMERCIO), &def(Table::CTA_COMERCIO), &def(Table::BANCODEP)}) + "account 1\n";
  if (bench::dataSetReady(dir, stamp)) return dir;
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::cerr << "report_benchmark: building " << n << " declarations in " << dir << " (once)\n";
  if (runProgram({"--data", dir.string(), "init"}) != 0)
    throw std::runtime_error("varnobc init failed in " + dir.string());
  {
    sql::SqliteSession session(dir);
    auto banks = session.table(def(Table::BANCODEP));
    auto businesses = session.table(def(Table::COMERCIO));
    auto declarations = session.table(def(Table::CTA_COMERCIO));
    for (auto* table : {banks.get(), businesses.get(), declarations.get()}) check(table->open(OpenMode::Default));
    runtime::storage::Transaction transaction(session, 10);
    RecordBuffer bank(def(Table::BANCODEP));
    bank.setLong(field(Table::BANCODEP, "BAN1:ID"), 1);  // the slip's deposit account
    bank.setString(field(Table::BANCODEP, "BAN1:NOMBRE"), "Banco de la Nacion Argentina");
    bank.setString(field(Table::BANCODEP, "BAN1:CUENTA"), "3-456/78");
    bank.setString(field(Table::BANCODEP, "BAN1:CODIGO"), "00123");
    check(banks->add(bank));
    const std::int32_t count = businessesOf(n);
    RecordBuffer b(def(Table::COMERCIO));
    for (std::int32_t id = 1; id <= count; ++id) {
      b.clear();
      b.setLong(field(Table::COMERCIO, "COM1:ID"), id);
      b.setString(field(Table::COMERCIO, "COM1:RAZONSOCIAL"), "Comercio del barrio " + std::to_string(id));
      b.setString(field(Table::COMERCIO, "COM1:NROEMPRESA"), std::to_string(100000 + id));
      b.setString(field(Table::COMERCIO, "COM1:CUIT"), "30" + std::to_string(10000000 + id) + "4");
      check(businesses->add(b));
    }
    // Declarations come in month by month, as they are declared.
    RecordBuffer d(def(Table::CTA_COMERCIO));
    std::int32_t id = 0;
    for (int month = 0; month < kDeclarationsPerBusiness; ++month) {
      for (std::int32_t business = 1; business <= count; ++business) {
        ++id;
        d.clear();
        d.setLong(field(Table::CTA_COMERCIO, "CTA2:ID"), id);
        d.setLong(field(Table::CTA_COMERCIO, "CTA2:COMERCIO"), business);
        d.setLong(field(Table::CTA_COMERCIO, "CTA2:FECHA"), runtime::makeDate(1, 1 + month, kSlipYear));
        d.setLong(field(Table::CTA_COMERCIO, "CTA2:FECHADECJUR"), runtime::makeDate(10, 2 + month, kSlipYear));
        d.setDecimal(field(Table::CTA_COMERCIO, "CTA2:REMUNART100"), Decimal::cents(100000 + id * 7919LL % 90000000));
        d.setLong(field(Table::CTA_COMERCIO, "CTA2:EMPLEAART100"), 1 + id % 40);
        d.setDecimal(field(Table::CTA_COMERCIO, "CTA2:DEPOSIART100"), Decimal::cents(1000 + id * 31LL % 1000000));
        d.setDecimal(field(Table::CTA_COMERCIO, "CTA2:REMUNART101"), Decimal::cents(50000 + id * 13LL % 9000000));
        d.setLong(field(Table::CTA_COMERCIO, "CTA2:EMPLEAART101"), 1 + id % 20);
        d.setDecimal(field(Table::CTA_COMERCIO, "CTA2:DEPOSIART101"), Decimal::cents(500 + id * 17LL % 100000));
        d.setString(field(Table::CTA_COMERCIO, "CTA2:BOLETA"), std::to_string(id));
        check(declarations->add(d));
      }
    }
    check(transaction.commit());
  }
  bench::markDataSetReady(dir, stamp);
  return dir;
}

fs::path pdfFile(const char* side) {
  return fs::temp_directory_path() / ("varnobc-report-bench-" + std::string(side) + ".pdf");
}

// Pages of a PDF as the writer lays them out (page objects are written uncompressed).
int pdfPages(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

// Each side's page count of the last run, by operation, so the other side is checked against it.
std::map<std::string, int>& pageCounts() {
  static std::map<std::string, int> counts;
  return counts;
}

void checkPages(benchmark::State& state, const std::string& operation, const fs::path& pdf) {
  const int pages = pdfPages(pdf);
  state.counters["pages"] = pages;
  state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(pdf));
  auto [known, first] = pageCounts().try_emplace(operation, pages);
  if (!first && known->second != pages) {
    state.SkipWithError(
        ("the two sides wrote " + std::to_string(known->second) + " and " + std::to_string(pages) + " pages").c_str());
  }
}

// ---- the program ----

void driverBoletas(benchmark::State& state) {
  const fs::path dir = data(state.range(0));
  const fs::path pdf = pdfFile("driver");
  runtime::setDataFolder(dir);
  for (auto _ : state) {
    app::Headless program(true);
    if (!program.ready()) {
      state.SkipWithError("the store could not be prepared");
      return;
    }
    GLO_FECINI = kFirstDay;
    GLO_FECFIN = kLastDay;
    procedures::Imp_Boletas(pdf);
    if (GlobalResponse != RequestCompleted) {
      state.SkipWithError("the list was not written");
      return;
    }
  }
  checkPages(state, "boletas/" + std::to_string(state.range(0)), pdf);
  // The whole command as a person runs it, once, for its peak memory.
  long peakKb = 0;
  const std::string child = pdfFile("child").string();
  if (runProgram({"--data", dir.string(), "boletas", "--desde", runtime::formatDate(kFirstDay, "d6"), "--hasta",
                  runtime::formatDate(kLastDay, "d6"), "--pdf", child},
                 &peakKb) != 0) {
    state.SkipWithError("varnobc boletas failed");
    return;
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
  fs::remove(child);
}

void driverBoleta(benchmark::State& state) {
  const fs::path dir = data(state.range(0));
  const fs::path pdf = pdfFile("driver");
  runtime::setDataFolder(dir);
  for (auto _ : state) {
    app::Headless program(true);
    if (!program.ready() || app::writeSlipPdf(1, kSlipMonth, kSlipYear, pdf.string()) != 0) {
      state.SkipWithError("the slip was not written");
      return;
    }
  }
  checkPages(state, "boleta/" + std::to_string(state.range(0)), pdf);
}

// ---- the plain loop ----

QFont qFont(const report::Font& font) {
  QFont qfont(runtime::toQt(report::freeFontFamily(font.family)));
  qfont.setPixelSize(static_cast<int>(std::lround(font.points * report::kUnitsPerInch / 72.0)));
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setHintingPreference(QFont::PreferNoHinting);
  return qfont;
}

Qt::Alignment qAlign(report::Align align) {
  return align == report::Align::Right    ? Qt::AlignRight
         : align == report::Align::Center ? Qt::AlignHCenter
                                          : Qt::AlignLeft;
}

constexpr int kTextFlags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;

// A PDF writer of A4 sheets at the renderer's resolution, and its painter in report units.
struct PlainPdf {
  explicit PlainPdf(const fs::path& file) : writer(runtime::toQtPath(file)) {
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    painter.begin(&writer);
    startPage();
  }
  void startPage() {
    painter.save();
    painter.scale(writer.logicalDpiX() / double(report::kUnitsPerInch),
                  writer.logicalDpiY() / double(report::kUnitsPerInch));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
  }
  void newPage() {
    painter.restore();
    writer.newPage();
    startPage();
  }
  bool end() {
    painter.restore();
    return painter.end();
  }
  void text(int x, int y, int width, int height, const report::Font& font, const std::string& cp1252,
            report::Align align = report::Align::Left) {
    painter.setFont(qFont(font));
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QRectF(x, y, width, height), static_cast<int>(qAlign(align) | kTextFlags), runtime::toQt(cp1252));
  }
  void line(int x1, int y1, int x2, int y2, int pen) {
    painter.setPen(QPen(QColor(0, 0, 0), pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }
  QPdfWriter writer;
  QPainter painter;
};

// The list's layout as it prints: columns, lines and page header, in report units from the sheet's corner.
struct Column {
  int x, width;
  report::Align align;
  const char* picture;
};
constexpr int kMargin = 500, kLine = 200, kWidth = 8268 - 2 * kMargin;
constexpr Column kColumns[] = {{0, 1000, report::Align::Left, "s13"},
                               {1000, 1050, report::Align::Right, "n-12.2"},
                               {2100, 1150, report::Align::Right, "n-12.2"},
                               {3350, 900, report::Align::Left, "s10"},
                               {4300, 1100, report::Align::Left, "P##-########-#P"},
                               {5450, 650, report::Align::Left, "d14"},
                               {6150, kWidth - 6150, report::Align::Left, "s30"}};
constexpr int kHeaderTop = 350, kFlowTop = kMargin + kHeaderTop + 2 * kLine + 100, kFlowBottom = 11693 - kMargin;

report::Font arial(int points, bool bold = false) { return report::Font{"Arial", points, bold, false, false}; }

std::string shown(const runtime::Picture& picture, const runtime::PictureValue& value) {
  return std::string(runtime::clip(picture.format(value)));
}

void plainHeader(PlainPdf& pdf) {
  const auto at = [](int x) { return kMargin + x; };
  pdf.painter.setPen(QPen(QColor(0, 0, 0), 15, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  pdf.painter.setBrush(Qt::NoBrush);
  pdf.painter.drawRect(QRectF(kMargin, kMargin, kWidth, 300));
  pdf.text(at(100), kMargin + 50, 2800, 240, arial(11, true), "Boletas Emitidas dede :");
  pdf.text(at(2900), kMargin + 60, 1100, 220, arial(8), runtime::formatDate(kFirstDay, "d6"));
  pdf.text(at(4000), kMargin + 60, 600, 220, arial(10, true), "hasta");
  pdf.text(at(4600), kMargin + 60, 1100, 220, arial(8), runtime::formatDate(kLastDay, "d6"));
  const char* titles[] = {"Nro Boleta", "Art. 100", "Cuota Sindical", "Nro Empresa", "Cuit", "Periodo", "Empresa"};
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    const Column& c = kColumns[i];
    pdf.text(at(c.x), kMargin + kHeaderTop, c.width, kLine, arial(8, true), titles[i],
             i == 1 || i == 2 ? report::Align::Right : report::Align::Left);
  }
  pdf.line(kMargin, kMargin + kHeaderTop + kLine + 30, kMargin + kWidth, kMargin + kHeaderTop + kLine + 30, 10);
}

struct Statement {
  explicit Statement(sqlite3* db, const std::string& text) {
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &handle, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("cannot prepare: ") + sqlite3_errmsg(db) + "\nSQL: " + text);
    }
  }
  ~Statement() { sqlite3_finalize(handle); }
  sqlite3_stmt* handle = nullptr;
};

std::string column(sqlite3_stmt* s, int i) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return text ? runtime::fromUtf8(text) : std::string();
}

void rawBoletas(benchmark::State& state) {
  const fs::path dir = data(state.range(0));
  const fs::path file = pdfFile("raw");
  std::vector<runtime::Picture> pictures;
  for (const Column& c : kColumns) pictures.push_back(*runtime::Picture::parse(c.picture));
  const auto name = [](Table table, const char* f) { return "t." + sql::columnName(field(table, f)); };
  for (auto _ : state) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir / "radezo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      state.SkipWithError("cannot open the store");
      return;
    }
    {
      const auto d = [&](const char* f) {
        std::string n = name(Table::CTA_COMERCIO, f);
        n[0] = 'd';
        return n;
      };
      const auto c = [&](const char* f) {
        std::string n = name(Table::COMERCIO, f);
        n[0] = 'c';
        return n;
      };
      Statement rows(db, "SELECT " + d("CTA2:BOLETA") + ", " + d("CTA2:DEPOSIART100") + ", " + d("CTA2:DEPOSIART101") +
                             ", " + c("COM1:NROEMPRESA") + ", " + c("COM1:CUIT") + ", " + d("CTA2:FECHA") + ", " +
                             c("COM1:RAZONSOCIAL") + " FROM " + sql::quoted(def(Table::CTA_COMERCIO).diskName) +
                             " d JOIN " + sql::quoted(def(Table::COMERCIO).diskName) + " c ON " + c("COM1:ID") + " = " +
                             d("CTA2:COMERCIO") + " WHERE " + d("CTA2:FECHADECJUR") + " BETWEEN " +
                             std::to_string(kFirstDay) + " AND " + std::to_string(kLastDay) + " ORDER BY d.rowid");
      PlainPdf pdf(file);
      plainHeader(pdf);
      int y = kFlowTop;
      Decimal art100, membership;
      std::int64_t count = 0;
      while (sqlite3_step(rows.handle) == SQLITE_ROW) {
        if (y + kLine > kFlowBottom) {
          pdf.newPage();
          plainHeader(pdf);
          y = kFlowTop;
        }
        const Decimal deposit100 = Decimal::cents(sqlite3_column_int64(rows.handle, 1));
        const Decimal deposit101 = Decimal::cents(sqlite3_column_int64(rows.handle, 2));
        const runtime::PictureValue values[] = {column(rows.handle, 0),
                                                deposit100,
                                                deposit101,
                                                column(rows.handle, 3),
                                                column(rows.handle, 4),
                                                std::int64_t{sqlite3_column_int64(rows.handle, 5)},
                                                column(rows.handle, 6)};
        for (std::size_t i = 0; i < std::size(kColumns); ++i) {
          const Column& col = kColumns[i];
          pdf.text(kMargin + col.x, y, col.width, kLine, arial(8), shown(pictures[i], values[i]), col.align);
        }
        art100 += deposit100;
        membership += deposit101;
        ++count;
        y += kLine;
      }
      if (y + 2 * kLine > kFlowBottom) {
        pdf.newPage();
        plainHeader(pdf);
        y = kFlowTop;
      }
      pdf.line(kMargin, y + 60, kMargin + kWidth, y + 60, 10);
      pdf.text(kMargin, y + 120, 600, kLine, arial(8, true), "Total:");
      pdf.text(kMargin + kColumns[1].x, y + 120, kColumns[1].width, kLine, arial(8), shown(pictures[1], art100),
               report::Align::Right);
      pdf.text(kMargin + kColumns[2].x, y + 120, kColumns[2].width, kLine, arial(8), shown(pictures[2], membership),
               report::Align::Right);
      pdf.text(kMargin + kColumns[3].x, y + 120, kColumns[3].width, kLine, arial(8),
               shown(*runtime::Picture::parse("n6"), count));
      if (!pdf.end()) state.SkipWithError("the PDF was not written");
    }
    sqlite3_close(db);
  }
  checkPages(state, "boletas/" + std::to_string(state.range(0)), file);
}

// The slip's page as the program lays it out for business 1's declaration (outside the clock).
report::Page slipPage(std::int64_t n) {
  runtime::setDataFolder(data(n));
  app::Headless program(true);
  if (!program.ready()) throw std::runtime_error("the store could not be prepared");
  Access::COMERCIO->Open();
  COM1::ID = 1;
  if (Access::COMERCIO->TryFetch(dictionary::keys::COMERCIO[0]) != Level::Benign) {
    throw std::runtime_error("business 1 is not in the store");
  }
  Access::COMERCIO->Close();
  procedures::readDepositAccount();
  procedures::SlipValues values;
  values.organisation = util::organisationName();
  values.MES = procedures::slipMonthName(kSlipMonth);
  values.year = kSlipYear;
  values.art100 = {1 + 1 % 40, Decimal::cents(100000 + 7919), Decimal::cents(1000 + 31)};
  values.membership = {1 + 1 % 20, Decimal::cents(50000 + 13), Decimal::cents(500 + 17)};
  values.total = values.art100.deposit + values.membership.deposit;
  values.L_BOLETA = procedures::slipNumberCaption("1");
  values.codes = procedures::slipCodes(BAN1::CODIGO.get(), COM1::CUIT.get().substr(0, 11), kSlipMonth, kSlipYear,
                                       values.art100, values.membership, util::slipAmountDigits());
  values.words = procedures::slipWordLines(procedures::Bus_Letra(values.total.toDouble()), 60);
  const report::ReportDef layout = procedures::slipReport();
  report::ReportJob job(layout);
  job.print(procedures::slipBand(values));
  job.close();
  return job.pages().page(1);
}

void rawBoleta(benchmark::State& state) {
  const report::Page page = slipPage(state.range(0));
  const fs::path file = pdfFile("raw");
  for (auto _ : state) {
    PlainPdf pdf(file);
    for (const report::PageItem& item : page.items) {
      if (const auto* t = std::get_if<report::TextRun>(&item)) {
        pdf.text(t->at.x, t->at.y, t->at.width, t->at.height, t->font, t->text, t->align);
      } else if (const auto* b = std::get_if<report::BoxItem>(&item)) {
        pdf.painter.setPen(b->penWidth > 0 ? QPen(QColor(0, 0, 0), b->penWidth) : QPen(Qt::NoPen));
        pdf.painter.setBrush(b->filled ? QBrush(QColor(b->fill.red, b->fill.green, b->fill.blue)) : QBrush());
        pdf.painter.drawRect(QRectF(b->at.x, b->at.y, b->at.width, b->at.height));
      } else if (const auto* l = std::get_if<report::LineItem>(&item)) {
        pdf.line(l->from.x, l->from.y, l->to.x, l->to.y, l->penWidth);
      } else if (const auto* c = std::get_if<report::BarCodeItem>(&item)) {
        report::drawCode39(pdf.painter, QRectF(c->at.x, c->at.y, c->at.width, c->at.height), c->text);
      }
    }
    if (!pdf.end()) state.SkipWithError("the PDF was not written");
  }
  checkPages(state, "boleta/" + std::to_string(state.range(0)), file);
}

}  // namespace

int main(int argc, char** argv) {
  // One Qt application for the whole run, on the offscreen platform unless one is named, as `varnobc` makes it.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QGuiApplication qt(qtArgc, argv);
  for (const std::int64_t n : bench::sizes({10000, 100000}, 1000)) {
    bench::registerPair("boletas", driverBoletas, rawBoletas, n, benchmark::kMillisecond);
  }
  bench::registerPair("boleta", driverBoleta, rawBoleta, bench::sizes({10000}, 1000).front(), benchmark::kMillisecond);
  return bench::runWithRatios(argc, argv);
}
