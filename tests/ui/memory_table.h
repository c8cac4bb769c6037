#pragma once
// A table kept in memory that stands in for a table's access object and relation manager (ui/form_table.h)
// in tests of the window manager's record work that need writes to fail at will.
// Records are keyed by the auto-numbered first field of the table (ID); the record buffer is the calling
// thread's, as the program's tables use it. Tests queue the outcome of the next writes to play failures.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/record_buffer.h"
#include "ui/form_table.h"

namespace testing_support {

class MemoryTable : public ui::FormRelation, public ui::FormFile {
 public:
  explicit MemoryTable(runtime::RecordBuffer& buffer) : buffer_(buffer), id_(buffer.table().fields[0]) {}

  // What the next Insert, Update or Delete answers instead of writing (from the front of each queue).
  std::deque<Level> insertFailures, updateFailures, deleteFailures;

  std::map<std::int32_t, runtime::RecordBuffer> rows() const {
    std::lock_guard lock(mutex_);
    return rows_;
  }
  int queries() const { return queries_; }
  int updates() const { return updates_; }

  // A record stored before the form runs, made current in the buffer.
  void store(const std::function<void(runtime::RecordBuffer&)>& fill) {
    buffer_.clear();
    fill(buffer_);
    std::lock_guard lock(mutex_);
    buffer_.setLong(id_, nextId_++);
    rows_.insert_or_assign(buffer_.getLong(id_), buffer_);
  }

  // FormRelation
  ui::FormFile& Me() override { return *this; }
  void Save() override {}
  Level Update(bool) override {
    ++updates_;
    if (const auto failure = next(updateFailures)) return *failure;
    std::lock_guard lock(mutex_);
    rows_.insert_or_assign(buffer_.getLong(id_), buffer_);
    return Level::Benign;
  }
  Level Delete(bool query) override {
    queries_ += query ? 1 : 0;
    if (const auto failure = next(deleteFailures)) return *failure;
    std::lock_guard lock(mutex_);
    rows_.erase(buffer_.getLong(id_));
    return Level::Benign;
  }
  Level CancelAutoInc() override {
    if (!reserved_) return Level::Benign;
    std::lock_guard lock(mutex_);
    rows_.erase(buffer_.getLong(id_));
    reserved_ = false;
    return Level::Benign;
  }

  // FormFile
  Level UseFile() override { return Level::Benign; }
  std::uint16_t SaveBuffer() override {
    snapshots_.insert_or_assign(++lastHandle_, buffer_);
    return lastHandle_;
  }
  void RestoreBuffer(std::uint16_t& handle, bool restore) override {
    const auto at = snapshots_.find(handle);
    if (at != snapshots_.end()) {
      if (restore) buffer_ = at->second;
      snapshots_.erase(at);
    }
    handle = 0;
  }
  bool EqualBuffer(std::uint16_t handle) override {
    const auto at = snapshots_.find(handle);
    return at != snapshots_.end() && at->second.bytes() == buffer_.bytes() && at->second.memo() == buffer_.memo();
  }
  Level Insert() override {
    if (const auto failure = next(insertFailures)) return *failure;
    std::lock_guard lock(mutex_);
    rows_.insert_or_assign(buffer_.getLong(id_), buffer_);
    reserved_ = false;
    return Level::Benign;
  }
  // Reserves the next number by storing the primed record, as the data layer does.
  Level PrimeAutoInc() override {
    std::lock_guard lock(mutex_);
    buffer_.setLong(id_, nextId_++);
    rows_.insert_or_assign(buffer_.getLong(id_), buffer_);
    reserved_ = true;
    return Level::Benign;
  }
  std::string Position() override { return std::to_string(buffer_.getLong(id_)); }
  Level TryReget(std::string_view position) override {
    std::lock_guard lock(mutex_);
    const auto at = rows_.find(std::stoi(std::string(position)));
    if (at == rows_.end()) return Level::Notify;
    buffer_ = at->second;
    return Level::Benign;
  }

  // Clears the buffer and reserves a number: what the calling browse does before an insert form runs.
  void primeRecord() {
    buffer_.clear();
    PrimeAutoInc();
  }

 private:
  static std::optional<Level> next(std::deque<Level>& failures) {
    if (failures.empty()) return std::nullopt;
    const Level level = failures.front();
    failures.pop_front();
    return level;
  }

  runtime::RecordBuffer& buffer_;
  const runtime::FieldDef& id_;
  mutable std::mutex mutex_;
  std::map<std::int32_t, runtime::RecordBuffer> rows_;
  std::map<std::uint16_t, runtime::RecordBuffer> snapshots_;
  std::uint16_t lastHandle_ = 0;
  std::int32_t nextId_ = 1;
  bool reserved_ = false;
  int queries_ = 0, updates_ = 0;
};

}  // namespace testing_support
