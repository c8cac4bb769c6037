#pragma once
// Locators: how typing moves a browse to a value of its sort order's free element (the first key component
// the range leaves free). Each sort order may have one. A step locator jumps by a row's first character, an
// entry locator takes the value typed in an entry beside the list, an incremental locator builds the value
// key by key. The value typed so far is the locator's Shadow (at most 40 characters); the entries of entry
// and incremental locators show it (bind them to Shadow).

#include <optional>
#include <string>

#include "runtime/window/events.h"
#include "util/field_ref.h"

namespace runtime {
class Window;
}

namespace ui {

class BrowseClass;

class LocatorClass {
 public:
  static constexpr std::size_t kShadowSize = 40;

  virtual ~LocatorClass() = default;
  // control: the entry that shows the value (0 for none); keys reach the locator from the list through the
  // browse. freeElement: the field
  // the sort order is located on; noCase: values are compared and located in capitals.
  void Init(runtime::ControlId control, const util::FieldRef& freeElement, bool noCase, BrowseClass& browse);

  // A key pressed on the list: true when the free element now holds the value to locate.
  virtual bool TakeKey(int keyCode, char character);
  // The locator's entry was accepted: true when the free element now holds the value to locate.
  virtual bool TakeAccepted(runtime::ControlId control);
  // The current row changed without the locator (scrolling, another order).
  virtual void Set() {}
  virtual void SetAlerts(runtime::Window& window);
  // The entry shows the shadow.
  void UpdateWindow(runtime::Window& window);

  runtime::ControlId Control = 0;
  std::string Shadow;
  bool NoCase = true;
  bool Descending = false;  // the free element sorts descending (set by the browse with the order)

 protected:
  // A character the user typed (not a control key, not a key with Ctrl or Alt).
  static bool printable(int keyCode, char character);
  // The free element takes value (in capitals when no-case; a descending text field gets a filler after it, so that
  // locating lands on the first row that starts with it).
  void locateOn(const std::string& value);
  std::string cased(std::string value) const;
  // The locator's own entry was accepted: what it holds (the shadow, which it is bound to) is located.
  bool locateOnEntry(runtime::ControlId control);

  std::optional<util::FieldRef> FreeElement;
  BrowseClass* Browse = nullptr;
};

// A printable key moves one row down; when that row starts with the character, that is where the list stays
// (pressing it again walks the rows with that initial), otherwise the list is located at the character.
class StepLocatorClass : public LocatorClass {
 public:
  bool TakeKey(int keyCode, char character) override;
};

// The value is typed into an entry; a printable key on the list starts that typing.
class EntryLocatorClass : public LocatorClass {
 public:
  bool TakeKey(int keyCode, char character) override;
  bool TakeAccepted(runtime::ControlId control) override;
};

// Each printable key or space is added to the value and backspace takes the last one off; the list follows
// at each key. Scrolling starts a new value.
class IncrementalLocatorClass : public LocatorClass {
 public:
  bool TakeKey(int keyCode, char character) override;
  // Typing in the locator's entry (which sends each change) locates as typing on the list does.
  bool TakeAccepted(runtime::ControlId control) override;
  void Set() override { Shadow.clear(); }
  // Backspace and space reach the browse from its list.
  void SetAlerts(runtime::Window& window) override;
};

}  // namespace ui
