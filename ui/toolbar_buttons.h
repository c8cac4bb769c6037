#pragma once
// The navigation toolbar's buttons: fixed control numbers in the range 3000-3019, the same in every window.

#include "runtime/window/events.h"

namespace ToolbarButton {
inline constexpr runtime::ControlId First = 3000;
inline constexpr runtime::ControlId Insert = 3001;
inline constexpr runtime::ControlId Change = 3002;
inline constexpr runtime::ControlId Delete = 3003;
inline constexpr runtime::ControlId Select = 3004;
inline constexpr runtime::ControlId Bottom = 3005;  // last record
inline constexpr runtime::ControlId Top = 3006;     // first record
inline constexpr runtime::ControlId PageDown = 3007;
inline constexpr runtime::ControlId PageUp = 3008;
inline constexpr runtime::ControlId Down = 3009;  // next record
inline constexpr runtime::ControlId Up = 3010;    // previous record
inline constexpr runtime::ControlId Locate = 3011;
inline constexpr runtime::ControlId History = 3012;  // ditto: the previous record's value
inline constexpr runtime::ControlId Help = 3013;
inline constexpr runtime::ControlId Last = 3019;
}  // namespace ToolbarButton
