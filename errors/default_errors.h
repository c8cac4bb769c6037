#pragma once
// The built-in message table (52 Spanish messages for table access, integrity, views and reports) in
// error-block form; ErrorClass loads it when it is initialised. Its identifiers are named in message_ids.h.

#include <span>

namespace errors {

extern const std::span<const char> DEFAULTERRORS;

}  // namespace errors
