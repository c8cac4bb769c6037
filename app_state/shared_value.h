#pragma once
// A process-wide variable that any thread may read and write at any time. Readers see either the old or
// the new value, never a torn one; the last writer wins. Threads are not otherwise coordinated: a
// procedure that writes several variables and then reads them back relies on no other thread running
// the same kind of procedure at the same moment.

#include <mutex>
#include <utility>

namespace app {

template <class T>
class SharedValue {
 public:
  SharedValue() = default;
  explicit SharedValue(T initial) : value_(std::move(initial)) {}
  SharedValue(const SharedValue&) = delete;

  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  operator T() const { return get(); }  // NOLINT: reads as its value
  template <class U>
  SharedValue& operator=(U&& value) {
    std::lock_guard lock(mutex_);
    value_ = std::forward<U>(value);
    return *this;
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace app
