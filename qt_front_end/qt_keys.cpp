/*
 * Turns a Qt key press into the window runtime's key code and typed character. Letters and digits
 * keep Qt's code, function and editing keys map to Key values, and other keys use their single
 * printable byte; Shift, Ctrl and Alt are or-ed in as flags.
 */
#include "qt_front_end/qt_keys.h"

#include "runtime/report_render/qt_text.h"
#include "runtime/window/events.h"

namespace runtime::qt {

int keyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  int code = 0;
  // Qt codes letters and digits by their uppercase ASCII values, so they pass through unchanged:
  // Shift+a gives 'A' with the Shift flag.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    code = key;
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    // F5 gives Key::F1 + 4.
    code = Key::F1 + (key - Qt::Key_F1);
  } else {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter: code = Key::Enter; break;
      case Qt::Key_Escape: code = Key::Escape; break;
      case Qt::Key_Tab: code = Key::Tab; break;
      case Qt::Key_Backspace: code = Key::Backspace; break;
      case Qt::Key_Space: code = Key::Space; break;
      case Qt::Key_PageUp: code = Key::PageUpKey; break;
      case Qt::Key_PageDown: code = Key::PageDownKey; break;
      case Qt::Key_End: code = Key::End; break;
      case Qt::Key_Home: code = Key::Home; break;
      case Qt::Key_Left: code = Key::Left; break;
      case Qt::Key_Up: code = Key::Up; break;
      case Qt::Key_Right: code = Key::Right; break;
      case Qt::Key_Down: code = Key::Down; break;
      case Qt::Key_Insert: code = Key::Insert; break;
      case Qt::Key_Delete: code = Key::Delete; break;
      case Qt::Key_Menu: code = Key::Apps; break;
      default: {
        const std::string typed = fromQt(event.text());
        // Control characters and text converting to several bytes or none get no code.
        if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32)
          code = static_cast<unsigned char>(typed[0]);
      }
    }
  }
  // Returning before the modifiers means a bare Shift or Ctrl press never yields a code made only
  // of flags.
  if (code == 0) return 0;
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & Qt::ShiftModifier) code |= Key::Shift;
  if (mods & Qt::ControlModifier) code |= Key::Ctrl;
  if (mods & Qt::AltModifier) code |= Key::Alt;
  return code;
}

char keyCharOf(const QKeyEvent& event) {
  const std::string typed = fromQt(event.text());
  return typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32 ? typed[0] : 0;
}

}  // namespace runtime::qt
