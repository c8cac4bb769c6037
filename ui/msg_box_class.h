#pragma once
// MsgBoxClass: the message window with the error history. The list shows each recorded error with its
// category; up to eight buttons show the bits of a button set from Help down to OK (so "&No" before "&Yes"),
// the default one focused. Pressing one ends the window with its value in MsgRVal; closing it otherwise
// leaves the default button's value there.

#include <array>
#include <string>

#include "runtime/process/message_box.h"
#include "ui/hist_handler_class.h"
#include "ui/window_manager.h"

namespace ui {

class MsgBoxClass : public WindowManager {
 public:
  static constexpr runtime::ControlId kImage = 1;
  static constexpr runtime::ControlId kList = 2;
  static constexpr runtime::ControlId kFirstButton = 3;  // the eight buttons are 3 to 10
  static constexpr int kButtons = 8;

  // The window as the error manager asks for it.
  explicit MsgBoxClass(const runtime::HistoryWindowRequest& request);

  Level Init() override;
  Level Kill() override;
  Level TakeAccepted() override;
  // The image shows Icon, or the information icon when none is given.
  void SetupAdditionalFeqs();

  std::string Caption;
  ::Icon Icon = ::Icon::Default;
  HistHandlerClass HistoryHandler;
  int MsgButtons = Button::Ok;
  std::array<int, kButtons> MsgButtonID{};  // the value of each button control in use, 0 for unused ones
  int MsgRVal = Button::Ok;                 // on entry the default button, then the button pressed
  int Style = 0;

 private:
  runtime::WindowDef definition() const;
  void setupButtons();
};

}  // namespace ui
