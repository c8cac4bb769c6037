/*
 * Turns a programming error into a Hand-icon message box, showing the module name and source line
 * followed by the message. It then halts with the same text on one line.
 */
#include "runtime/process/assertion.h"

#include <string>

#include "runtime/process/halt.h"
#include "runtime/process/message_box.h"
#include "runtime/values/text.h"

namespace runtime {

std::string_view moduleName(Module module) {
  switch (module) {
    case Module::FILEMGR: return "FILEMGR";
    case Module::ERRORMGR: return "ERRORMGR";
    case Module::WINDOWMGR: return "WINDOWMGR";
    case Module::BROWSEMGR: return "BROWSEMGR";
    case Module::TOOLBARMGR: return "TOOLBARMGR";
    case Module::REPORTMGR: return "REPORTMGR";
    case Module::BREAKMGR: return "BREAKMGR";
    case Module::UTILMGR: return "UTILMGR";
  }
  // Reached only for a value outside the listed enumerators, such as a cast integer.
  return "?";
}

void programmingError(Module module, std::string_view message, std::source_location where) {
  std::string place(std::string("Error de programación en "_cp));
  place.append(moduleName(module)).append(", línea "_cp).append(std::to_string(where.line())).append(":");
  MessageBoxRequest box;
  box.caption = "Error de programación"_cp;
  // The "|" puts the place and the message on separate box lines, e.g. "Error de programación en
  // FILEMGR, línea 42:" then the message. The halt text below joins them with a space instead.
  box.text = place + "|" + std::string(message);
  box.icon = Icon::Hand;
  messageBoxService().showMessage(box);
  halt(place + " " + std::string(message));
}

}  // namespace runtime
