/*
 * Checks the per-thread last-error record. A failure sets a code and a text, with an optional
 * driver code and text. A later failure that gives no driver details empties those, clearLastError
 * resets everything, and each thread reads only what it set itself.
 */
#include "runtime/process/last_error.h"

#include <gtest/gtest.h>

#include <thread>

namespace runtime {
namespace {

TEST(LastError, KeepsTheDriversOwnCodeAndTextOnlyForTheFailureThatSetThem) {
  setLastError(ErrorCode::DriverFailure, "falla", "SQLITE_IOERR", "disk I/O error");
  EXPECT_EQ(lastErrorCode(), ErrorCode::DriverFailure);
  EXPECT_EQ(lastErrorText(), "falla");
  EXPECT_EQ(lastDriverErrorCode(), "SQLITE_IOERR");
  EXPECT_EQ(lastDriverErrorText(), "disk I/O error");

  // No driver parts are given here, so the driver code and text of the previous failure must not
  // linger.
  setLastError(ErrorCode::DuplicateKey, "clave duplicada");
  EXPECT_EQ(lastErrorCode(), ErrorCode::DuplicateKey);
  EXPECT_EQ(lastDriverErrorCode(), "");
  EXPECT_EQ(lastDriverErrorText(), "");

  setLastError(ErrorCode::DriverSpecific, "x", "7", "y");
  clearLastError();
  EXPECT_EQ(lastErrorCode(), ErrorCode::NoError);
  EXPECT_EQ(lastErrorText(), "");
  EXPECT_EQ(lastDriverErrorCode(), "");
}

TEST(LastError, EachThreadHasItsOwn) {
  setLastError(ErrorCode::DriverFailure, "principal", "1", "uno");
  // A fresh thread starts at NoError even though the main thread still holds an error.
  std::thread other([] {
    EXPECT_EQ(lastErrorCode(), ErrorCode::NoError);
    EXPECT_EQ(lastDriverErrorCode(), "");
    setLastError(ErrorCode::DriverSpecific, "otro", "2", "dos");
  });
  other.join();
  EXPECT_EQ(lastErrorText(), "principal");
  EXPECT_EQ(lastDriverErrorText(), "uno");
}

}  // namespace
}  // namespace runtime
