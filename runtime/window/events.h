#pragma once
// The events a window delivers to its procedure, the key codes they carry, and the answers of message boxes.
// The numbers are the ones the window framework branches on; keep them as they are.

#include <cstdint>

#include "runtime/process/message_box.h"  // Button:: answers and the Icon of message boxes

namespace runtime {

using ControlId = int;  // a control's number in its window; 0 stands for the window itself

namespace Event {
constexpr int Accepted = 1;      // an entry was left after a change, a button pressed, a menu item chosen
constexpr int NewSelection = 2;  // a list row, a tab or a spin value was chosen
constexpr int ScrollUp = 3;      // list: one row up past the first row shown
constexpr int ScrollDown = 4;    // list: one row down past the last row shown
constexpr int PageUp = 5;
constexpr int PageDown = 6;
constexpr int ScrollTop = 7;
constexpr int ScrollBottom = 8;
constexpr int Locate = 9;
constexpr int MouseDown = 10;   // image: a click; the event carries the point and the button
constexpr int AlertKey = 15;    // a key the program alerted on was pressed
constexpr int ScrollDrag = 20;  // list: the scroll bar's thumb was dragged; the event carries its position 0-100
constexpr int Rejected = 26;    // an entry was left with text its picture refuses
constexpr int Selected = 257;   // a control received the focus
constexpr int CloseWindow = 513;
constexpr int CloseDown = 514;  // the program is ending: every window is asked to close
constexpr int OpenWindow = 515;
constexpr int LoseFocus = 517;
constexpr int GainFocus = 518;
constexpr int Timer = 519;
constexpr int Notify = 522;     // another thread sent a notification (see takeNotification)
constexpr int Completed = 549;  // the accept-all pass validated every control
constexpr int Sized = 561;      // the window's size changed (also once when it first shows)
constexpr int Resized = 1023;   // posted by the window framework after Sized, once the queue is quiet
}  // namespace Event

// Key codes: a key's code plus the modifier bits. Letters are their capital, digits their character.
namespace Key {
constexpr int MouseLeft = 1;
constexpr int MouseLeft2 = 2;  // double click
constexpr int MouseRight = 3;
constexpr int MouseLeft2Alt = 130;  // also a double click (bit 7 set); a new window clears both kinds
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUpKey = 33;
constexpr int PageDownKey = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Apps = 93;  // the menu key
constexpr int F1 = 112;
constexpr int Shift = 0x100;
constexpr int Ctrl = 0x200;
constexpr int Alt = 0x400;
constexpr int ShiftEnter = Shift | Enter;
constexpr int CtrlEnter = Ctrl | Enter;
constexpr int CtrlHome = Ctrl | Home;
constexpr int CtrlEnd = Ctrl | End;
constexpr int CtrlH = Ctrl | 'H';
constexpr int code(int key) { return key & 0xFF; }
}  // namespace Key

// One event as accept() delivers it.
struct WindowEvent {
  int code = 0;
  ControlId control = 0;   // the control it concerns, 0 for the window
  ControlId accepted = 0;  // the control just accepted (Accepted events), else 0
  int keyCode = 0;         // the key or mouse code that caused it, 0 when none
  char keyChar = 0;        // the character typed, 0 when none
  int row = 0;             // list events: the row concerned (1-based)
  int thumb = 0;           // ScrollDrag: the thumb's position 0-100
  int x = 0, y = 0;        // MouseDown: the point within the control, in dialog units
};

}  // namespace runtime
