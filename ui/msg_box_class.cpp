#include "ui/msg_box_class.h"

#include "runtime/window/window_def.h"

namespace ui {

using namespace runtime;

// MsgRVal starts as the request's default button, so closing without pressing a button returns
// that value. The rows are copied into the history handler, which the list reads.
MsgBoxClass::MsgBoxClass(const HistoryWindowRequest& request)
    : Caption(request.caption), Icon(request.icon), MsgButtons(request.buttons), MsgRVal(request.defaultButton) {
  HistoryHandler.History = request.rows;
}

WindowDef MsgBoxClass::definition() const {
  WindowDef w("Error");
  // All eight buttons are laid out in one row at x = 7 + i * 37 and start hidden; for example, i =
  // 7 puts the last button at x 266, so its right edge is at 300, inside the 306-wide window.
  w.font("MS Sans Serif", 8).at(0, 0, 306, 150);
  w.add(image(kImage, {}).at(6, 6, 24, 24));
  w.add(list(kList, HistoryHandler.source(),
             {column("Message", 217, Align::Left, "s255"), column("Category", 42, Align::Left, "s255")})
            .at(36, 6, 264, 116));
  for (int i = 0; i < kButtons; ++i) w.add(button(kFirstButton + i, {}).at(7 + i * 37, 128, 34, 14).hidden());
  return w;
}

Level MsgBoxClass::Init() {
  // The base Init creates the component list. AddItem asserts that list exists, so it must run
  // first.
  const Level level = WindowManager::Init();
  if (level != Level::Benign) return level;
  AddItem(HistoryHandler);
  // Opening creates MyWindow, so the caption and buttons can only be set after this call.
  Open(definition());
  if (!Caption.empty()) MyWindow->setCaption(Caption);
  setupButtons();
  SetupAdditionalFeqs();
  return Level::Benign;
}

void MsgBoxClass::setupButtons() {
  int next = 0;
  // Each button the set yields takes the next control, from 3 upward; any beyond eight are
  // dropped. Unused slots keep the value 0 in MsgButtonID, so TakeAccepted can never match them.
  for (const MessageButton& shown : messageButtons(MsgButtons, MsgRVal)) {
    if (next == kButtons) break;
    const ControlId control = kFirstButton + next;
    MsgButtonID[static_cast<std::size_t>(next++)] = shown.value;
    MyWindow->setText(control, shown.label);
    if (shown.isDefault) {
      MyWindow->setDefault(control, true);
      // The default button becomes FirstField, which is selected below and again when the window's
      // OpenWindow event arrives.
      FirstField = control;
    }
    MyWindow->show(control);
  }
  if (FirstField != 0) MyWindow->select(FirstField);
}

void MsgBoxClass::SetupAdditionalFeqs() {
  MyWindow->setText(kImage, standardIconImage(Icon == Icon::Default ? Icon::Information : Icon));
}

Level MsgBoxClass::TakeAccepted() {
  // The base handling runs first. Then a press on a button in use stores that button's value and
  // returns Fatal, which ends Ask's loop and so the window.
  const Level level = WindowManager::TakeAccepted();
  const ControlId control = accepted();
  for (int i = 0; i < kButtons; ++i) {
    const int value = MsgButtonID[static_cast<std::size_t>(i)];
    if (value != 0 && control == kFirstButton + i) {
      MsgRVal = value;
      return Level::Fatal;
    }
  }
  return level;
}

Level MsgBoxClass::Kill() {
  // The base Kill returns Notify when the window is already dead, and that level is passed on.
  const Level level = WindowManager::Kill();
  Caption.clear();
  MyWindow.reset();
  return level;
}

}  // namespace ui
