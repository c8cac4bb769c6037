/*
 * Holds the full-window dragging flag as a process-wide atomic that starts at 1 and is always
 * stored as 0 or 1.
 */
#include "runtime/files/desktop_settings.h"

#include <atomic>

namespace runtime {
namespace {
std::atomic<int> dragging{1};
}  // namespace

int dragFullWindows() { return dragging.load(); }

void setDragFullWindows(int on) { dragging = on != 0 ? 1 : 0; }

}  // namespace runtime
