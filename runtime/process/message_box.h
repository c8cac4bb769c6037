#pragma once
// The message-box service: the one way the layers below the windows show a message box and learn which
// button the user pressed. A console service (stderr, answering the default button) serves until the
// window runtime installs the real boxes; tests install a MessageBoxRecorder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Button values of a message box; a box shows the bits of a set and returns the value of the one pressed.
namespace Button {
inline constexpr int Ok = 1;
inline constexpr int Yes = 2;
inline constexpr int No = 4;
inline constexpr int Abort = 8;
inline constexpr int Retry = 16;
inline constexpr int Ignore = 32;
inline constexpr int Cancel = 64;
inline constexpr int Help = 128;
}  // namespace Button

// The icon of a box, by its system resource number; Default lets the box choose.
enum class Icon : std::int32_t {
  Default = 0,
  Hand = 0x7F01,
  Question = 0x7F02,
  Exclamation = 0x7F03,
  Information = 0x7F04,
};

namespace runtime {

// Texts are Windows-1252; a "|" in the text starts a new line.
struct MessageBoxRequest {
  std::string caption;
  std::string text;
  Icon icon = Icon::Default;
  int buttons = Button::Ok;
  int defaultButton = Button::Ok;
  int style = 0;

  friend bool operator==(const MessageBoxRequest&, const MessageBoxRequest&) = default;
};

// One row of the error-history list: the message and its category.
struct HistoryRow {
  std::string text;
  std::string category;

  friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// The message window with the list of recent errors.
struct HistoryWindowRequest {
  std::string caption;
  Icon icon = Icon::Default;
  int buttons = Button::Ok;
  int defaultButton = Button::Ok;
  std::vector<HistoryRow> rows;

  friend bool operator==(const HistoryWindowRequest&, const HistoryWindowRequest&) = default;
};

// A push button of the message window: its value, its text and whether it is the default one.
struct MessageButton {
  int value;
  std::string_view label;
  bool isDefault;

  friend bool operator==(const MessageButton&, const MessageButton&) = default;
};

// The buttons of a set in the order the message window lays them out, from Help down to OK
// (so yes and no give "&No" first), labelled "O&k", "&Yes", "&No", "&Abort", "&Retry", "&Ignore",
// "&Cancel", "&Help".
std::vector<MessageButton> messageButtons(int buttons, int defaultButton);

// The lines of a message text ("|" separates them).
std::vector<std::string_view> messageLines(std::string_view text);

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows the box on the calling thread and returns the value of the button pressed.
  virtual int showMessage(const MessageBoxRequest& request) = 0;
  virtual int showHistory(const HistoryWindowRequest& request) = 0;
};

// The service in use.
MessageBoxService& messageBoxService();
// Installs a service, not owned (nullptr puts the console one back); returns the one it replaces.
MessageBoxService* setMessageBoxService(MessageBoxService* service);

// Boxes of their own (made here) are the service for as long as this lives; the previous service comes back
// after.
template <class Boxes>
class MessageBoxesInstalled {
 public:
  MessageBoxesInstalled() : previous_(setMessageBoxService(&boxes_)) {}
  ~MessageBoxesInstalled() { setMessageBoxService(previous_); }
  MessageBoxesInstalled(const MessageBoxesInstalled&) = delete;
  MessageBoxesInstalled& operator=(const MessageBoxesInstalled&) = delete;

 private:
  Boxes boxes_;
  MessageBoxService* previous_;
};

}  // namespace runtime
