#pragma once
// TabBrowse: a list whose order follows the tab chosen on a sheet of two tabs above it. The second tab reads
// order 1 and the first order 2 (the sort orders are added second tab first).

#include "ui/browse_class.h"

namespace procedures {

class TabBrowse : public ui::BrowseClass {
 public:
  bool ResetSort(bool force) override;

  runtime::ControlId Sheet = 0;  // 0: the list has one order
};

}  // namespace procedures
