/*
 * Builds and runs a demonstration window and records each event it receives in an EventLog, so
 * that tests can check what arrived and in what order. runDemo fills the Fields struct and binds
 * its members to controls through mainWindow, then loops on accept. In that loop, onAccepted
 * reacts to each control, runSecond opens a window over the first on the same thread, and
 * runOnOwnThread runs a window on a new thread that notifies the demo thread. The EventLog is
 * shared by those threads and guards its list and cursors with one mutex.
 */
#include "demo_window.h"

#include <cstdint>

#include "runtime/process/threads.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "runtime/window/queue.h"
#include "runtime/window/window.h"
#include "runtime/window/window_runtime.h"

namespace demo {

using namespace runtime;

// Called from the demo thread and from the window's own thread, hence the lock.
void EventLog::add(std::string window, const WindowEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back({std::move(window), event});
}

// Returns a copy made under the lock, so the caller reads a snapshot while the windows keep
// logging.
std::vector<Received> EventLog::all() const {
  std::lock_guard lock(mutex_);
  return events_;
}

// seen_[window] is a per-window cursor into events_, created at 0 on first use, so each call
// returns only the events that arrived since the last take for that window, leaving out Selected.
// For example, with events A, B, A, take("A") returns two events and moves the cursor to 3; the
// next take("A") returns only later ones.
std::vector<std::pair<int, ControlId>> EventLog::take(const std::string& window) {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<int, ControlId>> out;
  for (std::size_t& seen = seen_[window]; seen < events_.size(); ++seen) {
    const Received& r = events_[seen];
    if (r.window == window && r.event.code != Event::Selected) out.emplace_back(r.event.code, r.event.control);
  }
  return out;
}

// The cursors are reset along with the events; otherwise they would point past the end of the new
// list.
void EventLog::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
  seen_.clear();
}

namespace {

struct Row {
  std::int32_t code;
  std::string description;
  Decimal amount;
};

// The values the controls are bound to. runDemo holds them for its whole event loop.
struct Fields {
  FixedString<30> nombre;
  PackedDecimal<7> importe;
  std::int32_t cantidad = 0;
  std::int32_t activo = 0;
  std::string obs;
  std::string estado;
  Queue<Row> filas;
};

// Each entry's mask ("s30", "n-17.2", "n5") sets how its bound field is shown and how typed text
// is read back into it; the list columns use masks the same way.
WindowDef mainWindow(Fields& f) {
  WindowDef w(std::string(fromUtf8(kCaption)));
  w.font("Arial", 8).at(0, 0, 330, 236).statusBar({120, 120});
  w.menuBar({menu(Ctl::MENU_ARCHIVO, "&Archivo")
                 .with({item(Ctl::LIMPIAR, "&Limpiar").statusText("Borra lo ingresado"), separator(),
                        item(Ctl::SALIR, "&Salir")})});
  w.add(prompt("&Nombre:").at(8, 8, 50, 10));
  w.add(entry(Ctl::NOMBRE, bind(f.nombre), "s30").at(64, 8, 120, 10).required().tipText("Nombre y apellido"));
  w.add(prompt("&Importe:").at(8, 22, 50, 10));
  w.add(entry(Ctl::IMPORTE, bind(f.importe), "n-17.2").at(64, 22, 70, 10));
  w.add(prompt("&Cantidad:").at(8, 36, 50, 10));
  w.add(entry(Ctl::CANTIDAD, bind(f.cantidad), "n5").at(64, 36, 30, 10));
  w.add(check(Ctl::ACTIVO, "Ac&tivo", bind(f.activo)).at(140, 36, 50, 10));
  w.add(
      sheet(Ctl::TABS)
          .at(4, 52, 322, 140)
          .with(
              {tab(Ctl::TAB_GENERAL, "General")
                   .with({prompt(std::string(fromUtf8("Observación:"))).at(12, 72, 60, 10),
                          entry(Ctl::OBS, bind(f.obs), "s40").at(76, 72, 160, 10)}),
               tab(Ctl::TAB_LISTA, "Lista")
                   .with({list(Ctl::FILAS, listOf(f.filas, &Row::code, &Row::description, &Row::amount),
                               {column(std::string(fromUtf8("Código")), 40, Align::Right, "n5"),
                                column(std::string(fromUtf8("Descripción")), 150, Align::Left, "s30").inGroup("Datos"),
                                column("Importe", 80, Align::Decimal, "n-14.2").inGroup("Datos")})
                              .at(10, 70, 310, 116)
                              .tipText("Filas de la prueba")})}));
  w.add(button(Ctl::ACEPTAR, "&Aceptar").at(8, 198, 50, 14).defaultButton());
  w.add(button(Ctl::CANCELAR, "&Cancelar").at(62, 198, 50, 14).cancelButton());
  w.add(button(Ctl::PREGUNTAR, "&Preguntar").at(116, 198, 50, 14));
  w.add(button(Ctl::SEGUNDA, "&Otra ventana").at(170, 198, 60, 14));
  w.add(button(Ctl::HILO, "Otro &hilo").at(234, 198, 60, 14));
  w.add(display(Ctl::ESTADO, bind(f.estado), "").at(8, 218, 310, 10));
  return w;
}

// A window over the first one, on the same thread: what it returns is what the user typed.
std::string runSecond(EventLog& log, Window& caller) {
  std::string texto = "inicial";
  WindowDef def(std::string(fromUtf8(kSecondCaption)));
  def.font("MS Sans Serif", 8).at(20, 20, 160, 60);
  def.add(prompt("Texto:").at(8, 8, 30, 10));
  def.add(entry(Ctl::TEXTO, bind(texto), "s20").at(40, 8, 100, 10));
  def.add(button(Ctl::CERRAR, "&Cerrar").at(50, 30, 50, 14).defaultButton());
  // The first window is passed as the caller, so this window opens over it.
  Window second(std::move(def), &caller);
  WindowEvent e;
  while (second.accept(e)) {
    log.add(second.caption(), e);
    // CERRAR posts CloseWindow rather than leaving the loop, so closing goes through accept like
    // any other close.
    if (e.code == Event::Accepted && e.control == Ctl::CERRAR) second.post(Event::CloseWindow);
  }
  return texto;
}

// A window on a thread of its own: a timer fills its progress bar; "Avisar" notifies the demonstration.
void runOnOwnThread(EventLog& log, int demoThread) {
  // progreso is bound to the bar. Each Timer event adds 25, so the fourth tick reaches 100, stops
  // the timer with setTimer(0), and leaves the bar full.
  std::int32_t progreso = 0;
  WindowDef def(std::string(fromUtf8(kThreadCaption)));
  def.font("Verdana", 8).at(40, 40, 150, 60);
  def.add(progress(Ctl::PROGRESO, bind(progreso)).at(8, 8, 130, 10));
  def.add(button(Ctl::AVISAR, "&Avisar").at(8, 30, 50, 14));
  def.add(button(Ctl::TERMINAR, "&Terminar").at(70, 30, 50, 14));
  Window own(std::move(def));
  own.setTimer(2);
  WindowEvent e;
  while (own.accept(e)) {
    log.add(own.caption(), e);
    if (e.code == Event::Timer) {
      progreso += 25;
      own.display(Ctl::PROGRESO);
      if (progreso >= 100) own.setTimer(0);
    } else if (e.code == Event::Accepted && e.control == Ctl::AVISAR) {
      // Sends code 7 with parameter 42 to the demo thread; runDemo's Notify case shows it as
      // "Aviso 7/42".
      notifyThread(demoThread, 7, 42);
    } else if (e.code == Event::Accepted && e.control == Ctl::TERMINAR) {
      own.post(Event::CloseWindow);
    }
  }
}

// Cases that change estado break out to the single refresh of ESTADO at the end; cases that return
// either refresh what they changed themselves or show nothing.
void onAccepted(EventLog& log, Window& w, Fields& f, ControlId control) {
  switch (control) {
    case Ctl::IMPORTE: f.estado = "Importe " + Decimal(f.importe).toString(2); break;
    case Ctl::CANTIDAD: f.estado = "Cantidad " + std::to_string(f.cantidad); break;
    case Ctl::ACTIVO: f.estado = f.activo ? "Activo" : "Inactivo"; break;
    case Ctl::ACEPTAR: w.startAcceptAll(); return;
    case Ctl::CANCELAR:
    case Ctl::SALIR: w.post(Event::CloseWindow); return;
    case Ctl::LIMPIAR:
      f.nombre = "";
      f.importe = Decimal();
      f.cantidad = 0;
      // A display with no control refreshes every bound control, showing the three cleared fields.
      w.display();
      return;
    case Ctl::PREGUNTAR: {
      const int answer = message(std::string(fromUtf8("¿Continúa?|Segunda línea")), "Pregunta", Icon::Question,
                                 std::string(fromUtf8("&SI|&No")), 2);
      f.estado = "Respuesta " + std::to_string(answer);
      break;
    }
    case Ctl::SEGUNDA: f.estado = "Segunda: " + runSecond(log, w); break;
    case Ctl::HILO: {
      const int me = threadNumber();
      // The lambda keeps a reference to log, so the log has to outlive the new thread; the demo's
      // thread number is copied so the window can notify it.
      startThread([&log, me] { runOnOwnThread(log, me); });
      return;
    }
    default: return;
  }
  w.display(Ctl::ESTADO);
}

}  // namespace

void runDemo(EventLog& log) {
  Fields f;
  for (int i = 1; i <= kRows; ++i) {
    // Row i has amount i*150 cents; row 3, for example, holds 4.50.
    f.filas.add({i, std::string(fromUtf8("Artículo ")) + std::to_string(i), Decimal::cents(i * 150)});
  }
  Window w(mainWindow(f));
  WindowEvent e;
  while (w.accept(e)) {
    // Each event is logged before it is handled, so the log also holds events that only prompt a
    // refresh.
    log.add(w.caption(), e);
    switch (e.code) {
      case Event::OpenWindow: w.select(Ctl::NOMBRE); break;
      case Event::Accepted: onAccepted(log, w, f, e.control); break;
      // Shows the reason the entry was refused and puts the selection back on that control.
      case Event::Rejected:
        beep(150, 16);
        f.estado = std::string(fromUtf8("Rechazado: ")) + w.rejection(e.control);
        w.display(Ctl::ESTADO);
        w.select(e.control);
        break;
      case Event::Completed:
        message("Datos guardados de " + std::string(f.nombre.clipped()), std::string(fromUtf8(kCaption)),
                Icon::Information);
        break;
      case Event::NewSelection:
        if (e.control == Ctl::FILAS) {
          f.estado = "Fila " + std::to_string(w.choice(Ctl::FILAS));
          w.display(Ctl::ESTADO);
        }
        break;
      // takeNotification is checked, so a Notify event whose notification has already been taken
      // changes nothing.
      case Event::Notify: {
        Notification note;
        if (takeNotification(note)) {
          f.estado = "Aviso " + std::to_string(note.code) + "/" + std::to_string(note.parameter);
          w.display(Ctl::ESTADO);
        }
        break;
      }
      case Event::CloseWindow:
        // Any answer other than the first button calls skipDefault, which keeps the window open.
        if (message(std::string(fromUtf8("¿Cierra la demostración?")), std::string(fromUtf8(kCaption)), Icon::Question,
                    std::string(fromUtf8("&SI|&No")), 2) != 1) {
          w.skipDefault();
        }
        break;
      default: break;
    }
  }
}

}  // namespace demo
