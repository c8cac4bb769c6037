#pragma once
// CSV files as spreadsheets read and write them in Argentina: fields between separators (';' by default),
// records ending in CRLF (LF and a lone CR read as well), quoting as RFC 4180 has it: a field holding the
// separator, a quote, a CR or an LF goes between quotes, its quotes doubled. A field between quotes may span
// lines. The bytes are UTF-8, with or without a byte-order mark at the start; this module leaves them as they
// are (the caller converts them, runtime/values/text.h).
//
// Lines are counted as a text editor counts them (a field between quotes that holds newlines makes its record
// take more than one line): a record is reported by the line where it starts.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace data::csv {

// Appends field to out, between quotes when it needs them.
void appendField(std::string& out, std::string_view field, char separator);
inline constexpr std::string_view kRecordEnd = "\r\n";
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Record {
  std::vector<std::string> fields;
  std::int64_t line = 0;  // the line where the record starts (1 for the first)
  std::string problem;    // why the record is malformed (Spanish, UTF-8); empty when it is not
};

// Reads records one after another from a stream, in blocks; a byte-order mark at the start is skipped. An empty
// line is a record of one empty field.
class Reader {
 public:
  // blockSize: the bytes read from the stream at a time (at least the byte-order mark's three).
  Reader(std::istream& in, char separator, std::size_t blockSize = 1 << 20);

  // The next record; false at the end of the stream (or when it cannot be read: see failed).
  bool next(Record& record);
  // The stream could not be read to its end.
  bool failed() const { return failed_; }

 private:
  bool fill();  // more bytes in the block; false at the end
  int peek() {
    if (at_ == size_ && !fill()) return -1;
    return static_cast<unsigned char>(block_[at_]);
  }

  std::istream& in_;
  char separator_;
  std::vector<char> block_;
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  std::int64_t line_ = 1;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace data::csv
