// A data directory on read-only media: SQLite cannot even create the files of its write-ahead log there.
// The directory is made read-only for a child process only: as root through a read-only bind mount in a
// mount namespace of its own (root ignores permission bits), otherwise by taking the write permissions away.

#include <sys/stat.h>

#include "tests/support/child_process.h"
#include "tests/support/read_only_media.h"
#include "tests/support/storage_test_support.h"

namespace storage_test {
namespace {

using runtime::storage::sqlite::SqliteSession;

TEST(ReadOnlyMedia, ReadWriteOpenReports5ThenTheTableOpensReadOnlyAndCanBeRead) {
  ScratchDirectory dir;
  onOtherStation([&] {
    SqliteSession session(dir.path());
    auto table = session.table(kTable);
    ASSERT_EQ(table->create(), 0);
    ASSERT_EQ(table->open(OpenMode::Default), 0);
    ASSERT_EQ(table->add(row(1, "uno")), 0);
    ASSERT_EQ(table->add(row(2, "dos")), 0);
  });  // the last connection closes and folds its log into the file
  ASSERT_FALSE(std::filesystem::exists(dir.path() / "radezo.db-wal"));

  ChildProcess reader(
      [path = dir.path()](ChildProcess&) -> std::string {
        SqliteSession session(path);
        auto table = session.table(kTable);
        if (table->open(OpenMode::Default) != ErrorCode::AccessDenied) return "read-write open did not report 5";
        if (runtime::lastErrorText().empty()) return "no text with code 5";
        if (table->open(OpenMode::ReadOnly | OpenMode::DenyNone) != 0)
          return "read-only open: " + runtime::lastErrorText();
        RecordBuffer r(kTable);
        std::string names;
        if (table->set(PorNombre) != 0) return runtime::lastErrorText();
        while (table->next(r) == 0) names += nombre(r) + ' ';
        if (names != "dos uno ") return "read \"" + names + "\": " + runtime::lastErrorText();
        if (table->add(row(3, "tres")) != ErrorCode::AccessDenied) return "add did not report 5";
        if (session.begin(1) != ErrorCode::AccessDenied) return "begin did not report 5";
        return {};
      },
      [path = dir.path()] { return makeReadOnly(path); });
  ASSERT_TRUE(reader.started());
  const std::string failure = reader.wait();
  if (geteuid() != 0) {
    chmod(dir.path().c_str(), 0755);
    chmod((dir.path() / "radezo.db").c_str(), 0644);
  }
  if (failure.starts_with(kSkip)) GTEST_SKIP() << failure;
  EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace storage_test
