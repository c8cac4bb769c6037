// The clerk's month on a real X server, played with real X input: Xvfb on a free display, the real varnobc on a
// data directory `varnobc init` prepared, and xdotool moving the mouse, clicking and typing at screen points.
// The program's window map (VARNOBC_WINDOW_MAP) tells where each menu, control, list row and message-box button
// is; every step waits for what it needs to be on screen, with a deadline, and a step that misses names itself.
// A business is added, its month declared, the slip saved as PDF from the preview, and the program closed from
// the frame's "&Salir" while a second business's name is being typed into its form: the form asks whether to
// drop the change, "&No" keeps it open with the name, and at the next "&Salir" "&Sí" lets the program end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "procedures/browse_comercios.h"
#include "procedures/lookup_window.h"
#include "procedures/update_banco.h"
#include "procedures/update_comercio.h"
#include "procedures/win_declaracion_jurada.h"
#include "runtime/values/date.h"
#include "tests/app/varnobc_process.h"
#include "tests/support/command.h"
#include "tests/support/file_text.h"
#include "tests/support/printed_slip.h"
#include "tests/support/scratch_store.h"

namespace {

namespace fs = std::filesystem;
namespace Banco = procedures::BancoCtl;
namespace Comercios = procedures::ComerciosCtl;
namespace Comercio = procedures::ComercioCtl;
namespace Declaracion = procedures::DeclaracionCtl;
namespace Lookup = procedures::LookupCtl;
using testing::HasSubstr;
using testing_support::quoted;
using testing_support::runCommand;
using namespace std::chrono_literals;

const std::string kFrame = "Sindicato de Empleados de Comercio";
const std::string kBrowse = "Consulta de Empresas";
const std::string kForm = "Insertando Registro";
const std::string kDeclaration = "Genera la Declaracion Jurada";
const std::string kLookup = "Selecciona Comercio";
const std::string kPreview = "Vista previa";

// What the step waited for did not come: the road stops there.
struct Missed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One line of the window map: a thing on screen, where it is and its state.
struct Thing {
  std::string kind, window, id, text, state;
  int x = 0, y = 0, width = 0, height = 0;

  bool is(const std::string& flag) const {
    std::stringstream flags(state);
    for (std::string each; std::getline(flags, each, ',');) {
      if (each == flag) return true;
    }
    return false;
  }
  std::string describe() const {
    return kind + " \"" + text + "\" (" + id + ") of \"" + window + "\" at " + std::to_string(x) + "," +
           std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height) + " [" + state + "]";
  }
  bool operator==(const Thing&) const = default;
};

using Map = std::vector<Thing>;

Map readMap(const fs::path& file) {
  Map map;
  std::stringstream lines(testing_support::fileText(file));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() != 9) continue;
    Thing thing{fields[0], fields[1], fields[2], fields[3], fields[8]};
    int* numbers[] = {&thing.x, &thing.y, &thing.width, &thing.height};
    bool read = true;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string& cell = fields[4 + i];
      read = read && std::from_chars(cell.data(), cell.data() + cell.size(), *numbers[i]).ec == std::errc();
    }
    if (read) map.push_back(std::move(thing));
  }
  return map;
}

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Xvfb on a display number it picks itself, ended with the object.
class XServer {
 public:
  XServer(const fs::path& log) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      close(ready[0]);
      if (!freopen(log.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(127);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
      pollfd wait{ready[0], POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) continue;
      char buffer[16];
      const ssize_t n = read(ready[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<std::size_t>(n));
    }
    close(ready[0]);
    if (number.find('\n') != std::string::npos) display_ = ":" + number.substr(0, number.find('\n'));
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }  // empty when Xvfb did not start

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The user at the desk: looks at the window map, moves the mouse, clicks and types through xdotool.
class Desk {
 public:
  Desk(std::string display, fs::path map, testing_support::RunningVarnobc& program)
      : display_(std::move(display)), map_(std::move(map)), program_(program) {}

  void step(std::string name) { step_ = std::move(name); }
  Map map() const { return readMap(map_); }

  // Waits until the map shows something that `wanted` accepts, and shows it unchanged a moment later (so its
  // place is settled); gives it back.
  Thing waitFor(const std::string& what, const std::function<bool(const Thing&)>& wanted,
                std::chrono::milliseconds patience = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::optional<Thing> seen;
    while (std::chrono::steady_clock::now() < deadline) {
      if (!program_.running()) miss(what + ": the program ended");
      std::optional<Thing> found;
      for (const Thing& thing : map()) {
        if (wanted(thing)) {
          found = thing;
          break;
        }
      }
      if (found && seen && *found == *seen) return *found;
      seen = found;
      std::this_thread::sleep_for(60ms);
    }
    miss(what + ": not on screen");
  }

  // Waits until nothing on screen is what `unwanted` accepts.
  void waitUntilGone(const std::string& what, const std::function<bool(const Thing&)>& unwanted,
                     std::chrono::milliseconds patience = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (!program_.running()) miss(what + ": the program ended");
      bool there = false;
      for (const Thing& thing : map()) there = there || unwanted(thing);
      if (!there) return;
      std::this_thread::sleep_for(60ms);
    }
    miss(what + ": still on screen");
  }

  Thing window(const std::string& caption) {
    return waitFor("window \"" + caption + "\"",
                   [&](const Thing& t) { return t.kind == "window" && t.window == caption; });
  }
  void windowGone(const std::string& caption) {
    waitUntilGone("window \"" + caption + "\" closed",
                  [&](const Thing& t) { return t.kind == "window" && t.window == caption; });
  }
  Thing control(const std::string& window, runtime::ControlId id) {
    const std::string number = std::to_string(id);
    return waitFor("control " + number + " of \"" + window + "\"",
                   [&](const Thing& t) { return t.kind == "control" && t.window == window && t.id == number; });
  }
  // Waits until the control shows that text (blanks around it do not count).
  Thing controlShowing(const std::string& window, runtime::ControlId id, const std::string& text) {
    const std::string number = std::to_string(id);
    return waitFor("control " + number + " of \"" + window + "\" showing \"" + text + "\"", [&](const Thing& t) {
      return t.kind == "control" && t.window == window && t.id == number && trimmed(t.text) == text;
    });
  }
  // Whether the control comes to show the text within the time given (no miss when it does not).
  bool shows(const std::string& window, runtime::ControlId id, const std::string& text,
             std::chrono::milliseconds patience) {
    const std::string number = std::to_string(id);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const Thing& t : map()) {
        if (t.kind == "control" && t.window == window && t.id == number && trimmed(t.text) == text) return true;
      }
      std::this_thread::sleep_for(60ms);
    }
    return false;
  }
  Thing thing(const std::string& kind, const std::string& window, const std::string& text) {
    return waitFor(kind + " \"" + text + "\" of \"" + window + "\"",
                   [&](const Thing& t) { return t.kind == kind && t.window == window && t.text == text; });
  }
  Thing box(const std::string& text) {
    return waitFor("message box \"" + text + "\"", [&](const Thing& t) { return t.kind == "box" && t.text == text; });
  }

  // The left button at the thing's centre.
  void click(const Thing& thing) {
    lastClick_ = thing.describe();
    xdotool("mousemove --sync " + std::to_string(thing.x + thing.width / 2) + " " +
            std::to_string(thing.y + thing.height / 2) + " click 1");
  }
  void key(const std::string& keys) { xdotool("key --delay 30 " + keys); }
  void type(const std::string& text) { xdotool("type --delay 30 -- " + shellQuoted(text)); }

  // Clicks into the entry, replaces what it holds with the text and leaves it with Tab. xdotool types a letter the
  // keyboard lacks (é, ñ) on a key it maps for that one press and maps back at once; on a loaded machine the
  // program may read the keyboard's map after it was put back, and the letter never arrives. That race is the
  // tool's, not the program's: an entry with such letters is typed again, up to three times, until it shows them.
  void fill(const std::string& window, runtime::ControlId entry, const std::string& text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    for (int attempt = 1;; ++attempt) {
      click(control(window, entry));
      key("ctrl+a");
      type(text);
      key("Tab");
      if (ascii || attempt == 3 || shows(window, entry, text, 3s)) return;
    }
  }

  [[noreturn]] void miss(const std::string& what) const {
    std::string shown;
    for (const Thing& thing : map()) {
      if (thing.kind != "serial") shown += "\n  " + thing.describe();
    }
    const std::string clicked = lastClick_.empty() ? "" : "\nLast click: at the centre of the " + lastClick_;
    throw Missed("Missed at the step '" + step_ + "': " + what + clicked + "\nOn screen:" + shown);
  }

 private:
  static std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }

  void xdotool(const std::string& arguments) {
    const auto result = runCommand("DISPLAY=" + display_ + " LC_ALL=C.UTF-8 xdotool " + arguments + " 2>&1");
    if (result.status != 0) miss("xdotool " + arguments + " failed: " + result.out);
  }

  std::string display_;
  fs::path map_;
  testing_support::RunningVarnobc& program_;
  std::string step_;
  std::string lastClick_;
};

class ClerkMonthOnX : public ::testing::Test {
 protected:
  // The rows of a query on the store, as another program reads them.
  std::string sql(const std::string& query) const {
    if (scratch.postgres()) return scratch.sql(query);
    const auto result = runCommand("sqlite3 -separator '|' " + quoted(data / "radezo.db") + " " + shellQuoted(query));
    return result.status == 0 ? result.out : "sqlite3 failed: " + result.out;
  }

  testing_support::ScratchStore scratch;
  fs::path data = scratch.path() / "datos";
  // What --data names: the data folder `varnobc init` makes, or the test's database on the server.
  std::string store = scratch.postgres() ? scratch.location() : data.string();
  fs::path mapFile = scratch.path() / "ventanas.map";
  fs::path pdf = scratch.path() / "boleta marzo.pdf";
};

TEST_F(ClerkMonthOnX, AddsABusinessDeclaresItsMonthSavesTheSlipAndClosesFromTheMenuAnsweringTheFormsQuestion) {
  const auto init = testing_support::runVarnobc({"--data", store, "init"});
  ASSERT_EQ(init.status, 0) << init.err;
  XServer x(scratch.path() / "xvfb.log");
  const fs::path runtimeDir = scratch.path() / "xdg";
  fs::create_directories(runtimeDir);
  fs::permissions(runtimeDir, fs::perms::owner_all);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start: " << testing_support::fileText(scratch.path() / "xvfb.log");
  testing_support::RunningVarnobc program(
      {"--data", store}, {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtimeDir.string(),
                          "VARNOBC_WINDOW_MAP=" + mapFile.string()});
  Desk desk(x.display(), mapFile, program);
  const auto started = std::chrono::steady_clock::now();

  std::string failure;
  bool answeredToLeave = false;
  try {
    desk.step("the frame opens");
    desk.window(kFrame);

    desk.step("\"&Cuenta Depósito\" takes the bank, the account and the bank's code");
    desk.click(desk.thing("menu", kFrame, "&Cuenta Depósito"));
    desk.window(kForm);
    desk.fill(kForm, Banco::BAN1_NOMBRE, "Banco de la Nación");
    desk.controlShowing(kForm, Banco::BAN1_NOMBRE, "Banco de la Nación");
    desk.fill(kForm, Banco::BAN1_CUENTA, "4021-77");
    desk.controlShowing(kForm, Banco::BAN1_CUENTA, "4021-77");
    desk.fill(kForm, Banco::BAN1_CODIGO, "01107");
    desk.controlShowing(kForm, Banco::BAN1_CODIGO, "01107");
    desk.click(desk.control(kForm, Banco::OK));
    desk.windowGone(kForm);

    desk.step("Empresas > Carga de Empresas opens the business list");
    desk.click(desk.thing("menu", kFrame, "&Empresas"));
    desk.click(desk.thing("item", "&Empresas", "Carga de Empresas"));
    desk.window(kBrowse);

    desk.step("\"&Agregar\" opens the business form");
    desk.click(desk.control(kBrowse, Comercios::INSERT3));
    desk.window(kForm);

    desk.step("the business's name, CUIT and province typed into the form");
    desk.fill(kForm, Comercio::COM1_RAZONSOCIAL, "Almacén La Estrella");
    desk.controlShowing(kForm, Comercio::COM1_RAZONSOCIAL, "Almacén La Estrella");
    desk.fill(kForm, Comercio::COM1_CUIT, "30712345671");
    desk.controlShowing(kForm, Comercio::COM1_CUIT, "30-71234567-1");
    desk.fill(kForm, Comercio::COM1_PROVINCIA, "14");
    desk.controlShowing(kForm, Comercio::PR1_DESCRIPCION, "Córdoba");

    desk.step("\"&Aceptar\" stores the business and the list shows it");
    desk.click(desk.control(kForm, Comercio::OK));
    desk.windowGone(kForm);
    desk.waitFor("the new business in the list", [](const Thing& t) {
      return t.kind == "row" && t.window == kBrowse && t.id == std::to_string(Comercios::BROWSE1) &&
             t.text.find("Almacén La Estrella | 30-71234567-1") != std::string::npos;
    });

    desk.step("\"&Salir\" closes the business list");
    desk.click(desk.control(kBrowse, Comercios::CLOSE));
    desk.windowGone(kBrowse);

    desk.step("\"&Declaracion Jurada\" opens the declaration window");
    desk.click(desk.thing("menu", kFrame, "&Declaracion Jurada"));
    desk.window(kDeclaration);

    desk.step("the business picked from the look-up list");
    desk.click(desk.control(kDeclaration, Declaracion::CALLLOOKUP));
    desk.window(kLookup);
    desk.click(desk.waitFor("the business in the look-up list", [](const Thing& t) {
      return t.kind == "row" && t.window == kLookup && t.text.find("Almacén La Estrella") != std::string::npos;
    }));
    desk.click(desk.control(kLookup, Lookup::SELECT));
    desk.windowGone(kLookup);
    desk.controlShowing(kDeclaration, Declaracion::COM1_RAZONSOCIAL, "Almacén La Estrella");
    desk.controlShowing(kDeclaration, Declaracion::G_EMPRESA, "1");

    desk.step("the month, the year and the figures typed");
    desk.fill(kDeclaration, Declaracion::G_MES, "3");
    desk.controlShowing(kDeclaration, Declaracion::G_MES, "3");
    desk.fill(kDeclaration, Declaracion::G_ANO, "2024");
    desk.controlShowing(kDeclaration, Declaracion::G_ANO, "2024");
    desk.fill(kDeclaration, Declaracion::G_REMUNART100, "123456,78");
    desk.controlShowing(kDeclaration, Declaracion::G_DEPOSART100, "2.469,14");
    desk.fill(kDeclaration, Declaracion::G_PERART100, "7");
    desk.controlShowing(kDeclaration, Declaracion::G_PERART100, "7");
    desk.fill(kDeclaration, Declaracion::G_REMUNCS, "50000");
    desk.controlShowing(kDeclaration, Declaracion::G_DEPOSCS, "1.000,00");
    desk.fill(kDeclaration, Declaracion::G_PERCS, "5");
    desk.controlShowing(kDeclaration, Declaracion::G_PERCS, "5");
    desk.controlShowing(kDeclaration, Declaracion::G_TOTAL, "3.469,14");

    desk.step("\"Aceptar\" asks twice and previews the slip");
    desk.click(desk.control(kDeclaration, Declaracion::BUTTON4));
    const Thing confirm = desk.box("Confirma la Operación...?");
    desk.click(desk.thing("button", confirm.window, "&SI"));
    const Thing print = desk.box("Imprime la Boleta.?");
    desk.click(desk.thing("button", print.window, "&SI"));
    desk.window(kPreview);

    desk.step("the slip saved as PDF from the preview's \"&Guardar como PDF...\"");
    desk.click(desk.thing("menu", kPreview, "&Archivo"));
    desk.click(desk.thing("item", "&Archivo", "&Guardar como PDF..."));
    const Thing name = desk.waitFor("the file dialog's name entry", [](const Thing& t) {
      return t.kind == "entry" && t.window == "Guardar como PDF" && t.id == "fileNameEdit";
    });
    desk.click(name);
    desk.key("ctrl+a");
    desk.type(pdf.string());
    desk.key("Return");
    desk.waitUntilGone("the file dialog closed", [](const Thing& t) { return t.window == "Guardar como PDF"; });
    const auto written = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(pdf) && std::chrono::steady_clock::now() < written) std::this_thread::sleep_for(100ms);
    if (!fs::exists(pdf)) desk.miss("no PDF at " + pdf.string());

    desk.step("the preview's \"Salir\" leaves the declaration window ready for the next one");
    desk.click(desk.thing("tool", kPreview, "Salir"));
    desk.windowGone(kPreview);
    desk.controlShowing(kDeclaration, Declaracion::COM1_RAZONSOCIAL, "");

    desk.step("a second business's name half typed into its form");
    desk.click(desk.thing("menu", kFrame, "&Empresas"));
    desk.click(desk.thing("item", "&Empresas", "Carga de Empresas"));
    desk.window(kBrowse);
    desk.click(desk.control(kBrowse, Comercios::INSERT3));
    desk.window(kForm);
    // Typed and not left: the entry the user is in holds the form's only change when the program is closed.
    desk.click(desk.control(kForm, Comercio::COM1_RAZONSOCIAL));
    desk.key("ctrl+a");
    desk.type("Kiosco El Sol");
    desk.controlShowing(kForm, Comercio::COM1_RAZONSOCIAL, "Kiosco El Sol");

    desk.step("the frame's \"&Salir\" makes the form ask, and \"&No\" keeps the form with the name typed");
    desk.click(desk.thing("menu", kFrame, "&Salir"));
    const Thing ask = desk.box("¿Desea Ud.cancelar?");
    desk.click(desk.thing("button", ask.window, "&No"));
    desk.waitUntilGone("the question answered", [](const Thing& t) { return t.kind == "box"; });
    desk.window(kForm);
    desk.controlShowing(kForm, Comercio::COM1_RAZONSOCIAL, "Kiosco El Sol");

    desk.step("the frame's \"&Salir\" makes the form ask again, and \"&Sí\" ends the program");
    desk.click(desk.thing("menu", kFrame, "&Salir"));
    const Thing again = desk.box("¿Desea Ud.cancelar?");
    desk.click(desk.thing("button", again.window, "&Sí"));
    answeredToLeave = true;
  } catch (const Missed& missed) {
    failure = missed.what();
  }
  const auto ended = program.wait(failure.empty() ? 30 : 0);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  if (!failure.empty()) FAIL() << failure << "\nafter " << seconds.count() << " s; the program said:\n" << ended.err;
  std::cout << "the road took " << seconds.count() << " s\n";
  ASSERT_TRUE(answeredToLeave);
  EXPECT_EQ(ended.status, 0) << "the program did not end by itself after the question was answered\n" << ended.err;

  // What was stored: the business, and its month's declaration with the figures copied into it; the second
  // business, left when the program was closed, is not.
  EXPECT_EQ(sql(R"(SELECT "ID", "RAZONSOCIAL", "CUIT", "PROVINCIA" FROM "Comercio" ORDER BY "ID")"),
            "1|Almacén La Estrella|30712345671|14\n");
  const std::string march = std::to_string(runtime::makeDate(1, 3, 2024));
  EXPECT_THAT(sql(R"(SELECT "COMERCIO", "FECHA", "REMUNART100", "EMPLEAART100", "DEPOSIART100", "REMUNART101", )"
                  R"("EMPLEAART101", "DEPOSIART101", "BOLETA" FROM "CTA_COME")"),
              testing::MatchesRegex("1\\|" + march + "\\|12345678\\|7\\|246914\\|5000000\\|5\\|100000\\|[0-9]+\n"));
  EXPECT_EQ(sql(R"(SELECT "REMUNART100", "PERSART100", "DEPOSART100", "REMUNCS", "PERSCS", "DEPOSCS" FROM "Comercio" )"
                R"(WHERE "ID" = 1)"),
            "12345678|7|246914|5000000|5|100000\n");

  // The slip the bank gets.
  const auto text = runCommand("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -");
  ASSERT_EQ(text.status, 0) << text.out;
  EXPECT_THAT(text.out, HasSubstr("Almacén La Estrella"));
  for (const char* figure : {"123.456,78", "2.469,14", "50.000,00", "1.000,00", "3.469,14"}) {
    EXPECT_THAT(text.out, HasSubstr(figure));
  }
  // Each bar code begins with the bank's code typed in the deposit account.
  const std::vector<std::string> codes = testing_support::slipBarCodes(pdf);
  EXPECT_EQ(codes.size(), 3u) << testing::PrintToString(codes);
  for (const std::string& code : codes) EXPECT_THAT(code, testing::StartsWith("*01107")) << code;
}

}  // namespace
