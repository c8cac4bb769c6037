/*
 * Turns keys typed on a browse's list, or an accepted locator entry, into a value set on the sort
 * order's free element, which the browse then locates on. Every path that locates ends in
 * locateOn, which cases the value and, for a non-empty descending text, appends the filler. The
 * step locator scrolls before deciding, the entry locator only moves focus to its entry and leaves
 * locating to TakeAccepted, and the incremental locator edits Shadow key by key.
 */
#include "ui/browse_locators.h"

#include "runtime/values/text.h"
#include "runtime/window/window.h"
#include "ui/browse_class.h"
#include "ui/window_manager.h"

namespace ui {

namespace Key = runtime::Key;
namespace Event = runtime::Event;

namespace {

// After a descending text the filler makes the value the greatest of those that start with it, so locating
// lands on the first of them rather than past them.
constexpr char kDescendingFiller = '\xFF';

}  // namespace

void LocatorClass::Init(runtime::ControlId control, const util::FieldRef& freeElement, bool noCase,
                        BrowseClass& browse) {
  Control = control;
  FreeElement = freeElement;
  NoCase = noCase;
  Browse = &browse;
  // Clearing Shadow keeps a locator that is initialised again from starting with the old typed
  // value.
  Shadow.clear();
}

bool LocatorClass::TakeKey(int, char) { return false; }

bool LocatorClass::TakeAccepted(runtime::ControlId) { return false; }

void LocatorClass::SetAlerts(runtime::Window&) {}

void LocatorClass::UpdateWindow(runtime::Window& window) {
  if (Control != 0) window.display(Control);
}

bool LocatorClass::printable(int keyCode, char character) {
  // Keys held with Ctrl or Alt are commands; the unsigned comparison rejects control codes below
  // 32 and lets bytes 128-255 through.
  if ((keyCode & (Key::Ctrl | Key::Alt)) != 0) return false;
  return static_cast<unsigned char>(character) >= 32;
}

std::string LocatorClass::cased(std::string value) const { return NoCase ? runtime::upper(value) : value; }

void LocatorClass::locateOn(const std::string& value) {
  if (!FreeElement) return;
  std::string located = cased(value);
  // An empty value or a numeric element is set without the filler.
  if (Descending && !located.empty() && FreeElement->emptyValue().isText) located += kDescendingFiller;
  FreeElement->set(util::FieldValue::ofText(located));
}

bool StepLocatorClass::TakeKey(int keyCode, char character) {
  if (!printable(keyCode, character) || !FreeElement || !Browse) return false;
  const std::string typed = cased(std::string(1, character));
  // The locator moves to the next row before checking it: on "BAKER", typing B reaches "BROWN",
  // which starts with B, so false leaves the list there.
  Browse->ScrollOne(Event::ScrollDown);
  Browse->UpdateBuffer();
  // Pressing the initial again walks the rows that start with it.
  const std::string current = cased(FreeElement->get().asText());
  if (!current.empty() && current.front() == typed.front()) return false;
  locateOn(typed);
  return true;
}

bool EntryLocatorClass::TakeKey(int keyCode, char character) {
  if (!printable(keyCode, character) || !Browse || !Browse->Window || !Browse->Window->window()) return false;
  // Typing on the list starts the value in the locator's entry.
  runtime::Window& window = *Browse->Window->window();
  // Shadow restarts as the one typed character; returning false means nothing is located yet.
  Shadow = std::string(1, character);
  window.display(Control);
  window.select(Control);
  return false;
}

bool LocatorClass::locateOnEntry(runtime::ControlId control) {
  // Only the locator's own non-zero entry locates.
  if (control != Control || control == 0) return false;
  // At most the first 40 characters are located.
  if (Shadow.size() > kShadowSize) Shadow.resize(kShadowSize);
  Shadow = cased(std::string(runtime::clip(Shadow)));
  locateOn(Shadow);
  return true;
}

bool EntryLocatorClass::TakeAccepted(runtime::ControlId control) { return locateOnEntry(control); }

bool IncrementalLocatorClass::TakeKey(int keyCode, char character) {
  if (keyCode == Key::Backspace) {
    // Backspace on an empty Shadow still locates, on the empty value.
    if (!Shadow.empty()) Shadow.pop_back();
  } else if (keyCode == Key::Space || printable(keyCode, character)) {
    // A full Shadow refuses the key, leaving value and location unchanged.
    if (Shadow.size() >= kShadowSize) return false;
    Shadow += keyCode == Key::Space ? ' ' : character;
  } else {
    return false;
  }
  Shadow = cased(Shadow);
  locateOn(Shadow);
  return true;
}

bool IncrementalLocatorClass::TakeAccepted(runtime::ControlId control) { return locateOnEntry(control); }

void IncrementalLocatorClass::SetAlerts(runtime::Window& window) {
  if (!Browse) return;
  window.alert(Browse->ListControl, Key::Backspace);
  window.alert(Browse->ListControl, Key::Space);
}

}  // namespace ui
