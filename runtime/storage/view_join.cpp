/*
 * Finds the related record for each primary row. It copies the linking fields into a record with
 * the related table's layout and then reads by the related key: an exact get when the links fill
 * the key, otherwise a seek on the leading components followed by a next that matches() checks.
 * check() validates the links before use. prefetch() can look up a batch's distinct linking values
 * in one request, and join() takes from that map first, then from the record kept for the last
 * linking values, and only then reads the store. A missing related record is not an error: the
 * buffer is cleared and 0 returned.
 */
#include "runtime/storage/view_join.h"

#include <algorithm>

#include "runtime/process/last_error.h"
#include "runtime/storage/status.h"
#include "runtime/values/text.h"

namespace runtime::storage {
namespace {

// Every type other than String counts as numeric, so check() never lets a link join a text to a
// number.
bool numeric(const FieldDef& field) { return field.type != FieldType::String; }

// Copies a field's value into a field of another record (numbers to numbers, texts to texts).
void copyValue(const RecordBuffer& from, const FieldDef& source, RecordBuffer& to, const FieldDef& target) {
  // Same type and same size: the raw bytes are copied with no conversion.
  if (source.type == target.type && source.size == target.size) {
    std::copy_n(from.bytes().data() + source.offset, source.size, to.bytes().data() + target.offset);
    return;
  }
  switch (target.type) {
    case FieldType::String: to.setString(target, from.getString(source)); return;
    // A Decimal target takes a Decimal source as it is and builds one from a Long or Byte source.
    case FieldType::Decimal:
      to.setDecimal(target,
                    source.type == FieldType::Decimal
                        ? from.getDecimal(source)
                        : Decimal(source.type == FieldType::Long ? from.getLong(source) : from.getByte(source)));
      return;
    default: {
      // Long and Byte targets take a Decimal source by its truncated whole part, then cast the
      // value to the target's width.
      const std::int64_t value = source.type == FieldType::Decimal ? from.getDecimal(source).truncated()
                                 : source.type == FieldType::Long  ? from.getLong(source)
                                                                   : from.getByte(source);
      if (target.type == FieldType::Long) {
        to.setLong(target, static_cast<std::int32_t>(value));
      } else {
        to.setByte(target, static_cast<std::uint8_t>(value));
      }
    }
  }
}

}  // namespace

ViewJoin::ViewJoin(Session& session, ViewJoinDef def, NameBinding::BufferSource buffers)
    : def_(std::move(def)),
      buffers_(buffers),
      table_(session.table(*def_.table)),
      values_(*def_.table),
      keptRecord_(*def_.table) {}

int ViewJoin::check(const TableDef& primary) const {
  const auto refuse = [&](const std::string& why) {
    return report(Status::failure(ErrorCode::NotSupported,
                                  "La vista no puede unir " + toUtf8(def_.table->label) + ": " + why + "."));
  };
  // Key numbers are 1-based, so 1 names keys[0]; 0, or a number past the table's keys, is refused.
  if (def_.key < 1 || static_cast<std::size_t>(def_.key) > def_.table->keys.size()) return refuse("no existe la clave");
  const KeyDef& key = def_.table->keys[static_cast<std::size_t>(def_.key - 1)];
  // There must be at least one link and no more links than the key has components, because the
  // links fill its leading components.
  if (def_.links.empty() || def_.links.size() > key.componentCount)
    return refuse("los campos de enlace no son de la clave");
  for (std::size_t i = 0; i < def_.links.size(); ++i) {
    const ViewLink& link = def_.links[i];
    // The primary field must be one of the primary table's own fields, judged by its address lying
    // inside that table's fields array.
    const bool own =
        link.primary >= primary.fields.data() && link.primary < primary.fields.data() + primary.fields.size();
    // Link i must name the key's component i, in order, and both of its ends must be texts or both
    // numbers; links (a, b) serve a key (a, b, c) but not a key (b, a, c).
    if (!own || link.related != key.components()[i].field || numeric(*link.primary) != numeric(*link.related)) {
      return refuse("los campos de enlace no son de la clave");
    }
  }
  return report({});
}

int ViewJoin::open() {
  // Related records are looked up one at a time by key, so the table reads ahead a single record;
  // it opens read-only without denying others.
  table_->setReadAhead(1);
  return table_->open(OpenMode::ReadOnly | OpenMode::DenyNone);
}

int ViewJoin::close() {
  // Drops the kept and prefetched records so that nothing read under this open is joined after a
  // reopen.
  forget();
  return table_->close();
}

bool ViewJoin::matches(const RecordBuffer& found) const {
  const KeyDef& key = def_.table->keys[static_cast<std::size_t>(def_.key - 1)];
  for (const ViewLink& link : def_.links) {
    const FieldDef& field = *link.related;
    // Numbers compare byte for byte, since values_ holds them in the related field's own layout;
    // texts compare as text, in capitals when the key ignores case.
    if (field.type != FieldType::String) {
      if (!std::equal(found.bytes().begin() + field.offset, found.bytes().begin() + field.offset + field.size,
                      values_.bytes().begin() + field.offset)) {
        return false;
      }
    } else if (key.noCase ? !equalText(upper(found.getString(field)), upper(values_.getString(field)))
                          : !equalText(found.getString(field), values_.getString(field))) {
      return false;
    }
  }
  return true;
}

void ViewJoin::linkValues(const RecordBuffer& primary) {
  // Cleared first so that no value of an earlier row stays in fields the links do not set.
  values_.clear();
  for (const ViewLink& link : def_.links) copyValue(primary, *link.primary, values_, *link.related);
}

int ViewJoin::prefetch(const TableDef& primary, const std::vector<std::span<const char>>& records) {
  fetched_.clear();
  // Each primary record's bytes go into a buffer of the primary layout so linkValues can read its
  // fields.
  RecordBuffer row(primary);
  std::vector<std::vector<char>> wanted;
  for (const std::span<const char> record : records) {
    std::copy(record.begin(), record.end(), row.bytes().begin());
    linkValues(row);
    // try_emplace removes duplicates: only the first record with given linking values adds them to
    // wanted, so rows A, A, B ask the store for A and B once each.
    if (fetched_.try_emplace(values_.bytes()).second) wanted.push_back(values_.bytes());
  }
  std::vector<std::optional<RecordBuffer>> found;
  // found is read as answering wanted index by index, with an empty entry meaning no related
  // record.
  const int code = table_->lookUpEach(def_.key, static_cast<int>(def_.links.size()), wanted, found);
  if (code != 0) {
    // On failure the map is emptied, so join() reads each record itself instead of taking the
    // empty placeholders left by try_emplace as "no match".
    fetched_.clear();
    return code;
  }
  for (std::size_t i = 0; i < wanted.size(); ++i) fetched_[wanted[i]] = std::move(found[i]);
  return 0;
}

int ViewJoin::join(const RecordBuffer& primary) {
  linkValues(primary);
  RecordBuffer& target = buffers_(*def_.table);
  // Reads only when the linking values differ from those kept. Rows with values A, A, B read A
  // once, copy it for the second row, then read B.
  if (!kept_ || keptValues_ != values_.bytes()) {
    // A prefetched entry is used before the store; an empty entry means no related record, so the
    // buffer is cleared.
    if (const auto fetched = fetched_.find(values_.bytes()); fetched != fetched_.end()) {
      if (fetched->second) {
        target.bytes() = fetched->second->bytes();
        target.setMemo(fetched->second->memo());
      } else {
        target.clear();
      }
      clearLastError();
    } else if (const int code = read(target); code != 0) {
      return code;
    }
    // The result is kept even when the buffer was cleared, so the next row with the same values
    // makes no read.
    keptValues_ = values_.bytes();
    keptRecord_.bytes() = target.bytes();
    keptRecord_.setMemo(target.memo());
    kept_ = true;
    return 0;
  }
  target.bytes() = keptRecord_.bytes();
  target.setMemo(keptRecord_.memo());
  clearLastError();
  return 0;
}

int ViewJoin::read(RecordBuffer& target) {
  const KeyDef& key = def_.table->keys[static_cast<std::size_t>(def_.key - 1)];
  int code = 0;
  // When the links fill the whole key, an exact get finds the record. Otherwise the seek on the
  // leading components lands on the first record at or after them, which may hold other values, so
  // matches() confirms it.
  if (def_.links.size() == key.componentCount) {
    code = table_->get(def_.key, values_, target);
  } else {
    code = table_->set(def_.key, values_, static_cast<int>(def_.links.size()));
    if (code == 0) code = table_->next(target);
    if (code == 0 && !matches(target)) code = ErrorCode::RecordNotAvailable;
  }
  // Only "not available" means no match, and then the buffer is cleared and the join succeeds; any
  // other code is passed up as a failure.
  if (code != ErrorCode::RecordNotAvailable) return code;
  target.clear();
  clearLastError();
  return 0;
}

}  // namespace runtime::storage
