#pragma once
// The records of a table of the test's store, read in the test's own process through the dictionary, as a
// station of its own would read them (on either driver), after the programs the test ran have ended.

#include <gtest/gtest.h>

#include <vector>

#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"

namespace store_rows {

// The dictionary up in the test's process for as long as the object lives.
class Dictionary {
 public:
  Dictionary() {
    GlobalErrors.Init(errors::threadErrorStatus);
    dictionary::access::DctInit();
  }
  ~Dictionary() {
    dictionary::access::DctKill();
    GlobalErrors.Kill();
  }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;
};

// read() of each record of table, in the table's own order.
template <typename T, typename Read>
std::vector<T> rowsOf(dictionary::Table table, Read read) {
  Dictionary dictionary;
  dictionary::access::TableAccess& file = *dictionary::access::accessPointer(table);
  file.Open();
  EXPECT_EQ(file.UseFile(), Level::Benign);
  file.GetFile()->set(0);
  std::vector<T> rows;
  while (file.Next() == Level::Benign) rows.push_back(read());
  file.Close();
  return rows;
}

}  // namespace store_rows
