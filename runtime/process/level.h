#pragma once
// Levels: the answer of almost every framework operation and the seriousness of a message. An operation
// that returns Level::Benign succeeded; the others say how the caller should go on.

#include <cstdint>

enum class Level : std::uint8_t {
  Benign = 0,   // success, carry on
  User = 1,     // a question for the user
  Program = 2,  // a programming error: ends the program
  Fatal = 3,    // ends the program after the user has read the message
  Cancel = 4,   // the user declined
  Notify = 5,   // the user has been told; the operation failed
};
