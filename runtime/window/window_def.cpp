/*
 * Builds window descriptions. The free functions make ControlDefs that fill only the fields each
 * type uses, and WindowDef::place flattens the nested controls into one tab-ordered list, each
 * parent just before its children. Image controls can also name a system icon or a report page
 * through a prefixed text: standardIconImage and pageImageText write that text, and standardIconOf
 * and pageImageOf read it back. visibleRowsOf turns a list's height into the number of whole rows
 * that fit below its headings.
 */
#include "runtime/window/window_def.h"

#include <algorithm>
#include <charconv>

namespace runtime {
namespace {

// Every builder starts here, so any field not set below keeps the default it has in ControlDef.
ControlDef make(ControlType type, ControlId id, std::string text) {
  ControlDef c;
  c.type = type;
  c.id = id;
  c.text = std::move(text);
  return c;
}

// Starts with an empty text, which is why check sets its caption afterwards.
ControlDef bound(ControlType type, ControlId id, Binding use, std::string picture) {
  ControlDef c = make(type, id, {});
  c.use = std::move(use);
  c.picture = std::move(picture);
  return c;
}

}  // namespace

// The group heading is left empty; ColumnDef::inGroup sets it.
ColumnDef column(std::string header, int width, Align align, std::string picture) {
  return ColumnDef{std::move(header), width, align, std::move(picture), {}};
}

ControlDef prompt(std::string text) { return make(ControlType::Prompt, 0, std::move(text)); }
ControlDef entry(ControlId id, Binding use, std::string picture) {
  return bound(ControlType::Entry, id, std::move(use), std::move(picture));
}
ControlDef button(ControlId id, std::string text) { return make(ControlType::Button, id, std::move(text)); }
ControlDef check(ControlId id, std::string text, Binding use) {
  ControlDef c = bound(ControlType::Check, id, std::move(use), {});
  c.text = std::move(text);
  return c;
}
ControlDef textBox(ControlId id, Binding use) { return bound(ControlType::Text, id, std::move(use), {}); }
ControlDef display(ControlId id, Binding use, std::string picture) {
  return bound(ControlType::String, id, std::move(use), std::move(picture));
}
ControlDef label(ControlId id, std::string text) { return make(ControlType::String, id, std::move(text)); }
ControlDef list(ControlId id, ListSource source, std::vector<ColumnDef> columns) {
  ControlDef c = make(ControlType::List, id, {});
  c.source = std::move(source);
  c.columns = std::move(columns);
  return c;
}
ControlDef sheet(ControlId id) { return make(ControlType::Sheet, id, {}); }
ControlDef tab(ControlId id, std::string text) { return make(ControlType::Tab, id, std::move(text)); }
ControlDef group(std::string text) { return make(ControlType::Group, 0, std::move(text)); }
ControlDef panel() { return make(ControlType::Panel, 0, {}); }
ControlDef line() { return make(ControlType::Line, 0, {}); }
ControlDef image(ControlId id, std::string file) { return make(ControlType::Image, id, std::move(file)); }
ControlDef scrollBar(ControlId id, bool vertical) {
  ControlDef c = make(ControlType::ScrollBar, id, {});
  c.vertical = vertical;
  return c;
}

namespace {
// No picture file of the program is named like this.
constexpr std::string_view kIconPrefix = "*icon:";
}  // namespace

// The text is the prefix followed by the enum's numeric value; Default gives an empty text, which
// standardIconOf maps back to Default.
std::string standardIconImage(Icon icon) {
  if (icon == Icon::Default) return {};
  return std::string(kIconPrefix) + std::to_string(static_cast<std::int32_t>(icon));
}

Icon standardIconOf(std::string_view imageText) {
  // Only these four icons are recognised, each by comparing against its built text, so any other
  // text, the empty one included, yields Default.
  for (Icon icon : {Icon::Hand, Icon::Question, Icon::Exclamation, Icon::Information}) {
    if (imageText == standardIconImage(icon)) return icon;
  }
  return Icon::Default;
}
namespace {
// Like icons, a page is named so that no picture file of the program can be taken for it; the file name is
// last, so it may hold any character.
constexpr std::string_view kPagePrefix = "*page:";
}  // namespace

// Example: a current page drawn as a page, whole {0,0,400,600}, file "p1" gives
// "*page:P*:0,0,400,600:p1".
std::string pageImageText(const PageImage& page) {
  std::string text(kPagePrefix);
  text += page.look == PageImage::Look::Frame ? 'F' : 'P';
  text += page.current ? '*' : '-';
  text += ':';
  for (int n : {page.whole.x, page.whole.y, page.whole.width, page.whole.height}) text += std::to_string(n) + ',';
  // The comma left after the height becomes the colon that separates the numbers from the file
  // name.
  text.back() = ':';
  return text + page.file;
}

std::optional<PageImage> pageImageOf(std::string_view imageText) {
  // The three flag characters (look, current mark, colon) must be present before they are read.
  if (!imageText.starts_with(kPagePrefix) || imageText.size() < kPagePrefix.size() + 3) return std::nullopt;
  const std::string_view flags = imageText.substr(kPagePrefix.size(), 3);
  if ((flags[0] != 'F' && flags[0] != 'P') || (flags[1] != '*' && flags[1] != '-') || flags[2] != ':') {
    return std::nullopt;
  }
  PageImage page;
  page.look = flags[0] == 'F' ? PageImage::Look::Frame : PageImage::Look::Page;
  page.current = flags[1] == '*';
  std::string_view rest = imageText.substr(kPagePrefix.size() + 3);
  // Each number, possibly negative, must be followed by ',' or ':', and that separator is skipped;
  // a number that ends the text refuses the whole text.
  for (int* n : {&page.whole.x, &page.whole.y, &page.whole.width, &page.whole.height}) {
    const char* end = rest.data() + rest.size();
    const auto [stop, error] = std::from_chars(rest.data(), end, *n);
    if (error != std::errc() || stop == end || (*stop != ',' && *stop != ':')) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(stop - rest.data()) + 1);
  }
  // Everything after the fourth separator is the file name, taken whole, so it may hold commas and
  // colons.
  page.file = rest;
  return page;
}

ControlDef progress(ControlId id, Binding use) {
  ControlDef c = bound(ControlType::Progress, id, std::move(use), {});
  // A progress bar runs from 0 to 100 unless range() changes it.
  c.high = 100;
  return c;
}
ControlDef spin(ControlId id, Binding use, std::string picture) {
  return bound(ControlType::Spin, id, std::move(use), std::move(picture));
}
ControlDef menu(ControlId id, std::string text) { return make(ControlType::Menu, id, std::move(text)); }
ControlDef item(ControlId id, std::string text) { return make(ControlType::MenuItem, id, std::move(text)); }
ControlDef separator() { return make(ControlType::Separator, 0, {}); }

WindowDef& WindowDef::place(ControlDef control, ControlId parent, Area area) {
  // Unnumbered controls get -1, -2 and so on in the order they are placed, so each can still be
  // found by indexOf.
  if (control.id == 0) control.id = nextUnnamed_--;
  control.parent = parent;
  control.area = area;
  // The children are moved out so that the flat list holds no nested copies; each child is then
  // placed right after its parent, recursively, and inherits the parent's area, so a menu's items
  // land on the menu bar too.
  std::vector<ControlDef> inner = std::move(control.children);
  control.children.clear();
  // The id is read before the control is moved into the list.
  const ControlId id = control.id;
  controls_.push_back(std::move(control));
  for (auto& child : inner) place(std::move(child), id, area);
  return *this;
}

WindowDef& WindowDef::menuBar(std::initializer_list<ControlDef> entries) {
  // Entries of an initializer_list are const, so each one is copied into place.
  for (const auto& e : entries) place(e, 0, Area::MenuBar);
  return *this;
}

WindowDef& WindowDef::toolbar(std::initializer_list<ControlDef> controls) {
  for (const auto& c : controls) place(c, 0, Area::Toolbar);
  return *this;
}

// A linear search; when ids repeat, the first control in tab order wins.
int WindowDef::indexOf(ControlId id) const {
  const auto at = std::find_if(controls_.begin(), controls_.end(), [id](const ControlDef& c) { return c.id == id; });
  return at == controls_.end() ? -1 : static_cast<int>(at - controls_.begin());
}

const ControlDef* WindowDef::control(ControlId id) const {
  const int index = indexOf(id);
  return index < 0 ? nullptr : &controls_[static_cast<std::size_t>(index)];
}

// Example: grouped columns and a height of 100 give two heading lines, so (100 - 20) / 10 = 8
// rows. A list without columns has no heading, and a negative result becomes 0.
int visibleRowsOf(const ControlDef& list, int height) {
  const bool grouped =
      std::any_of(list.columns.begin(), list.columns.end(), [](const ColumnDef& c) { return !c.group.empty(); });
  const int headings = list.columns.empty() ? 0 : (grouped ? 2 : 1);
  return std::max(0, (height - headings * kListHeadingHeight) / kListRowHeight);
}

}  // namespace runtime
