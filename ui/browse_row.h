#pragma once
// One row of a browse's page: the values of its fields as they were read, where the row stands in the view,
// and the values of the primary table's own key that tell which record it is. The list control shows the
// page through browseList.

#include <string>
#include <vector>

#include "runtime/storage/table.h"
#include "runtime/window/list_source.h"
#include "runtime/window/queue.h"
#include "util/field_ref.h"

namespace ui {

struct BrowseRow {
  std::vector<util::FieldValue> values;  // one per field of the browse, in the order they were added
  runtime::storage::Position position;   // the view's position of the row
  std::string identity;                  // the bytes of the primary key's fields: which record it is
  util::FieldValue freeValue;            // the sort order's free element, where the thumb places the row
};

using BrowseQueue = runtime::Queue<BrowseRow>;

// The page as a list control shows it: column n is the browse's field n.
runtime::ListSource browseList(const BrowseQueue& page);

}  // namespace ui
