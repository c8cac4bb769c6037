#pragma once
// A message-box service for tests: installs itself while it lives, records every box and history window
// shown, from any thread, and answers with the buttons queued by answerNext or else the default button.

#include <deque>
#include <mutex>
#include <vector>

#include "runtime/process/message_box.h"

namespace runtime {

class MessageBoxRecorder final : public MessageBoxService {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder() override;
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // The next box or window shown answers with button; queued answers are used in order.
  void answerNext(int button);

  std::vector<MessageBoxRequest> messages() const;
  std::vector<HistoryWindowRequest> histories() const;
  // Boxes and history windows together.
  std::size_t shownCount() const;

  int showMessage(const MessageBoxRequest& request) override;
  int showHistory(const HistoryWindowRequest& request) override;

 private:
  int answer(int defaultButton);

  mutable std::mutex mutex_;
  std::deque<int> answers_;
  std::vector<MessageBoxRequest> messages_;
  std::vector<HistoryWindowRequest> histories_;
  MessageBoxService* previous_;
};

}  // namespace runtime
