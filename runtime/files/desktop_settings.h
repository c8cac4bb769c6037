#pragma once
// Desktop-wide settings that the program changes while it runs and puts back when it ends.
//
// Full-window dragging (windows moved with their contents rather than as an outline): the program switches
// it off while its frame is open. The desktops this program runs on have no such setting to change, so the
// value lives in this process: it starts on, start-up reads and switches it off, shutdown restores it, and
// tests read it to see that both happened.

namespace runtime {

// 1 when windows are dragged with their contents, else 0.
int dragFullWindows();
// Sets it for the whole (in-process) desktop.
void setDragFullWindows(int on);

}  // namespace runtime
