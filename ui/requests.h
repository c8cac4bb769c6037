#pragma once
// What a caller asks of a window procedure (its request) and what the procedure answers (its response).
// A caller leaves the request in GlobalRequest and reads the answer in GlobalResponse (app_state/globals.h).

#include <cstdint>

inline constexpr std::uint8_t InsertRecord = 1;
inline constexpr std::uint8_t ChangeRecord = 2;
inline constexpr std::uint8_t DeleteRecord = 3;
inline constexpr std::uint8_t SelectRecord = 4;
inline constexpr std::uint8_t ViewRecord = 6;
inline constexpr std::uint8_t SaveRecord = 7;  // a form's save button, while it saves

inline constexpr std::uint8_t RequestCompleted = 1;
inline constexpr std::uint8_t RequestCancelled = 2;
