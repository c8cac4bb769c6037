// A station of its own, for the tests of stations declaring at the same time: this process runs the sworn
// declaration window on a thread of its own, with its own connection to the store, the test driver at its
// screens, and declares one month after the other as a clerk would.
//
//   declaration_station STORE STATION BUSINESS/MONTH/YEAR...
//
// STORE is a data folder or a postgresql:// URI; STATION (1, 2...) sets the figures typed, so that each
// station's declarations can be told apart in the store. For each declaration it types the business, the
// month, the year, "Modificar" and its figures, says "lista B/M/Y" on standard output and waits for a line on
// standard input (the moment to press "Aceptar"; at the end of the input it goes on by itself), confirms, and
// answers no to printing the slip and no to overwriting a month already declared. Then it says one line:
//
//   confirmada B/M/Y REMUN100 PERS100 DEPOS100 REMUNCS PERSCS DEPOSCS   the declaration was stored
//   rechazada B/M/Y                                                     the month was declared already
//   falla B/M/Y TEXT                                                    anything else the window said
//
// with the remunerations and persons as typed and the deposits as the window computed them (decimals with a
// point, two places). "fin" ends the output; a failure of the driver ends the process with status 1.

#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "procedures/win_declaracion_jurada.h"
#include "runtime/files/data_folder.h"
#include "runtime/process/message_box.h"
#include "runtime/testing/test_driver.h"
#include "runtime/values/text.h"
#include "ui/message_window_service.h"
#include "util/ini_mgr.h"

namespace {

namespace Ctl = procedures::DeclaracionCtl;

constexpr int kSi = 1;
constexpr int kNo = 2;

struct Declaration {
  std::string business, month, year;
  std::string key() const { return business + "/" + month + "/" + year; }
};

bool parse(const std::string& text, Declaration& out) {
  const std::size_t first = text.find('/');
  const std::size_t second = first == std::string::npos ? first : text.find('/', first + 1);
  if (second == std::string::npos) return false;
  out = {text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
  return !out.business.empty() && !out.month.empty() && !out.year.empty();
}

// The figures a station types for its n-th declaration: whole units and cents, as typed and as stored.
struct Figures {
  std::string remun100, pers100, remunCs, persCs;
};

Figures figuresFor(int station, int n) {
  const int units = station * 10000 + n * 10 + 1;
  return {std::to_string(units) + ",34", std::to_string(station * 10 + n % 10), std::to_string(units / 2) + ",75",
          std::to_string(n % 7 + 1)};
}

std::string withPoint(std::string typed) {
  if (const std::size_t comma = typed.find(','); comma != std::string::npos) typed[comma] = '.';
  return typed;
}

std::string shown(const app::SharedValue<Money>& value) { return value.get().value().toString(2); }

class Station {
 public:
  explicit Station(int station) : station_(station) {}

  void open() {
    driver_.start([] {
      dictionary::access::DctInit();
      procedures::Win_DeclaracionJurada();
      dictionary::access::DctKill();
    });
  }

  void declare(const Declaration& d, int n) {
    const Figures f = figuresFor(station_, n);
    driver_.type(Ctl::G_EMPRESA, d.business);
    driver_.type(Ctl::G_MES, d.month);
    driver_.type(Ctl::G_ANO, d.year);
    driver_.press(Ctl::BUTTON5);  // "Modificar": both deposits follow the remunerations typed
    driver_.type(Ctl::G_REMUNART100, f.remun100);
    driver_.type(Ctl::G_PERART100, f.pers100);
    driver_.type(Ctl::G_REMUNCS, f.remunCs);
    driver_.type(Ctl::G_PERCS, f.persCs);
    const std::string confirmed = "confirmada " + d.key() + " " + withPoint(f.remun100) + " " + f.pers100 + " " +
                                  shown(G_DEPOSART100) + " " + withPoint(f.remunCs) + " " + f.persCs + " " +
                                  shown(G_DEPOSCS);
    say("lista " + d.key());
    std::string go;
    std::getline(std::cin, go);

    const std::size_t before = driver_.messages().size();
    driver_.answerNext(kSi);  // "Confirma la Operación...?"
    driver_.answerNext(kNo);  // the slip not printed, or the month already declared not overwritten
    std::string driverFailure;
    try {
      driver_.press(Ctl::BUTTON4);
    } catch (const runtime::DriverError& e) {
      driverFailure = e.what();  // a box that was not one of the two questions
    }
    std::vector<std::string> texts;
    const std::vector<runtime::ShownMessage> shownBoxes = driver_.messages();
    for (std::size_t i = before; i < shownBoxes.size(); ++i) texts.push_back(runtime::toUtf8(shownBoxes[i].text));
    if (driverFailure.empty() && texts.size() == 2 && texts[1] == "Imprime la Boleta.?") {
      say(confirmed);
    } else if (driverFailure.empty() && texts.size() == 2 && texts[1] == "Este mes ya fue generado. Confirma..?") {
      say("rechazada " + d.key());
    } else {
      std::string all;
      for (const std::string& text : texts) all += " [" + text + "]";
      say("falla " + d.key() + all + (driverFailure.empty() ? "" : " " + driverFailure));
    }
  }

  void close() {
    driver_.press(Ctl::CANCEL);
    driver_.endProcedures();
  }

 private:
  static void say(const std::string& line) { std::cout << line << std::endl; }

  int station_;
  runtime::TestDriver driver_;
  ui::MessageWindowInstalled messageWindow_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "uso: declaration_station ALMACEN ESTACION COMERCIO/MES/AÑO...\n";
    return 2;
  }
  const std::string store = argv[1];
  const int station = std::atoi(argv[2]);
  std::vector<Declaration> declarations;
  for (int i = 3; i < argc; ++i) {
    Declaration d;
    if (!parse(argv[i], d)) {
      std::cerr << "declaration_station: no es COMERCIO/MES/AÑO: " << argv[i] << "\n";
      return 2;
    }
    declarations.push_back(d);
  }
  if (data::isServerLocation(store)) {
    data::setStoreLocation(store);
  } else {
    runtime::setDataFolder(store);
  }
  GlobalErrors.Init(errors::threadErrorStatus);
  INIMgr.Init("radezo.INI");
  int status = 0;
  try {
    Station clerk(station);
    clerk.open();
    for (std::size_t n = 0; n < declarations.size(); ++n) clerk.declare(declarations[n], static_cast<int>(n));
    clerk.close();
    std::cout << "fin" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "declaration_station " << station << ": " << e.what() << "\n";
    status = 1;
  }
  INIMgr.Kill();
  GlobalErrors.Kill();
  return status;
}
