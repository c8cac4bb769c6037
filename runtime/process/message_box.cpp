#include "runtime/process/message_box.h"

#include <atomic>
#include <cstdio>

#include "runtime/values/text.h"

namespace runtime {
namespace {

constexpr int kAnswersBeforeGivingUp = 3;

// Without a screen the user reads the box on stderr and the default button stands as the answer. Nobody can
// change what makes a question come back, though: the same question asked again and again in a row on a thread
// (a "try again?" whose cause stays) is answered Cancel, Abort or No (the first it offers) from the third time on, so that a
// command gives up with its failure instead of asking for ever.
class ConsoleMessageBox final : public MessageBoxService {
 public:
  int showMessage(const MessageBoxRequest& request) override {
    print(request.caption, messageLines(request.text));
    thread_local MessageBoxRequest last;
    thread_local int repeats = 0;
    repeats = request == last ? repeats + 1 : 0;
    last = request;
    if (repeats < kAnswersBeforeGivingUp - 1) return request.defaultButton;
    for (const int giveUp : {Button::Cancel, Button::Abort, Button::No}) {
      if ((request.buttons & giveUp) != 0 && giveUp != request.defaultButton) return giveUp;
    }
    return request.defaultButton;
  }

  int showHistory(const HistoryWindowRequest& request) override {
    std::vector<std::string_view> lines;
    for (const HistoryRow& row : request.rows) lines.push_back(row.text);
    print(request.caption, lines);
    return request.defaultButton;
  }

 private:
  static void print(std::string_view caption, const std::vector<std::string_view>& lines) {
    std::string out = "varnobc: " + toUtf8(caption) + "\n";
    for (std::string_view line : lines) out += "  " + toUtf8(line) + "\n";
    std::fputs(out.c_str(), stderr);
  }
};

ConsoleMessageBox console;
std::atomic<MessageBoxService*> installed{nullptr};

}  // namespace

std::vector<MessageButton> messageButtons(int buttons, int defaultButton) {
  static constexpr std::string_view kLabels[] = {"O&k",    "&Yes",    "&No",     "&Abort",
                                                 "&Retry", "&Ignore", "&Cancel", "&Help"};
  std::vector<MessageButton> out;
  for (int bit = 7; bit >= 0; --bit) {
    const int value = 1 << bit;
    if (buttons & value) out.push_back({value, kLabels[bit], value == defaultButton});
  }
  return out;
}

std::vector<std::string_view> messageLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
    lines.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

MessageBoxService& messageBoxService() {
  MessageBoxService* service = installed.load();
  return service ? *service : console;
}

MessageBoxService* setMessageBoxService(MessageBoxService* service) {
  MessageBoxService* previous = installed.exchange(service);
  return previous ? previous : &console;
}

}  // namespace runtime
