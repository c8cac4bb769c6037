#pragma once
// How a list's selection and first shown row move. Within the rows shown, the arrow keys move the selection
// at once; past them, and for paging, home, end and the thumb, the list delivers a scroll event. A list in
// page mode leaves the scroll events to the program (which refills its page); any other list scrolls itself
// as the event's default processing.

namespace runtime {

struct ListMotion {
  int rowCount = 0;
  int visibleRows = 0;
  int top = 1;     // first row shown
  int choice = 0;  // selected row, 0 for none
  bool pageMode = false;
};

// What a key does on a list: a scroll event to deliver (Event::ScrollUp ...), or Event::NewSelection when it
// moved the selection within the rows shown (motion updated), or 0 when it is not a moving key.
int moveByKey(ListMotion& motion, int key);
// The default processing of a scroll event on a list that is not in page mode; thumb for ScrollDrag.
void scrollByDefault(ListMotion& motion, int event, int thumb);
// Brings the selection into the rows shown, keeping it and the first row inside the list.
void showChoice(ListMotion& motion);
// Thumb position 0-100 for a list that scrolls itself.
int thumbOf(const ListMotion& motion);

}  // namespace runtime
