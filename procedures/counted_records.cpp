/*
 * Words record counts for messages: countedList builds the phrase, and namesOneRecord chooses the
 * singular or plural verb for it.
 */
#include "procedures/counted_records.h"

#include <vector>

namespace procedures {

std::string countedList(std::initializer_list<CountedRecords> counts) {
  std::vector<std::string> named;
  for (const CountedRecords& c : counts) {
    if (c.count > 0) named.push_back(std::to_string(c.count) + " " + std::string(c.count == 1 ? c.one : c.many));
  }
  std::string list;
  for (std::size_t i = 0; i < named.size(); ++i) {
    // With three named entries, the second is preceded by ", " and the last by " y ", giving "A, B
    // y C".
    if (i > 0) list += i + 1 == named.size() ? " y " : ", ";
    list += named[i];
  }
  return list;
}

bool namesOneRecord(std::initializer_list<CountedRecords> counts) {
  long total = 0;
  for (const CountedRecords& c : counts) total += c.count > 0 ? c.count : 0;
  return total == 1;
}

}  // namespace procedures
