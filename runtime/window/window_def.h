#pragma once
// The description of a window, written once per window like a resource: caption, font, size, the controls
// in tab order with their numbers, texts, places (in dialog units), bound variables and pictures, the menu
// bar and the toolbar. Controls nest: a sheet holds tabs, a tab or group holds controls, a menu holds items.
//
//   WindowDef w("Genera la Declaracion Jurada");
//   w.font("Verdana", 8).at(0, 0, 260, 180);
//   w.add(prompt("Mes:").at(8, 24, 30, 10));
//   w.add(entry(Ctl::G_MES, bind(G_MES), "n2").at(40, 24, 20, 10).required());
//   w.add(sheet(Ctl::TABS).at(4, 40, 250, 100).with({tab(Ctl::TAB1, "General").with({...})}));
//
// Control numbers are the window's own (Ctl::...); controls without one (prompts, lines) get negative
// numbers of their own when added. A list's columns say header, width, alignment and picture; a width of 0
// hides a column, and columns that share a group heading show it above their headers.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/control_value.h"
#include "runtime/window/events.h"
#include "runtime/window/list_source.h"

namespace runtime {

enum class ControlType : std::uint8_t {
  Prompt,
  Entry,
  Button,
  Check,
  Text,
  String,
  List,
  Sheet,
  Tab,
  Group,
  Panel,
  Line,
  Image,
  Progress,
  Spin,
  Menu,
  MenuItem,
  Separator,
  ScrollBar
};

// Where a control lives: in the window's client area, on its menu bar or on its toolbar.
enum class Area : std::uint8_t { Client, MenuBar, Toolbar };

enum class Align : std::uint8_t { Left, Center, Right, Decimal };

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct ColumnDef {
  std::string header;
  int width = 0;  // dialog units; 0 hides the column
  Align align = Align::Left;
  std::string picture;
  std::string group;  // heading shared with the neighbouring columns of the same group; empty for none
  ColumnDef& inGroup(std::string heading) {
    group = std::move(heading);
    return *this;
  }
};

ColumnDef column(std::string header, int width, Align align, std::string picture);

struct ControlDef {
  ControlId id = 0;
  ControlType type = ControlType::Prompt;
  std::string text;  // label, caption of a tab or menu, image file name
  Rect place;
  Binding use;  // the variable or field the control shows and edits
  std::string picture;
  std::string tip;
  std::string status;      // menu items: the status bar text while the item is highlighted
  bool isDefault = false;  // Enter presses it
  bool isCancel = false;   // Escape presses it
  bool isRequired = false;
  bool isReadOnly = false;
  bool isHidden = false;
  bool isDisabled = false;
  bool pageMode = false;     // lists: the queue holds one page and the program refills it on the scroll events
  bool isImmediate = false;  // entries: the text goes to the program as it is typed (a list's search entry)
  std::vector<int> alerts;   // keys that deliver AlertKey from this control
  std::vector<ColumnDef> columns;
  ListSource source;
  std::int64_t low = 0, high = 0, step = 1;  // spins and progress bars
  bool vertical = false;                     // scroll bars
  ControlId parent = 0;
  Area area = Area::Client;
  std::vector<ControlDef> children;  // while building; a window keeps its controls flat

  ControlDef& at(int x, int y, int width, int height) {
    place = {x, y, width, height};
    return *this;
  }
  ControlDef& tipText(std::string words) {
    tip = std::move(words);
    return *this;
  }
  ControlDef& statusText(std::string words) {
    status = std::move(words);
    return *this;
  }
  ControlDef& defaultButton() {
    isDefault = true;
    return *this;
  }
  ControlDef& cancelButton() {
    isCancel = true;
    return *this;
  }
  ControlDef& required() {
    isRequired = true;
    return *this;
  }
  ControlDef& readOnly() {
    isReadOnly = true;
    return *this;
  }
  ControlDef& hidden() {
    isHidden = true;
    return *this;
  }
  ControlDef& disabled() {
    isDisabled = true;
    return *this;
  }
  ControlDef& pages() {
    pageMode = true;
    return *this;
  }
  ControlDef& immediate() {
    isImmediate = true;
    return *this;
  }
  ControlDef& alert(int key) {
    alerts.push_back(key);
    return *this;
  }
  ControlDef& range(std::int64_t from, std::int64_t to, std::int64_t by = 1) {
    low = from;
    high = to;
    step = by;
    return *this;
  }
  ControlDef& with(std::initializer_list<ControlDef> inner) {
    children.insert(children.end(), inner);
    return *this;
  }
};

ControlDef prompt(std::string text);
ControlDef entry(ControlId id, Binding use, std::string picture);
ControlDef button(ControlId id, std::string text);
ControlDef check(ControlId id, std::string text, Binding use);
ControlDef textBox(ControlId id, Binding use);                       // multi-line text
ControlDef display(ControlId id, Binding use, std::string picture);  // a bound display-only string
ControlDef label(ControlId id, std::string text);                    // a display-only string set by the program
ControlDef list(ControlId id, ListSource source, std::vector<ColumnDef> columns);
ControlDef sheet(ControlId id);
ControlDef tab(ControlId id, std::string text);
ControlDef group(std::string text);
ControlDef panel();
ControlDef line();
ControlDef image(ControlId id, std::string file);
// What an image control's text is to show one of the system's icons (those of message boxes) rather than a
// file; empty for Icon::Default.
std::string standardIconImage(Icon icon);
// The icon such a text names, or Icon::Default when it names none.
Icon standardIconOf(std::string_view imageText);
// What an image control's text is to show a report page file (the print preview): the page on white, or only
// an empty grey frame for a page left out, marked when current. The page fills the control, or, when `whole`
// has a size, the page is drawn that large (dialog units) and the control shows the part of it that starts
// at whole.x, whole.y (a zoomed page larger than the window).
struct PageImage {
  enum class Look : std::uint8_t { Page, Frame };
  std::string file;
  Look look = Look::Page;
  bool current = false;
  Rect whole;
  friend bool operator==(const PageImage&, const PageImage&) = default;
};
std::string pageImageText(const PageImage& page);
// The page such a text names, or nullopt when it names none.
std::optional<PageImage> pageImageOf(std::string_view imageText);
ControlDef progress(ControlId id, Binding use);
ControlDef spin(ControlId id, Binding use, std::string picture);
// A scroll bar over something the program draws larger than its room (a zoomed page): its value is the
// offset shown, 0 to the maximum the program sets with Window::setScrollRange.
ControlDef scrollBar(ControlId id, bool vertical);
ControlDef menu(ControlId id, std::string text);
ControlDef item(ControlId id, std::string text);
ControlDef separator();

struct FontDef {
  std::string name = "MS Sans Serif";
  int points = 8;
};

class WindowDef {
 public:
  explicit WindowDef(std::string caption = {}) : caption_(std::move(caption)) {}

  WindowDef& font(std::string name, int points) {
    font_ = {std::move(name), points};
    return *this;
  }
  WindowDef& at(int x, int y, int width, int height) {
    place_ = {x, y, width, height};
    return *this;
  }
  WindowDef& icon(std::string file) {
    icon_ = std::move(file);
    return *this;
  }
  WindowDef& wallpaper(std::string file) {
    wallpaper_ = std::move(file);
    return *this;
  }
  // The application frame: procedure windows of every thread open inside it.
  WindowDef& frame() {
    frame_ = true;
    return *this;
  }
  // Opens maximised: the front end gives it the whole room it has for windows and reports that size.
  WindowDef& maximized() {
    maximized_ = true;
    return *this;
  }
  WindowDef& statusBar(std::vector<int> zoneWidths) {
    statusZones_ = std::move(zoneWidths);
    return *this;
  }

  WindowDef& add(ControlDef control) { return place(std::move(control), 0, Area::Client); }
  WindowDef& menuBar(std::initializer_list<ControlDef> entries);
  WindowDef& toolbar(std::initializer_list<ControlDef> controls);

  const std::string& caption() const { return caption_; }
  const FontDef& fontDef() const { return font_; }
  const Rect& place() const { return place_; }
  const std::string& iconFile() const { return icon_; }
  const std::string& wallpaperFile() const { return wallpaper_; }
  bool isFrame() const { return frame_; }
  bool opensMaximized() const { return maximized_; }
  const std::vector<int>& statusZones() const { return statusZones_; }
  // Every control, parents before their children, in tab order.
  const std::vector<ControlDef>& controls() const { return controls_; }
  // Index of the control in controls(), or -1.
  int indexOf(ControlId id) const;
  const ControlDef* control(ControlId id) const;

 private:
  WindowDef& place(ControlDef control, ControlId parent, Area area);

  std::string caption_;
  FontDef font_;
  Rect place_;
  std::string icon_, wallpaper_;
  bool frame_ = false;
  bool maximized_ = false;
  std::vector<int> statusZones_;
  std::vector<ControlDef> controls_;
  ControlId nextUnnamed_ = -1;
};

// Height of one list row and of one heading line in dialog units; the front ends draw lists with them so
// that the rows a list reports as visible are the rows the user sees.
constexpr int kListRowHeight = 10;
constexpr int kListHeadingHeight = 10;
int visibleRowsOf(const ControlDef& list, int height);

}  // namespace runtime
