/*
 * Chooses the list's order from the sheet's tab: the second tab gives order 1, any other order 2,
 * and no sheet or window order 1.
 */
#include "procedures/tab_browse.h"

#include "runtime/window/window.h"
#include "ui/window_manager.h"

namespace procedures {

bool TabBrowse::ResetSort(bool force) {
  if (Sheet == 0 || !Window || !Window->window()) return SetSort(1, force);
  return SetSort(Window->window()->selectedTab(Sheet) == 2 ? 1 : 2, force);
}

}  // namespace procedures
