#pragma once
// The fields that may only hold a value from a fixed list. Each rule keeps its accepted values as one text
// with every value enclosed as "]" value "[" (the empty value is "]["); a value is accepted when it appears
// there exactly, case included, once its trailing blanks are gone.

#include <span>
#include <string_view>

#include "data/file_manager.h"
#include "dictionary/tables.h"
#include "runtime/values/record_buffer.h"

namespace dictionary::access {

struct FieldRule {
  std::string_view field;     // registered name
  int number;                 // 1-based position of the field in its record
  std::string_view label;     // the name the message shows
  std::string_view accepted;  // "]Mas[]Fem[]["
  std::string_view shown;     // the list as the message shows it
};

std::span<const FieldRule> fieldRules(Table table);

// Checks rule against record: names the field to the error manager whatever the outcome, and on a value
// off the list shows errors::msg::MustBeInList when handleErrors is set. Level::Notify when refused.
Level checkRule(const FieldRule& rule, const runtime::RecordBuffer& record, data::FileManager& manager,
                bool handleErrors);

}  // namespace dictionary::access
