/*
 * Writes CSV fields with quoting and reads records back from a stream in fixed-size blocks. Reader
 * keeps one block with a fill level and a read position; fill refills it once drained. next skips
 * a leading byte order mark once, then parses one record, counting lines, reusing the caller's
 * field strings and keeping only the first problem found. A negative peek marks the end of input.
 */
#include "data/csv.h"

#include <algorithm>

namespace data::csv {

void appendField(std::string& out, std::string_view field, char separator) {
  // Quoting is needed only for the separator, a quote, CR or LF; each inner quote is doubled, so
  // a"b becomes "a""b".
  const bool quoted = field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
  if (!quoted) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

Reader::Reader(std::istream& in, char separator, std::size_t blockSize)
    : in_(in), separator_(separator), block_(std::max<std::size_t>(blockSize, kByteOrderMark.size())) {}

bool Reader::fill() {
  if (!in_) return false;
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  // gcount is the bytes actually read, fewer at end of stream; only a bad stream marks failure,
  // while end of file just ends input.
  size_ = static_cast<std::size_t>(in_.gcount());
  at_ = 0;
  if (in_.bad()) failed_ = true;
  return size_ > 0;
}

bool Reader::next(Record& record) {
  if (!started_) {
    started_ = true;
    if (peek() >= 0 && std::string_view(block_.data() + at_, size_ - at_).starts_with(kByteOrderMark)) {
      at_ += kByteOrderMark.size();
    }
  }
  if (peek() < 0) return false;
  record.line = line_;
  record.problem.clear();
  std::size_t count = 0;
  const auto newField = [&]() -> std::string& {
    // Fields already in record are cleared and reused, keeping their capacity.
    if (count == record.fields.size()) record.fields.emplace_back();
    std::string& field = record.fields[count++];
    field.clear();
    return field;
  };
  const auto problem = [&](const char* text) {
    if (record.problem.empty()) record.problem = text;
  };
  std::string* field = &newField();
  for (;;) {
    int c = peek();
    // A quote opens a quoted field only as its first character; elsewhere it stays as text.
    if (c == '"' && field->empty()) {
      ++at_;
      // Between quotes: up to the closing quote, newlines and separators included.
      for (;;) {
        if (at_ == size_ && !fill()) {
          problem("las comillas de un campo no se cierran antes del final del archivo");
          break;
        }
        // The run of plain bytes up to the next quote or newline goes in at once.
        const char* begin = block_.data() + at_;
        const char* end = block_.data() + size_;
        const char* stop = begin;
        while (stop != end && *stop != '"' && *stop != '\n') ++stop;
        field->append(begin, stop);
        at_ += static_cast<std::size_t>(stop - begin);
        if (stop == end) continue;  // the block ended: the field goes on in the next
        ++at_;
        // A newline inside quotes is kept and counted so later records get the right line; CR
        // bytes pass through in the run.
        if (*stop == '\n') {
          ++line_;
          *field += '\n';
          continue;
        }
        if (peek() == '"') {  // a doubled quote is one quote
          ++at_;
          *field += '"';
          continue;
        }
        break;
      }
      c = peek();
      // Text after the closing quote is reported, yet the loop below still appends it to the
      // field.
      if (c >= 0 && c != separator_ && c != '\r' && c != '\n') {
        problem("hay texto entre las comillas de cierre de un campo y el separador");
      }
    }
    // Outside quotes: up to the separator or the end of the line.
    for (;;) {
      const char* begin = block_.data() + at_;
      const char* end = block_.data() + size_;
      const char* stop = begin;
      while (stop != end && *stop != separator_ && *stop != '\r' && *stop != '\n') ++stop;
      field->append(begin, stop);
      at_ += static_cast<std::size_t>(stop - begin);
      if (stop != end) break;
      if (!fill()) break;
    }
    c = peek();
    if (c == separator_) {
      ++at_;
      field = &newField();
      continue;
    }
    // CRLF, a lone CR and a lone LF each end the record and count one line.
    if (c == '\r') {
      ++at_;
      if (peek() == '\n') ++at_;
      ++line_;
    } else if (c == '\n') {
      ++at_;
      ++line_;
    }
    break;
  }
  // Drops fields left over from a longer earlier record.
  record.fields.resize(count);
  return true;
}

}  // namespace data::csv
