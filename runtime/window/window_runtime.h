#pragma once
// The window runtime's calls that belong to a thread rather than to one window: message boxes, the beep,
// events and notifications posted to other threads, and the window on top of the calling thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/events.h"
#include "runtime/window/front_end.h"
#include "runtime/window/window_thread.h"

namespace runtime {

class Window;

// Shows a message box over the calling thread's windows and waits for the answer; the windows of other
// threads go on working meanwhile. "|" in the text breaks a line. Standard buttons are a set of Button
// bits and the answer is the bit of the button pressed; defaultButton 0 means the first button shown.
int message(std::string_view text, std::string_view caption = {}, Icon icon = Icon::Default, int buttons = Button::Ok,
            int defaultButton = 0);
// Buttons of the program's own wording, "&SI|&No": the answer is the number of the button, 1 for the first.
int message(std::string_view text, std::string_view caption, Icon icon, std::string_view buttonTexts,
            int defaultButton = 1);

void beep(int frequency = 0, int duration = 0);

// Shows the printer set-up over the calling thread's windows, offering `printer` (empty: the system's default)
// and waits. True, with the printer chosen in `printer`, when the user confirmed; false when the user cancelled
// or no front end can print.
bool printerSetup(std::string& printer);

// Shows a popup menu over the calling thread's window on top and waits: the number of the item chosen
// (1-based), or 0 when the user dismissed it or no window is open. The first form opens it at the mouse
// pointer, the second centred on a point of a control (dialog units within it; control 0: the client area).
int popupMenu(const std::vector<PopupItem>& items);
int popupMenu(const std::vector<PopupItem>& items, ControlId control, int x, int y);

// Asks the user, over the calling thread's windows, for the name of a file to write (or to read: request.existing)
// and waits: the file, or nullopt when the user cancelled or no front end offers the dialog.
std::optional<std::filesystem::path> saveFileDialog(const SaveFileRequest& request);

// Posts an event to the window on top of another thread; false when that thread has no window open.
bool postToThread(int thread, int event, ControlId control = 0);
// Sends a notification: the receiving window gets Event::Notify and reads it with takeNotification.
bool notifyThread(int thread, int code, int parameter = 0);
// Sends the notification to every other thread that has a window open (what one procedure changed that the
// others may show); the number of threads it reached.
int notifyOtherThreads(int code, int parameter = 0);
bool takeNotification(Notification& note);

// The calling thread's window on top, or none.
Window* activeWindow();

}  // namespace runtime
