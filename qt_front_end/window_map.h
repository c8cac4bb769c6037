#pragma once
// Developer option of the Qt front end, for tests that play the user with real mouse and key events: with the
// environment variable VARNOBC_WINDOW_MAP=FILE the front end keeps FILE telling where everything the user can
// click is on the screen. The file is rewritten whole (a temporary file renamed over it, so a reader never sees
// half of it) shortly after any window, message box, dialog or menu is shown, hidden, moved, resized or
// changed, or the keyboard focus moves.
//
// One line per thing on screen, fields separated by tabs, texts in UTF-8 as shown (with their '&'), tabs and
// line breaks in texts written as blanks, rectangles in global screen pixels:
//
//   kind  window  id  text  x  y  width  height  state
//
//   serial   -                 -        the number of this writing (the first line; 1, 2, 3...)
//   window   caption           -        caption      a program window (the frame, a procedure's window)
//   menu     window caption    -        text         an entry of a window's menu bar
//   tool     window caption    -        text         a button of a window's toolbar
//   control  window caption    id       text         a control of a program window (entry: its text)
//   tab      window caption    sheet id text         a tab of a sheet
//   row      window caption    list id  cells        a row a list shows, its cells joined with " | "
//   item     menu title        -        text         an entry of an open menu (a menu of the bar, a popup)
//   box      caption           -        text         a message box, with its message
//   dialog   caption           -        caption      another dialog (the file dialog, the printer set-up)
//   button   box/dialog        -        text         a button of a message box or dialog
//   entry    box/dialog        name     text         a text entry of a dialog (Qt's object name)
//
// The state is a comma-separated list, "-" when empty: `active` (the window the user works in), `focus` (the
// control has the keyboard), `disabled`, `covered` (another widget lies over the control's centre, so a click
// there does not reach it), `checked`, `default` (a dialog's default button).

#include <QObject>

namespace runtime::qt {

// Starts the map when VARNOBC_WINDOW_MAP names a file; the map lives as a child of `owner`.
void startWindowMap(QObject* owner);
// Something of the model was drawn anew: the map started under `owner` is rewritten soon.
void refreshWindowMap(QObject* owner);

}  // namespace runtime::qt
