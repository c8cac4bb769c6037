// The CSV reader on what spreadsheets write: quoted fields with separators, quotes and line ends, CRLF, LF and
// CR, a byte-order mark; each record reported by the line where it starts, however the stream's blocks fall.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/csv.h"

namespace {

// One record as the tests compare it: the line where it starts, its fields, and whether the reader
// reported a problem.
struct Expected {
  std::int64_t line;
  std::vector<std::string> fields;
  bool malformed = false;
};

// Reads every record with ';' as the separator and blockSize as the reader's block size.
std::vector<Expected> readAll(const std::string& bytes, std::size_t blockSize) {
  std::istringstream in(bytes);
  data::csv::Reader reader(in, ';', blockSize);
  data::csv::Record record;
  std::vector<Expected> out;
  while (reader.next(record)) out.push_back({record.line, record.fields, !record.problem.empty()});
  return out;
}

TEST(CsvReader, ReadsQuotedFieldsAndCountsLinesWhereverTheBlocksEnd) {
  const std::string file =
      "\xEF\xBB\xBF"
      "ID;TEXTO\r\n"
      "1;\"uno; \"\"dos\"\"\r\ntres\"\r\n"
      "2;\"\"\n"
      "\n"
      "3;sin comillas\r"
      "4;\"a\"\"\"\r\n";
  const std::vector<Expected> expected = {
      {1, {"ID", "TEXTO"}},
      {2, {"1", "uno; \"dos\"\r\ntres"}},
      {4, {"2", ""}},
      {5, {""}},
      {6, {"3", "sin comillas"}},
      {7, {"4", "a\""}},
  };
  // Sizes 1 to 9 put block boundaries inside the three-byte mark, between CR and LF, and between
  // the two quotes of a doubled quote.
  for (std::size_t block = 1; block <= 9; ++block) {
    SCOPED_TRACE("block of " + std::to_string(block));
    const auto records = readAll(file, block);
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(records[i].line, expected[i].line) << i;
      EXPECT_EQ(records[i].fields, expected[i].fields) << i;
      EXPECT_FALSE(records[i].malformed) << i;
    }
  }
}

TEST(CsvReader, MalformedQuotingIsReportedOnItsRecord) {
  const auto records = readAll("1;\"a\"b;c\n2;\"sin cerrar\nsigue", 3);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].malformed);
  EXPECT_EQ(records[1].line, 2);
  EXPECT_TRUE(records[1].malformed);
}

TEST(CsvWriter, QuotesOnlyWhatNeedsItAndReadsBackTheSame) {
  const std::vector<std::string> fields = {"plano", "con;punto y coma", "con \"comillas\"", "dos\r\nlíneas", "", "a,b"};
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ';';
    data::csv::appendField(line, fields[i], ';');
  }
  // Only fields holding the separator, a quote or a line end are quoted. "a,b" stays bare because
  // the separator is ';', and the empty field leaves nothing between two separators.
  EXPECT_EQ(line, "plano;\"con;punto y coma\";\"con \"\"comillas\"\"\";\"dos\r\nlíneas\";;a,b");
  const auto records = readAll(line + "\r\n", 4);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields, fields);
}

}  // namespace
