#pragma once
// The runtime's error status of the calling thread: the code and text of the last failed operation
// (0 and an empty text after a success). Each thread has its own; the error manager reads it when it
// reports a failure.
//
// Codes the program branches on: 0 success, 2 table not found, 5 access denied, 33 record not available,
// 37 table not open, 40 duplicate key, 43 record held by another station, 46 key file must be rebuilt,
// 80 operation not supported, 89 record changed by another station since it was read.
// Codes 90 and 100 are failures of a storage driver itself: the driver's own code and text say what
// happened (an SQLite result code and message, for example); after any other failure they are empty.
// Codes of the storage drivers beyond those: 47 a stored table lacks a column of the dictionary or holds
// one of another type (the table is not opened), 91 a value does not fit its field (refused, nothing stored
// or read), 92 a transaction could not start within its timeout because another station's transaction held
// the store, 93 the store has no room left (a full disk): nothing of the write was kept.

#include <string>
#include <string_view>

namespace runtime {

namespace ErrorCode {
constexpr int NoError = 0;
constexpr int NoFile = 2;
constexpr int AccessDenied = 5;
constexpr int RecordNotAvailable = 33;
constexpr int FileNotOpen = 37;
constexpr int DuplicateKey = 40;
constexpr int RecordHeld = 43;
constexpr int ViewRefused = 43;  // a view's order or filter that the runtime cannot use
constexpr int RebuildKeys = 46;
constexpr int LayoutMismatch = 47;
constexpr int NotSupported = 80;
constexpr int RecordChanged = 89;
constexpr int DriverFailure = 90;
constexpr int ValueDoesNotFit = 91;
constexpr int TransactionTimeout = 92;
constexpr int StoreFull = 93;
constexpr int DriverSpecific = 100;
}  // namespace ErrorCode

void setLastError(int code, std::string_view text);
void setLastError(int code, std::string_view text, std::string_view driverCode, std::string_view driverText);
void clearLastError();
int lastErrorCode();
const std::string& lastErrorText();
const std::string& lastDriverErrorCode();
const std::string& lastDriverErrorText();

}  // namespace runtime
