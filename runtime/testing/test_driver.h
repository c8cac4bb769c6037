#pragma once
// The front end of the tests: drives procedures through their windows the way a user would, without a
// screen. Each action goes through the same input path as the Qt front end and then waits until every
// procedure waits for input again; reads return what the window shows. Message boxes are answered with the
// buttons announced beforehand (answerNext); a box nobody announced fails the next action with its text.
// Actions on a control the user could not reach (disabled, hidden, missing) fail too. The printer set-up,
// popup menus and file dialogs are answered the same way (answerPrinterSetup, answerPopup, answerSaveFile).
// A window the program maximises gets the driver's screen (setScreen) as its size. While a driver lives,
// the message boxes of the layers below the windows (the error manager's) come to it as well.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/front_end.h"
#include "runtime/window/window_message_boxes.h"

namespace runtime {

class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ShownPopup {
  std::vector<PopupItem> items;
  bool atPointer = true;
  ControlId control = 0;
  int x = 0, y = 0;
  int chosen = 0;  // 1-based, 0 when dismissed
};

struct ShownMessage {
  std::string caption;
  std::string text;
  Icon icon = Icon::Default;
  std::vector<std::string> buttons;
  int answer = 0;
};

class TestDriver : public FrontEnd {
 public:
  explicit TestDriver(std::chrono::milliseconds patience = std::chrono::seconds(20));
  // Ends the procedures still running (their windows close, their boxes take the default answer).
  ~TestDriver() override;
  // The same, earlier: for tests whose procedures use objects that go before the driver.
  void endProcedures();

  // Starts a procedure on a thread of its own and waits until it waits for input (or has ended).
  void start(std::function<void()> procedure);
  void waitIdle();
  bool finished() const;

  // The window that actions address: the one chosen by caption, else the last opened one still open.
  void use(std::string_view caption);
  std::vector<std::string> captions() const;

  void type(ControlId entry, std::string_view text);  // focus it, replace its text, leave it
  void press(ControlId control);                      // button, check box, menu item, toolbar button
  void selectTab(ControlId sheet, int tab);
  void selectRow(ControlId list, int row);
  void doubleClick(ControlId list, int row);
  void scroll(ControlId list, int scrollEvent, int thumb = 0);  // the list's scroll bar
  void pressKey(ControlId control, int key, char character = 0);
  void spin(ControlId control, int steps);
  // A mouse click (Key::MouseLeft, Key::MouseRight) on an image at a point in dialog units within it.
  void click(ControlId image, int mouseKey, int x, int y);
  void closeWindow();
  void resize(int width, int height);  // the window's new size in dialog units, as dragging its border
  // The window's maximise and restore buttons: the whole screen, or back to the normal place.
  void maximize();
  void restore();
  // The room a maximised window gets, in dialog units (the frame's client area).
  void setScreen(int width, int height);
  void answerNext(int button);
  // The answer to the next printer set-up: the printer chosen, or nullopt for cancel.
  void answerPrinterSetup(std::optional<std::string> printer);
  // The item to choose in the next popup menu, by its text as shown (with its "&"), or nullopt to dismiss it.
  // An item the menu lacks, or one disabled, fails the next action.
  void answerPopup(std::optional<std::string> item);
  // The file to name in the next file dialog, or nullopt for cancel.
  void answerSaveFile(std::optional<std::filesystem::path> file);

  std::string caption() const;
  std::string text(ControlId control) const;
  std::int64_t value(ControlId control) const;
  bool enabled(ControlId control) const;
  bool visible(ControlId control) const;
  bool readOnly(ControlId control) const;
  bool isDefault(ControlId control) const;
  Rect place(ControlId control) const;
  std::string tip(ControlId control) const;
  ControlId focus() const;
  bool interactive() const;
  Rect windowPlace() const;            // where the window is and its client area's size, in dialog units
  std::string status(int zone) const;  // the status bar zone's text (1-based), "" when it has none
  std::vector<std::vector<std::string>> rows(ControlId list) const;  // the rows shown, as shown
  int choice(ControlId list) const;
  int rowCount(ControlId list) const;
  int top(ControlId list) const;  // the first row shown (1 for lists in page mode)
  // Where the list's scroll bar thumb stands (0-100), nullopt while the list shows no scroll bar.
  std::optional<int> thumb(ControlId list) const;
  std::vector<ShownMessage> messages() const;
  int beeps() const;
  // The printer each printer set-up offered when it opened, in order.
  std::vector<std::string> printerSetups() const;
  std::vector<ShownPopup> popups() const;
  // What each file dialog asked, in order.
  std::vector<SaveFileRequest> saveFileDialogs() const;
  bool maximized() const;

  void opened(const std::shared_ptr<WindowLink>& window) override;
  void changed(const std::shared_ptr<WindowLink>& window) override;
  void closed(const std::shared_ptr<WindowLink>& window) override;
  void ask(const std::shared_ptr<MessageLink>& box) override;
  void beep(int frequency, int duration) override;
  void choosePrinter(const std::shared_ptr<PrinterSetupLink>& setup) override;
  void popup(const std::shared_ptr<PopupLink>& menu) override;
  void chooseSaveFile(const std::shared_ptr<SaveFileLink>& dialog) override;

 private:
  std::shared_ptr<WindowLink> current() const;
  std::shared_ptr<const WindowView> currentView() const;
  const ControlView& control(const WindowView& view, ControlId id) const;
  std::shared_ptr<WindowLink> reachable(ControlId id, bool editable = false) const;
  void act(const std::shared_ptr<WindowLink>& window, Input input);

  std::chrono::milliseconds patience_;
  WindowMessageBoxesInstalled boxes_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<WindowLink>> windows_;
  std::string chosen_;
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> printerAnswers_;
  std::vector<std::string> printerSetups_;
  std::deque<std::optional<std::string>> popupAnswers_;
  std::vector<ShownPopup> popups_;
  std::deque<std::optional<std::filesystem::path>> fileAnswers_;
  std::vector<SaveFileRequest> fileDialogs_;
  int screenWidth_ = 640, screenHeight_ = 400;
  std::vector<ShownMessage> shown_;
  std::string unexpected_;
  int beeps_ = 0;
};

}  // namespace runtime
