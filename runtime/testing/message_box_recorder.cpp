/*
 * The constructor installs the recorder as the message-box service and keeps the one it replaced,
 * which the destructor puts back. showMessage and showHistory store each request under the mutex
 * and take their reply from one shared answer queue. So boxes and history windows use up
 * answerNext's buttons in the order they are shown, whichever kind each one is.
 */
#include "runtime/testing/message_box_recorder.h"

namespace runtime {

MessageBoxRecorder::MessageBoxRecorder() : previous_(setMessageBoxService(this)) {}

MessageBoxRecorder::~MessageBoxRecorder() { setMessageBoxService(previous_); }

void MessageBoxRecorder::answerNext(int button) {
  std::lock_guard lock(mutex_);
  answers_.push_back(button);
}

std::vector<MessageBoxRequest> MessageBoxRecorder::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<HistoryWindowRequest> MessageBoxRecorder::histories() const {
  std::lock_guard lock(mutex_);
  return histories_;
}

std::size_t MessageBoxRecorder::shownCount() const {
  std::lock_guard lock(mutex_);
  return messages_.size() + histories_.size();
}

int MessageBoxRecorder::showMessage(const MessageBoxRequest& request) {
  std::lock_guard lock(mutex_);
  messages_.push_back(request);
  return answer(request.defaultButton);
}

int MessageBoxRecorder::showHistory(const HistoryWindowRequest& request) {
  std::lock_guard lock(mutex_);
  histories_.push_back(request);
  return answer(request.defaultButton);
}

// Both show methods call this with mutex_ already held. An empty queue falls back to the request's
// own default button.
int MessageBoxRecorder::answer(int defaultButton) {
  if (answers_.empty()) return defaultButton;
  const int button = answers_.front();
  answers_.pop_front();
  return button;
}

}  // namespace runtime
