#pragma once
// A small demonstration window that exercises the window runtime the way the program's procedures do:
// entries with pictures, a required entry and the accept-all pass, buttons and a menu, tabs, a list of a few
// hundred rows, message boxes, a second window over the first on the same thread and a window on a thread of
// its own that notifies the first. Both front ends' tests drive it; it records every event it receives.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/window/events.h"

namespace demo {

namespace Ctl {
enum : runtime::ControlId {
  NOMBRE = 1,
  IMPORTE,
  CANTIDAD,
  ACTIVO,
  TABS,
  TAB_GENERAL,
  OBS,
  TAB_LISTA,
  FILAS,
  ACEPTAR,
  CANCELAR,
  PREGUNTAR,
  SEGUNDA,
  HILO,
  ESTADO,
  MENU_ARCHIVO,
  LIMPIAR,
  SALIR,
  // the second window
  TEXTO = 40,
  CERRAR,
  // the window of the other thread
  AVISAR = 60,
  PROGRESO,
  TERMINAR
};
}  // namespace Ctl

constexpr int kRows = 300;
constexpr const char* kCaption = "Demostración";  // UTF-8 here; the window shows it in Windows-1252
constexpr const char* kSecondCaption = "Segunda ventana";
constexpr const char* kThreadCaption = "Ventana del hilo";

struct Received {
  std::string window;  // caption, Windows-1252
  runtime::WindowEvent event;
};

// What the demonstration's windows received, in order; shared by its threads.
class EventLog {
 public:
  void add(std::string window, const runtime::WindowEvent& event);
  std::vector<Received> all() const;
  // The codes received by a window since the last call for it, leaving out the focus changes (Selected).
  std::vector<std::pair<int, runtime::ControlId>> take(const std::string& window);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Received> events_;
  std::map<std::string, std::size_t> seen_;
};

// The demonstration procedure; returns when its window closes.
void runDemo(EventLog& log);

}  // namespace demo
