// Open servers: a table shared by every thread is opened once for all of them and closed by the last close;
// a table of one thread is opened and closed as asked.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/file_open_server.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/table.h"

namespace {

using runtime::RecordBuffer;
using runtime::storage::Position;
using runtime::storage::StateHandle;

// An empty definition, which is all CountingTable needs to return, since these tests never touch
// fields or keys.
constexpr runtime::TableDef kNoTable{"T", "T", "T", "T", 0, "", {}, {}};

// Counts the physical opens and closes; every other operation is out of these tests.
class CountingTable final : public runtime::storage::Table {
 public:
  // Atomic, because several threads open through the server at once in the second test.
  std::atomic<int> opens = 0;
  std::atomic<int> closes = 0;
  std::atomic<bool> open_ = false;

  const runtime::TableDef& def() const override { return kNoTable; }
  int open(std::uint8_t) override {
    ++opens;
    open_ = true;
    return 0;
  }
  int close() override {
    ++closes;
    open_ = false;
    return 0;
  }
  bool isOpen() const override { return open_; }
  int create() override { return unused(); }
  int buildKeys() override { return unused(); }
  int verify(std::vector<runtime::storage::SchemaProblem>&) override { return unused(); }
  int add(const RecordBuffer&) override { return unused(); }
  int put(const RecordBuffer&) override { return unused(); }
  int erase() override { return unused(); }
  int get(int, const RecordBuffer&, RecordBuffer&) override { return unused(); }
  int getAt(int, const Position&, RecordBuffer&) override { return unused(); }
  int set(int) override { return unused(); }
  int set(int, const RecordBuffer&) override { return unused(); }
  int set(int, const RecordBuffer&, int) override { return unused(); }
  int setAt(int, const Position&) override { return unused(); }
  int next(RecordBuffer&) override { return unused(); }
  int previous(RecordBuffer&) override { return unused(); }
  Position position(int) const override { return {}; }
  int records(std::int64_t&) override { return unused(); }
  int flush() override { return unused(); }
  int command(std::string_view) override { return unused(); }
  int watch() override { return unused(); }
  StateHandle saveState() override { return 0; }
  int restoreState(StateHandle) override { return unused(); }
  void freeState(StateHandle) override {}
  void setKeyOnly(bool) override {}
  void setReadAhead(int) override {}
  int readAhead() const override { return 0; }
  std::uint64_t storeReads() const override { return 0; }

 private:
  // Any operation other than open, close and isOpen records a test failure and returns
  // NotSupported, so a server that goes beyond opening and closing is caught.
  static int unused() {
    ADD_FAILURE() << "an open server only opens and closes";
    return runtime::ErrorCode::NotSupported;
  }
};

TEST(OpenServers, ASharedTableIsOpenedOnceAndClosedByTheLastThread) {
  CountingTable table;
  data::IFileOpenServer* first = nullptr;
  data::IFileOpenServer* second = nullptr;
  std::thread a([&] {
    // With false the server is shared: the second thread gets the same pointer, and its OpenFile
    // only raises the usage count.
    first = data::CreateFileOpenServer(table, false);
    EXPECT_EQ(first->OpenFile(runtime::storage::OpenMode::Default), 0);
  });
  a.join();
  std::thread b([&] {
    second = data::CreateFileOpenServer(table, false);
    EXPECT_EQ(second->OpenFile(runtime::storage::OpenMode::Default), 0);
  });
  b.join();
  ASSERT_EQ(first, second);  // one server for every thread
  EXPECT_EQ(table.opens, 1);
  // The count is 2, one for each OpenFile. The first CloseFile drops it to 1 and leaves the table
  // open; the second brings it to 0 and closes the table once.
  EXPECT_EQ(static_cast<data::UnthreadedFileOpenServer*>(first)->GetFileUsageCount(), 2);
  EXPECT_EQ(first->CloseFile(), 0);
  EXPECT_EQ(table.closes, 0);
  EXPECT_TRUE(table.isOpen());
  EXPECT_EQ(second->CloseFile(), 0);
  EXPECT_EQ(table.closes, 1);
  // With the count already at 0, the table's close is not called again.
  EXPECT_EQ(second->CloseFile(), 0);  // nothing left to close
  EXPECT_EQ(table.closes, 1);
  // One Release for each create. After both, a new CreateFileOpenServer gives a fresh server whose
  // OpenFile opens the table again, making opens 2.
  first->Release();
  second->Release();  // the last holder: the server goes, and a new one is made for the next thread
  data::IFileOpenServer* fresh = data::CreateFileOpenServer(table, false);
  EXPECT_EQ(fresh->OpenFile(runtime::storage::OpenMode::Default), 0);
  EXPECT_EQ(table.opens, 2);
  fresh->CloseFile();
  fresh->Release();
}

// Eight threads create and open at the same time; opens must stay at 1 however they interleave.
TEST(OpenServers, ManyThreadsOpeningATableAtOnceOpenItOnce) {
  CountingTable table;
  constexpr int kThreads = 8;
  std::vector<std::thread> threads;
  std::vector<data::IFileOpenServer*> servers(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      servers[i] = data::CreateFileOpenServer(table, false);
      servers[i]->OpenFile(runtime::storage::OpenMode::Default);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(table.opens, 1);
  // Eight closes bring the shared count to zero, so the table is closed once.
  for (data::IFileOpenServer* server : servers) {
    server->CloseFile();
    server->Release();
  }
  EXPECT_EQ(table.closes, 1);
}

TEST(OpenServers, AThreadsOwnTableIsOpenedAndClosedAsAsked) {
  CountingTable table;
  // With true, each create returns its own server and each OpenFile and CloseFile reaches the
  // table. other is released without a close, so closes stays at 1.
  data::IFileOpenServer* server = data::CreateFileOpenServer(table, true);
  data::IFileOpenServer* other = data::CreateFileOpenServer(table, true);
  EXPECT_NE(server, other);
  server->OpenFile(runtime::storage::OpenMode::Default);
  other->OpenFile(runtime::storage::OpenMode::Default);
  EXPECT_EQ(table.opens, 2);
  server->CloseFile();
  EXPECT_EQ(table.closes, 1);
  server->Release();
  other->Release();
}

}  // namespace
