#pragma once
// What a window shows, as the front ends see it: an immutable picture of every control's state, published
// by the procedure's thread whenever it waits for input. A control's serial moves with every change to it,
// so a front end redraws what changed and leaves alone what the user is typing. Texts are Windows-1252.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/window/window_def.h"

namespace runtime {

enum class Cursor : std::uint8_t { Arrow, Wait };

struct ControlView {
  ControlId id = 0;
  ControlType type = ControlType::Prompt;
  std::uint64_t serial = 0;
  Rect place;
  std::string text;
  std::int64_t value = 0;  // check 0/1, spin and progress value, sheet: selected tab (1-based), menu item: ticked
  bool enabled = true;
  bool visible = true;  // shown: not hidden, its parents shown and, inside a sheet, on the selected tab
  bool readOnly = false;
  bool isDefault = false;
  std::string tip;
  std::vector<int> alerts;
  // lists
  std::vector<std::vector<std::string>> rows;  // the rows shown, formatted with the columns' pictures
  int rowCount = 0;                            // rows in the list (more than shown when it scrolls)
  int top = 1;                                 // list row shown first
  int choice = 0;                              // selected list row, 0 for none
  int visibleRows = 0;
  int thumb = 0;  // scroll bar thumb 0-100
  bool scrollBar = false;
  // scroll bars: the value is the offset shown, 0 to scrollMaximum; scrollPage is the room shown at once
  std::int64_t scrollMaximum = 0;
  int scrollPage = 0;
};

struct WindowView {
  std::uint64_t generation = 0;  // moves when the front end must redraw everything (discarded input)
  std::string caption;
  Rect place;
  bool maximized = false;  // the front end gives the window all its room and reports the size (Input::Resize)
  Rect normalPlace;        // where it goes back to when no longer maximised
  ControlId focus = 0;
  std::uint64_t focusSerial = 0;  // moves whenever the program selects a control, even the focused one
  Cursor cursor = Cursor::Arrow;
  bool shown = true;                  // false while the program keeps the whole window hidden
  bool interactive = true;            // false while a window or message box of its thread stands over it
  std::vector<std::string> status;    // status bar zones
  std::vector<int> alerts;            // keys alerted wherever the focus is
  std::vector<ControlView> controls;  // in the order of the description
};

}  // namespace runtime
