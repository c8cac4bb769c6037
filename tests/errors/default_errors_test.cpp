// The built-in message table against the copy in data/default_errors.tsv, taken from the program's
// description rather than from the code.
#include "errors/default_errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "error_manager_fixture.h"
#include "errors/error_block.h"
#include "errors/message_ids.h"
#include "runtime/process/message_box.h"

namespace errors {
namespace {

// One data-file row; both texts are converted from the file's UTF-8 by runtime::fromUtf8 so they
// compare byte for byte with the manager's entries.
struct ExpectedEntry {
  int id;
  Level level;
  std::string title;    // Windows-1252
  std::string message;  // Windows-1252
};

// storedOrder comes from the single "order" row; entries from every four-field row.
struct ExpectedTable {
  std::vector<int> storedOrder;
  std::vector<ExpectedEntry> entries;
};

Level levelNamed(const std::string& name) {
  static const std::map<std::string, Level> kLevels = {{"Benign", Level::Benign},   {"User", Level::User},
                                                       {"Program", Level::Program}, {"Fatal", Level::Fatal},
                                                       {"Cancel", Level::Cancel},   {"Notify", Level::Notify}};
  // map::at throws std::out_of_range for a level name not listed, so a misspelt row fails the test
  // instead of getting a default level.
  return kLevels.at(name);
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // getline on '\t' keeps empty fields between tabs, but a trailing tab yields no empty last
  // field, and an empty line yields no fields at all.
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

ExpectedTable loadExpectedTable() {
  std::ifstream in(VARNOBC_ERRORS_TEST_DATA "/default_errors.tsv");
  EXPECT_TRUE(in) << "test data missing";
  ExpectedTable table;
  std::string line;
  while (std::getline(in, line)) {
    // Besides skipping comments, this keeps fields[0] from being read on an empty line.
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = splitTabs(line);
    if (fields[0] == "order") {
      std::istringstream ids(fields[1]);
      // Reads space-separated ids until the first token that is not an integer.
      for (int id = 0; ids >> id;) table.storedOrder.push_back(id);
      continue;
    }
    EXPECT_EQ(fields.size(), 4u) << line;
    // A malformed row is reported above and then skipped, so stoi and levelNamed never see it.
    if (fields.size() != 4) continue;
    table.entries.push_back(
        {std::stoi(fields[0]), levelNamed(fields[1]), runtime::fromUtf8(fields[2]), runtime::fromUtf8(fields[3])});
  }
  return table;
}

using DefaultErrorsTest = ErrorManagerTest;

TEST_F(DefaultErrorsTest, EveryEntryHasItsExactLevelTitleAndText) {
  const ExpectedTable expected = loadExpectedTable();
  // The fixed count stops a truncated data file from passing the loop below vacuously.
  ASSERT_EQ(expected.entries.size(), 52u);
  for (const ExpectedEntry& entry : expected.entries) {
    const ErrorEntry loaded = manager.GetErrorEntry(entry.id);
    EXPECT_EQ(loaded.Id, entry.id);
    EXPECT_EQ(loaded.Fatality, entry.level) << "entry " << entry.id;
    EXPECT_EQ(loaded.Title, entry.title) << "entry " << entry.id;
    EXPECT_EQ(loaded.Message, entry.message) << "entry " << entry.id;
    EXPECT_EQ(loaded.Category, "") << "entry " << entry.id;
  }
}

TEST(DefaultErrors, HoldsTheFiftyTwoEntriesInTheirStoredOrder) {
  const ExpectedTable expected = loadExpectedTable();
  std::set<int> described;
  for (const ExpectedEntry& entry : expected.entries) described.insert(entry.id);
  // Compared as sets, so the order row and the entries name the same ids; the exact order and any
  // duplicates are checked against the stored block below.
  ASSERT_EQ(std::set<int>(expected.storedOrder.begin(), expected.storedOrder.end()), described);

  const auto block = readErrorBlock(DEFAULTERRORS);
  ASSERT_TRUE(block.has_value());
  std::vector<int> stored;
  for (const ErrorEntry& entry : *block) stored.push_back(entry.Id);
  EXPECT_EQ(stored, expected.storedOrder);
}

TEST_F(DefaultErrorsTest, TheBarOfChangedElsewhereNotReadSplitsItsBoxIntoTwoLines) {
  // The second line of the box is built from this last-error text and its code in parentheses.
  runtime::setLastError(runtime::ErrorCode::RecordChanged, "Registro cambiado");
  EXPECT_EQ(manager.Throw(msg::ChangedElsewhereNotRead), Level::Notify);
  const runtime::MessageBoxRequest box = onlyBox();
  // messageLines splits the text at the entry's bar, which must yield exactly the two lines
  // checked.
  const std::vector<std::string_view> lines = runtime::messageLines(box.text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora."_cp);
  EXPECT_EQ(lines[1], "Error: (Registro cambiado (89)) ");
}

}  // namespace
}  // namespace errors
