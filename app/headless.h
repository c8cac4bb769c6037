#pragma once
// The program's process-wide objects and the thread's dictionary, as start-up brings them up, for the
// sub-commands that work on the store without a screen (boleta, boletas, declarar). The store is prepared as
// start-up prepares it; a store that cannot be written is only read. With printing, Qt's application object is
// made too, on the offscreen platform unless QT_QPA_PLATFORM names another: the PDF writer needs it.

#include <memory>

#include "runtime/process/threads.h"

class QGuiApplication;

namespace app {

class Headless {
 public:
  explicit Headless(bool printing);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // False when the store could not be prepared (said on standard error).
  bool ready() const { return ready_; }
  // The store can only be read: nothing may be stored.
  bool readOnly() const { return readOnly_; }

 private:
  int argc_ = 1;
  char name_[8] = "varnobc";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> qt_;
  runtime::ThreadScope thread_;
  bool ready_ = false;
  bool readOnly_ = false;
};

}  // namespace app
