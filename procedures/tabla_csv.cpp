/*
 * Runs the menu's table export and import. askTableAndFile shows ChoiceWindow for the table, the
 * format and an import's options, then the file prompt; ExportarTabla and ImportarTabla refuse an
 * unsuitable file, then open a WorkWindow whose Init runs the work as a callback that reports
 * through advance, refused and finish. Export goes through exportCsvFile and import through
 * importTable on the thread's session, reading a stream opened before the window. GlobalResponse
 * is set to cancelled before any early return, and only work.Run() replaces it.
 */
#include "procedures/tabla_csv.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary/tables.h"
#include "procedures/procedure_window.h"
#include "procedures/table_csv_file.h"
#include "procedures/table_import.h"
#include "runtime/files/data_folder.h"
#include "runtime/values/text.h"
#include "runtime/window/queue.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;

namespace {

namespace fs = std::filesystem;
namespace Ctl = TablaCsvCtl;
namespace WorkCtl = TablaCsvWorkCtl;

// Lines read (or records written) between two updates of the progress window.
constexpr std::int64_t kProgressEvery = 1000;

constexpr std::string_view kExportCaption = "Exportar tabla";
constexpr std::string_view kImportCaption = "Importar tabla";

// Text for the windows (Windows-1252) from UTF-8.
std::string shown(const std::string& utf8) { return fromUtf8(utf8); }

// Zero takes the plural form: counted(0, "registro", "registros") gives "0 registros", and a count
// of 1 gives "1 registro".
std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

struct FormatProblem {
  ControlId entry = 0;
  std::string why;  // UTF-8
};

// Why the separator and decimal mark typed cannot make a CSV file, and the entry to fix; no entry when they
// can: each one character, the separator neither a quote nor outside ASCII, the mark a comma or a point, and the
// two not the same character.
FormatProblem formatProblem(const std::string& separator, const std::string& decimal) {
  if (separator.size() != 1 || separator == "\"" || static_cast<unsigned char>(separator[0]) >= 0x80) {
    return {Ctl::SEPARADOR,
            "El separador debe ser un carácter, que no sea comillas ni una letra acentuada (por ejemplo ; o ,)."};
  }
  if (decimal != "," && decimal != ".") return {Ctl::DECIMAL, "La marca decimal debe ser , o ."};
  // A separator of ; with a mark of , passes, while , with , is refused on the decimal entry.
  if (separator == decimal) {
    return {Ctl::DECIMAL, "El separador y la marca decimal no pueden ser el mismo carácter."};
  }
  // Entry 0 marks no problem; take() tests for it.
  return {};
}

struct TableRow {
  std::string name;
  std::string label;
};

// What the user chose: the table and format in the first window, then the file.
struct ChosenTable {
  // Points at the element of dictionary::kTables whose row was chosen in the list.
  const TableDef* def = nullptr;
  std::string name;  // the table's
  data::csv::Format format;
  bool update = false;
  bool partial = false;
  fs::path file;
};

// The window that asks for the table and the file's format (and an import's options).
class ChoiceWindow : public ProcedureWindow {
 public:
  explicit ChoiceWindow(bool importing)
      : ProcedureWindow(importing ? "importar_tabla" : "exportar_tabla"), importing_(importing) {
    // Added in kTables order, so the list's row n is kTables[n - 1], which take() relies on.
    for (const TableDef& def : dictionary::kTables) tables_.add({std::string(def.name), std::string(def.label)});
  }

  Level Init() override {
    if (const Level level = initFromCaller(Ctl::TABLAS); level != Level::Benign) return level;
    Open(definition());
    // Starts on the first table, so a table is chosen from the start.
    MyWindow->setChoice(Ctl::TABLAS, 1);
    SetAlerts();
    return Level::Benign;
  }

  Level TakeAccepted() override {
    // The base handling runs first; only a good choice sets RequestCompleted, while on a bad entry
    // take() selects that entry and leaves the response as it was.
    const Level level = WindowManager::TakeAccepted();
    switch (accepted()) {
      case Ctl::ACEPTAR: take(); break;
      case Ctl::CANCELAR: SetResponse(RequestCancelled); break;
      default: break;
    }
    return level;
  }

  const ChosenTable& chosen() const { return chosen_; }

 private:
  WindowDef definition() {
    WindowDef w(std::string(importing_ ? kImportCaption : kExportCaption));
    // The import's window is taller for its two check boxes at 150 and 162; the buttons sit at the
    // bottom, and the window's height adds 22 under their top.
    const int bottom = importing_ ? 176 : 152;
    w.font("MS Sans Serif", 8).at(0, 0, 240, bottom + 22);
    w.add(prompt("Tabla:").at(8, 6, 60, 10));
    w.add(
        list(Ctl::TABLAS, listOf(tables_, &TableRow::name, &TableRow::label),
             {column("Tabla", 80, Align::Left, "s20"), column(std::string("Descripción"_cp), 130, Align::Left, "s40")})
            .at(8, 18, 224, 110));
    w.add(prompt("Separador:").at(8, 134, 50, 10));
    w.add(entry(Ctl::SEPARADOR, bind(separator_), "s1")
              .at(60, 132, 16, 12)
              .tipText(std::string("Carácter entre los campos"_cp)));
    w.add(prompt("Marca decimal:").at(100, 134, 56, 10));
    w.add(entry(Ctl::DECIMAL, bind(decimal_), "s1").at(158, 132, 16, 12).tipText("Coma o punto"));
    if (importing_) {
      w.add(check(Ctl::ACTUALIZAR, "Actualizar registros existentes", bind(update_)).at(8, 150, 224, 10));
      w.add(check(Ctl::PARCIAL, std::string("Guardar las líneas correctas aunque haya rechazadas"_cp), bind(partial_))
                .at(8, 162, 224, 10));
    }
    w.add(button(Ctl::ACEPTAR, "&Aceptar").at(60, bottom, 50, 14).defaultButton());
    w.add(button(Ctl::CANCELAR, "&Cancelar").at(130, bottom, 50, 14).cancelButton());
    return w;
  }

  void take() {
    // Comes before the bound fields are read below, so that they hold what the entries show.
    MyWindow->update();
    const std::string caption(importing_ ? kImportCaption : kExportCaption);
    // The entries are one character wide ("s1"); an empty one gives an empty string here, which
    // formatProblem refuses by its size.
    const std::string separator = separator_.substr(0, 1);
    const std::string decimal = decimal_.substr(0, 1);
    if (const FormatProblem problem = formatProblem(separator, decimal); problem.entry != 0) {
      message(shown(problem.why), caption, Icon::Exclamation);
      MyWindow->select(problem.entry);
      return;
    }
    const int row = MyWindow->choice(Ctl::TABLAS);
    // Row 0 means nothing is chosen, and a row past the table count could not index kTables.
    if (row < 1 || static_cast<std::size_t>(row) > dictionary::kTables.size()) {
      message("Elija una tabla de la lista.", caption, Icon::Exclamation);
      MyWindow->select(Ctl::TABLAS);
      return;
    }
    chosen_.def = &dictionary::kTables[static_cast<std::size_t>(row - 1)];
    chosen_.name = std::string(chosen_.def->name);
    chosen_.format.separator = separator[0];
    chosen_.format.decimal = decimal[0];
    chosen_.update = update_;
    chosen_.partial = partial_;
    SetResponse(RequestCompleted);
  }

  const bool importing_;
  Queue<TableRow> tables_;
  std::string separator_ = ";";
  std::string decimal_ = ",";
  bool update_ = false;
  bool partial_ = false;
  ChosenTable chosen_;
};

// The line number is text so that finish() can add a last row of "...".
struct RefusedRow {
  std::string line;
  std::string reason;  // Windows-1252
};

// The window that shows the work as it goes and then its outcome; the work runs as the window opens.
class WorkWindow : public ProcedureWindow {
 public:
  using Work = std::function<void(WorkWindow&)>;

  WorkWindow(std::string caption, bool listsRefusals, Work work)
      : ProcedureWindow("tabla_csv"),
        caption_(std::move(caption)),
        listsRefusals_(listsRefusals),
        work_(std::move(work)) {}

  Level Init() override {
    if (const Level level = initFromCaller(WorkCtl::CERRAR); level != Level::Benign) return level;
    Open(definition());
    // Cerrar stays disabled while the work runs; publish shows the window before work_ starts,
    // since the work runs inside Init.
    MyWindow->disable(WorkCtl::CERRAR);
    MyWindow->publish();
    work_(*this);
    MyWindow->enable(WorkCtl::CERRAR);
    MyWindow->select(WorkCtl::CERRAR);
    // Cerrar then completes the window, so Run() returns RequestCompleted whatever the work's
    // outcome.
    AddItem(WorkCtl::CERRAR, RequestCompleted);
    SetAlerts();
    return Level::Benign;
  }

  // Shows how far the work is (text Windows-1252, percent 0-100) at once.
  void advance(const std::string& text, std::int64_t percent) {
    status_ = text;
    // A percent outside 0-100 is clamped to the progress bar's range.
    percent_ = std::clamp<std::int64_t>(percent, 0, 100);
    // Both controls are redisplayed from status_ and percent_, and publish lets the change show
    // while the work is still running inside Init.
    MyWindow->display(WorkCtl::ESTADO, WorkCtl::PROGRESO);
    MyWindow->publish();
  }

  void refused(const ImportRefusal& refusal) {
    // Refusals past kShownRefusals are left out of the list; finish() counts them in one last row.
    if (refusals_.count() < kShownRefusals) refusals_.add({std::to_string(refusal.line), shown(refusal.reason)});
  }

  // The outcome; refusedInAll: the count of refused lines, so that the list says how many it leaves out.
  void finish(const std::string& text, std::int64_t refusedInAll = 0) {
    const auto listed = static_cast<std::int64_t>(refusals_.count());
    // With 1500 refused and 1000 listed, a row "..." says "y 500 líneas rehusadas más, no
    // mostradas aquí"; an export passes 0 and adds nothing.
    if (refusedInAll > listed) {
      refusals_.add({"...", shown("y " + counted(refusedInAll - listed, "línea rehusada más", "líneas rehusadas más") +
                                  ", no mostradas aquí")});
    }
    advance(text, 100);
  }

 private:
  WindowDef definition() {
    WindowDef w(caption_);
    // Without the refusals list the window holds only the status and the progress, so Cerrar moves
    // up to 70.
    const int bottom = listsRefusals_ ? 170 : 70;
    w.font("MS Sans Serif", 8).at(0, 0, 300, bottom + 22);
    w.add(textBox(WorkCtl::ESTADO, bind(status_)).at(8, 8, 284, 40).readOnly());
    w.add(runtime::progress(WorkCtl::PROGRESO, bind(percent_)).range(0, 100).at(8, 52, 284, 10));
    if (listsRefusals_) {
      w.add(prompt(std::string("Líneas rehusadas:"_cp)).at(8, 66, 100, 10));
      w.add(list(WorkCtl::RECHAZADAS, listOf(refusals_, &RefusedRow::line, &RefusedRow::reason),
                 {column(std::string("Línea"_cp), 36, Align::Right, "s12"), column("Motivo", 600, Align::Left, "s255")})
                .at(8, 78, 284, 86));
    }
    w.add(button(WorkCtl::CERRAR, "&Cerrar").at(125, bottom, 50, 14).defaultButton().cancelButton());
    return w;
  }

  std::string caption_;
  bool listsRefusals_;
  Work work_;
  std::string status_;
  std::int64_t percent_ = 0;
  Queue<RefusedRow> refusals_;
};

// The table and format, then the file; nullopt when the user cancelled either.
std::optional<ChosenTable> askTableAndFile(bool importing) {
  ChoiceWindow choice(importing);
  if (choice.Run() != RequestCompleted) return std::nullopt;
  ChosenTable chosen = choice.chosen();
  std::error_code ec;
  SaveFileRequest request{std::string(importing ? kImportCaption : kExportCaption),
                          fs::current_path(ec) / (chosen.name + ".csv"), "Archivos CSV", "csv"};
  request.existing = importing;
  const std::optional<fs::path> file = saveFileDialog(request);
  if (!file) return std::nullopt;
  chosen.file = *file;
  return chosen;
}

// The percent is truncated: 250 of 1000 gives 25, and 999 of 1000 gives 99. A whole of 0, from an
// empty table or a size not read, gives 0.
std::int64_t percentOf(std::int64_t part, std::int64_t whole) { return whole > 0 ? part * 100 / whole : 0; }

}  // namespace

void ExportarTabla() {
  const std::optional<ChosenTable> asked = askTableAndFile(false);
  // Set after the questions so that every return below leaves cancelled.
  GlobalResponse = RequestCancelled;
  if (!asked) return;
  const ChosenTable& chosen = *asked;
  const fs::path& file = chosen.file;
  const std::string& name = chosen.name;
  // refusedOutputFile gives a reason, or blank when the file may be written; a refused file ends
  // here without a work window.
  if (const std::string why = refusedOutputFile(file); !why.empty()) {
    message(shown("No se escribe el CSV en " + file.string() + ": " + why + "."), kExportCaption, Icon::Exclamation);
    return;
  }
  // The work runs inside work.Run() below, so the locals it captures by reference are still alive.
  WorkWindow work(std::string(kExportCaption) + " " + name, false, [&](WorkWindow& window) {
    runtime::storage::Session& session = data::threadSession();
    // Counted before the export, for the progress text and percent.
    const std::int64_t total = recordsOf(session, *chosen.def);
    const auto written = [&](std::int64_t rows) {
      window.advance(shown("Exportando " + name + ": " + std::to_string(rows) + " de " +
                           counted(total, "registro", "registros") + "..."),
                     percentOf(rows, total));
    };
    // Shows "Exportando <table>: 0 de N registros..." before the first record; exportCsvFile then
    // reports every kProgressEvery records.
    written(0);
    const data::TableExport done = exportCsvFile(session, *chosen.def, file, chosen.format, written, kProgressEvery);
    // A failed export leaves no file, since exportCsvFile writes to a partial file and removes it.
    if (!done.ok()) {
      window.finish(shown("No se exportó la tabla " + name + " a " + file.string() + ": " + done.failure +
                          ". No se escribió el archivo."));
      return;
    }
    window.finish(shown(name + ": " + counted(done.rows, "registro escrito", "registros escritos") + " en " +
                        file.string() + "."));
  });
  GlobalResponse = work.Run();
}

void ImportarTabla() {
  const std::optional<ChosenTable> asked = askTableAndFile(true);
  GlobalResponse = RequestCancelled;
  if (!asked) return;
  const ChosenTable& chosen = *asked;
  const fs::path& file = chosen.file;
  const std::string& name = chosen.name;
  if (const std::string why = refusedInputFile(file); !why.empty()) {
    message(shown("No se lee el CSV de " + file.string() + ": " + why + "."), kImportCaption, Icon::Exclamation);
    return;
  }
  // Opened before the work window, so that an unreadable file is told in a message box; the
  // progress callback reads this same stream's position.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    message(shown("No se puede leer " + file.string() + ": " + std::strerror(errno) + "."), kImportCaption,
            Icon::Exclamation);
    return;
  }
  WorkWindow work(std::string(kImportCaption) + " " + name, true, [&](WorkWindow& window) {
    std::error_code ec;
    // The file's size in bytes, or 0 when it is not a regular file or its size cannot be read.
    const auto size = static_cast<std::int64_t>(fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0);
    ImportOptions options;
    options.format = chosen.format;
    options.update = chosen.update;
    options.partial = chosen.partial;
    options.every = kProgressEvery;
    options.progress = [&](std::int64_t lines) {
      // tellg tells how far into the file the reading is: at 1000000 of 5000000 bytes the bar is
      // at 20, and -1, for a position that cannot be told, shows 0.
      const auto at = static_cast<std::int64_t>(in.tellg());
      window.advance(shown("Importando " + name + ": " + counted(lines, "línea leída", "líneas leídas") + "..."),
                     at > 0 ? percentOf(at, size) : 0);
    };
    window.advance(shown("Importando " + name + " desde " + file.string() + "..."), 0);
    const TableImport done = importTable(data::threadSession(), *chosen.def, in, options,
                                         [&](const ImportRefusal& refusal) { window.refused(refusal); });
    // The refusals met before the failure still fill the list and are counted in its last row.
    if (!done.ok()) {
      window.finish(shown("No se importó nada en la tabla " + name + ": " + done.failure + "."), done.refused);
      return;
    }
    const std::string refused = counted(done.refused, "línea rehusada", "líneas rehusadas");
    // With refusals and "Guardar las líneas correctas aunque haya rechazadas" unchecked, nothing
    // is stored, and the message says how to keep the good lines.
    if (!done.stored) {
      window.finish(shown("No se guardó nada en la tabla " + name + ": hay " + refused +
                          " (con \"Guardar las líneas correctas aunque haya rechazadas\" se guardan las demás)."),
                    done.refused);
      return;
    }
    window.finish(
        shown(name + ": " + counted(done.added, "registro agregado", "registros agregados") + ", " +
              counted(done.updated, "actualizado", "actualizados") + " desde " + file.string() +
              (done.refused == 0
                   ? "."
                   : "; " + refused + (done.refused == 1 ? ", que no se guardó." : ", que no se guardaron."))),
        done.refused);
  });
  GlobalResponse = work.Run();
}

}  // namespace procedures
