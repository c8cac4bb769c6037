#pragma once
// The records of one table that refer to the record in another table's buffer, found as the relation of the
// data dictionary between the two finds them (the dependent's key, the linking fields), with the rule that
// relation declares for them when the record is deleted. A form says with them what a delete will take along
// or why it cannot be done, before anything is asked or written.

#include <cstdint>

#include "data/relation_manager.h"

namespace procedures {

struct DependentRecords {
  long count = 0;
  std::uint8_t deleteMode = data::RIMode::None;  // data::RIMode: what deleting the parent does to them
};

// Nothing (count 0, no rule) when no relation makes `dependent` depend on `parent`. The buffers of the
// dependent's view are given back as they were.
DependentRecords dependentRecords(data::RelationManager& parent, data::RelationManager& dependent);

}  // namespace procedures
