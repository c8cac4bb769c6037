#pragma once
// Adds a record to a table of the data folder through the dictionary's access, as the program's forms do:
// fill sets the fields of the table's record buffer. The dictionary must be set up (DctInit).

#include <gtest/gtest.h>

#include <functional>

#include "dictionary_access/access.h"
#include "runtime/process/last_error.h"

namespace testing_support {

inline void storeRecord(dictionary::Table table, const std::function<void()>& fill) {
  dictionary::access::TableAccess& file = *dictionary::access::accessPointer(table);
  file.Open();
  ASSERT_EQ(file.PrimeRecord(), Level::Benign) << runtime::lastErrorText();
  fill();
  ASSERT_EQ(file.Insert(), Level::Benign) << runtime::lastErrorText();
  file.Close();
}

}  // namespace testing_support
