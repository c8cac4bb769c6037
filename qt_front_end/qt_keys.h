#pragma once
// A Qt key press as the window runtime's key code (runtime/window/events.h), 0 for keys it has no code for.

#include <QKeyEvent>

namespace runtime::qt {

int keyCodeOf(const QKeyEvent& event);
char keyCharOf(const QKeyEvent& event);

}  // namespace runtime::qt
