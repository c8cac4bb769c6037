/*
 * Reads a primary table with its related tables as the rows of a view, in an order, within a low
 * and high range and through a filter, leaving each row in the thread's record buffers where
 * expressions read it. The setters compile their text, choose the key and whether the driver
 * screens rows, then drop the view's place. read seeks when the view is out of step, through a
 * key's order or through a ViewSort built from every row, then reads primary rows and judges each
 * by range and filter, joining related records as needed. The anchor tells where the next seek
 * starts: the start, given values or a row.
 */
#include "runtime/storage/view.h"

#include <algorithm>

#include "runtime/process/last_error.h"
#include "runtime/storage/status.h"
#include "runtime/storage/view_sort.h"
#include "runtime/values/text.h"

namespace runtime::storage {
namespace {

bool isFieldOf(const TableDef& table, std::string_view name) {
  // The memo counts as a field of the table when the name matches it regardless of letter case.
  return findField(table, name) != nullptr || (table.hasMemo() && equalText(upper(name), upper(table.memo)));
}

}  // namespace

View::View(Session& session, const TableDef& primary, NameBinding::BufferSource buffers)
    : session_(session),
      primary_(primary),
      buffers_(buffers),
      table_(session.table(primary)),
      sort_(std::make_unique<ViewSort>()),
      seekValues_(primary) {
  // The empty order is compiled at once, so order_ holds an order before any setOrder.
  auto compiled = ViewOrder::compile("", primary);
  order_.emplace(std::move(std::get<ViewOrder>(compiled)));
}

View::~View() = default;

const TableDef& View::table(std::size_t index) const { return index == 0 ? primary_ : joins_[index - 1]->table(); }

int View::join(ViewJoinDef def) {
  // Tables join only while the view is closed: open sizes saved_ from the tables joined by then.
  if (open_) {
    return report(Status::failure(ErrorCode::NotSupported, "No se puede agregar una tabla a una vista abierta."));
  }
  auto related = std::make_unique<ViewJoin>(session_, std::move(def), buffers_);
  // A related table that fails its check against the primary table is not added, and its code is
  // returned.
  if (const int code = related->check(primary_); code != 0) return code;
  joins_.push_back(std::move(related));
  filterReads_.push_back(false);
  return report({});
}

int View::open() {
  close();
  int code = table_->open(OpenMode::ReadOnly | OpenMode::DenyNone);
  for (std::size_t i = 0; code == 0 && i < joins_.size(); ++i) code = joins_[i]->open();
  if (code != 0) {
    // close() reports success and so clears the thread's error status: the failing open's text is
    // taken before and set again after.
    const std::string text = lastErrorText();
    close();
    setLastError(code, text);
    return code;
  }
  saved_.clear();
  for (std::size_t i = 0; i < tables(); ++i) saved_.emplace_back(table(i));
  open_ = true;
  setBuffer(pageSize_, pagesAhead_, static_cast<int>(timeout_.count()));
  drop();
  return report({});
}

int View::close() {
  for (auto& related : joins_) related->close();
  table_->close();
  open_ = false;
  drop();
  return report({});
}

int View::refuse(const ExpressionError& error, std::string_view what, const std::string& text) {
  return report(Status::failure(ErrorCode::ViewRefused, "La vista no admite " + std::string(what) + " \"" +
                                                            toUtf8(text) + "\": " + toUtf8(error.text())));
}

int View::setOrder(std::string_view text) {
  auto compiled = ViewOrder::compile(text, primary_);
  if (const auto* error = std::get_if<ExpressionError>(&compiled)) return refuse(*error, "el orden", std::string(text));
  order_.emplace(std::move(std::get<ViewOrder>(compiled)));
  orderText_ = text;
  // A new order may change the key read through, and with it the screen put to the driver.
  chooseKey();
  drop();
  return report({});
}

int View::setFilter(std::string_view text) {
  if (clip(text).empty()) {
    filterExpression_.reset();
  } else {
    auto compiled = Expression::compile(text);
    if (const auto* error = std::get_if<ExpressionError>(&compiled)) {
      return refuse(*error, "el filtro", std::string(text));
    }
    filterExpression_.emplace(std::move(std::get<Expression>(compiled)));
  }
  filterText_ = text;
  filterNames_ = namesIn(text);
  // Related records are read before the filter only for the tables it names.
  for (std::size_t i = 0; i < joins_.size(); ++i) {
    filterReads_[i] = std::any_of(filterNames_.begin(), filterNames_.end(),
                                  [&](const std::string& name) { return isFieldOf(joins_[i]->table(), name); });
  }
  // The names the filter now uses decide whether the driver can still screen rows.
  chooseReading();
  drop();
  return report({});
}

// The filter's plain conditions on fields of the primary table, where the field and the value compare as the
// filter compares them: numbers with numbers, and texts with texts for equality only (the store's order of texts
// need not be the program's).
std::vector<FieldCondition> View::fieldConditions(const TableDef& table, std::string_view filter) {
  std::vector<FieldCondition> conditions;
  for (PlainCondition& condition : plainConditions(filter)) {
    const FieldDef* field = findField(table, condition.name);
    if (field == nullptr) continue;
    const bool text = std::holds_alternative<std::string>(condition.literal);
    const bool equality = condition.op == Comparison::Equal || condition.op == Comparison::NotEqual;
    // Kinds must match, and a text literal passes only for equality: a text field compared with <
    // against "B" is left to the filter itself.
    if (text != (field->type == FieldType::String) || (text && !equality)) continue;
    if (condition.wholeDays && field->type != FieldType::Long) continue;
    conditions.push_back({field, condition.op, std::move(condition.literal)});
  }
  return conditions;
}

void View::chooseKey() {
  key_ = order_->key();
  // Without a key for the order, the order's optional key is used when excludesEmpty holds for the
  // range.
  if (!key_ && order_->excludesEmpty(low_, high_)) key_ = order_->optionalKey();
  chooseReading();
}

void View::chooseReading() {
  // Read through a key or the table's own order, a filter on the primary table's fields (functions and variables
  // aside) is put to the rows where they are read, with the range, so the rows it refuses are never read whole.
  screened_ = filterExpression_ && key_;
  std::vector<const FieldDef*> fields;
  // For a key above 0 its component fields are added, since screen() tests the range on the row
  // the screen fills, where all other fields are cleared.
  if (screened_ && *key_ > 0) {
    for (const KeyComponent& component : primary_.keys[static_cast<std::size_t>(*key_ - 1)].components()) {
      fields.push_back(component.field);
    }
  }
  for (const std::string& name : filterNames_) {
    if (!screened_) break;
    const bool related =
        std::any_of(joins_.begin(), joins_.end(), [&](const auto& join) { return isFieldOf(join->table(), name); });
    const FieldDef* field = findField(primary_, name);
    if (related || (field == nullptr && isFieldOf(primary_, name))) {
      screened_ = false;  // a related table's field or the memo: the row is judged whole
    } else if (field != nullptr && std::find(fields.begin(), fields.end(), field) == fields.end()) {
      fields.push_back(field);
    }
  }
  RecordScreen screen;
  // When the view does not screen, the empty screen passed on ends any screen the table had.
  if (screened_) {
    screen.fields = std::move(fields);
    screen.test = [this](const RecordBuffer& record) { return this->screen(record); };
    screen.conditions = fieldConditions(primary_, filterText_);
    if (*key_ > 0) screen.bounds = keyBounds(*key_);
  }
  table_->setScreen(std::move(screen));
}

KeyBounds View::keyBounds(int key) const {
  KeyBounds bounds;
  bounds.key = key;
  const auto bound = [&](const std::vector<ViewValue>& values, std::vector<char>& bytes, int& components) {
    // components counts the leading values the key can hold exactly; 0 leaves that side unbounded
    // with its bytes empty.
    components = static_cast<int>(order_->exactKeyValues(key, values));
    if (components == 0) return;
    RecordBuffer record(primary_);
    order_->storeKeyValues(key, values, record);
    bytes = record.bytes();
  };
  bound(low_, bounds.low, bounds.lowComponents);
  bound(high_, bounds.high, bounds.highComponents);
  return bounds;
}

Screening View::screen(const RecordBuffer& record) {
  // The expressions read the thread's buffers: the row's screened fields go there (read() keeps what was there).
  RecordBuffer& row = buffers_(primary_);
  row.bytes() = record.bytes();
  row.setMemo({});
  // reading_ is the direction read() set before the table's sequential read runs this test.
  const auto range = rangeOutcome(reading_);
  if (std::holds_alternative<ExpressionError>(range)) return Screening::Take;  // judge() reports it
  switch (std::get<Verdict>(range)) {
    case Verdict::Skip: return Screening::Skip;
    // A row past the range ends the batch read ahead with this row; judge() then stops the read on
    // it.
    case Verdict::Stop: return Screening::TakeLast;
    case Verdict::Take: break;
  }
  const auto passes = filterExpression_->isTrue();
  if (const bool* pass = std::get_if<bool>(&passes)) return *pass ? Screening::Take : Screening::Skip;
  return Screening::Take;  // judge() reports the error
}

void View::setRange(std::vector<ViewValue> low, std::vector<ViewValue> high) {
  low_ = std::move(low);
  high_ = std::move(high);
  chooseKey();
  drop();
}

void View::setBuffer(int pageSize, int pagesAhead, int timeoutSeconds) {
  // A page is at least 1 row, pages ahead are never negative and the timeout is at least 1 second.
  pageSize_ = std::max(pageSize, 1);
  pagesAhead_ = std::max(pagesAhead, 0);
  timeout_ = std::chrono::seconds(std::max(timeoutSeconds, 1));
  // Read-ahead covers the page and the pages ahead: a page of 20 with 2 ahead reads 60 rows.
  const int rows = pageSize_ * (pagesAhead_ + 1);
  if (table_->readAhead() != rows) table_->setReadAhead(rows);
}

void View::drop() {
  // Forgets the place: the next read seeks again from the range, with no sort and no related
  // records kept.
  anchor_ = Anchor::Start;
  anchorValues_.clear();
  current_.clear();
  currentValues_.clear();
  currentRead_ = false;
  synced_ = false;
  sort_->discard();
  for (auto& related : joins_) related->forget();
}

int View::reset() {
  drop();
  return report(open_ ? Status{} : Status::failure(ErrorCode::FileNotOpen, "La vista no está abierta."));
}

int View::locate(std::vector<ViewValue> values) {
  const int code = reset();
  anchor_ = Anchor::Values;
  anchorValues_ = std::move(values);
  return code;
}

int View::locateAtRecord(std::size_t components) {
  auto values = order_->rowValues();
  if (const auto* error = std::get_if<ExpressionError>(&values)) return refuse(*error, "el orden", orderText_);
  auto& found = std::get<std::vector<ViewValue>>(values);
  // components 0, or not fewer than the values found, keeps them all; 1 of 3 values locates on the
  // first only.
  if (components > 0 && components < found.size()) found.resize(components);
  return locate(std::move(found));
}

int View::resetAt(const Position& position) {
  const int code = reset();
  anchor_ = Anchor::Row;
  // currentRead_ stays false from drop(), so the next read returns this row itself before moving
  // on.
  current_ = position;
  if (code != 0 || !sorted()) return code;
  // Where the view sorts, the row's order values place it even after it changed or went.
  saveBuffers();
  // The row is read into the thread's buffers only to compute its order values; the buffers then
  // go back.
  int result = table_->getAt(0, position, buffers_(primary_));
  if (result == 0) result = joinTables(false);
  if (result == 0) {
    auto values = order_->rowValues();
    if (const auto* error = std::get_if<ExpressionError>(&values)) {
      result = refuse(*error, "el orden", orderText_);
    } else {
      currentValues_ = std::move(std::get<std::vector<ViewValue>>(values));
    }
  }
  restoreBuffers();
  // A row that cannot be read or ordered leaves the view at its start.
  if (result != 0) drop();
  return result;
}

Position View::rowPosition() const { return table_->position(key_.value_or(0)); }

void View::saveBuffers() {
  for (std::size_t i = 0; i < saved_.size(); ++i) {
    const RecordBuffer& live = buffers_(table(i));
    saved_[i].bytes() = live.bytes();
    saved_[i].setMemo(live.memo());
  }
}

void View::restoreBuffers() {
  for (std::size_t i = 0; i < saved_.size(); ++i) {
    RecordBuffer& live = buffers_(table(i));
    live.bytes() = saved_[i].bytes();
    live.setMemo(saved_[i].memo());
  }
}

int View::next() { return read(Direction::Forward); }

int View::previous() { return read(Direction::Backward); }

int View::read(Direction direction) {
  if (!open_) return report(Status::failure(ErrorCode::FileNotOpen, "La vista no está abierta."));
  const ReadSnapshot snapshot(session_);
  reading_ = direction;
  const auto now = std::chrono::steady_clock::now();
  // Past the timeout since the last fill, what was read ahead is dropped so other stations'
  // changes show, and the view seeks again.
  if (now - filled_ > timeout_) {
    table_->flush();
    filled_ = now;
    synced_ = false;
  }
  // A sort built before the session's latest change is rebuilt through a new seek.
  if (sorted() && !sort_->builtAt(session_.changeCount())) synced_ = false;
  saveBuffers();
  // seekKey sets this when it places the sequence on a row already returned: setAt is inclusive,
  // so that row comes first again and is skipped once.
  bool skipCurrent = false;
  int code = 0;
  if (!synced_) code = seek(direction, skipCurrent);
  Verdict verdict = Verdict::Skip;
  // Rows are read until one is taken, the range ends (Stop) or a read fails.
  while (code == 0 && verdict == Verdict::Skip) {
    code = readPrimary(direction);
    if (code != 0) break;
    if (skipCurrent) {
      skipCurrent = false;
      if (rowPosition() == current_) continue;
    }
    code = judge(direction, verdict);
  }
  if (code == 0 && verdict == Verdict::Stop) {
    code = report(Status::failure(ErrorCode::RecordNotAvailable, "No hay más registros en la vista."));
  }
  if (code != 0) {
    // On failure the buffers go back to what they held before the read, and the next read seeks
    // again.
    const std::string text = lastErrorText();
    restoreBuffers();
    synced_ = false;
    setLastError(code, text);
    return code;
  }
  current_ = rowPosition();
  if (sorted()) currentValues_ = sort_->values(sortIndex_);
  currentRead_ = true;
  anchor_ = Anchor::Row;
  synced_ = true;
  return report({});
}

int View::seek(Direction direction, bool& skipCurrent) {
  filled_ = std::chrono::steady_clock::now();
  if (sorted()) return seekSorted(direction);
  return seekKey(direction, skipCurrent);
}

int View::seekKey(Direction direction, bool& skipCurrent) {
  const int key = *key_;
  if (anchor_ == Anchor::Row) {
    // Only a row that was returned is skipped; a row set by resetAt is read itself.
    skipCurrent = currentRead_;
    return table_->setAt(key, current_);
  }
  // Without located values, a forward read starts from the range's low end and a backward one from
  // its high end.
  const std::vector<ViewValue>& values =
      anchor_ == Anchor::Values ? anchorValues_ : (direction == Direction::Forward ? low_ : high_);
  // No more values than the order has components are used: 3 values on a 2-component order seek on
  // 2.
  const int count = static_cast<int>(std::min(values.size(), order_->components()));
  if (key == 0 || count == 0) return table_->set(key);
  seekValues_.clear();
  order_->storeKeyValues(key, values, seekValues_);
  return table_->set(key, seekValues_, count);
}

int View::sortRows() {
  sort_->clear();
  // Every row is read in the table's own order with its related records, since the order may name
  // their fields.
  int code = table_->set(0);
  while (code == 0 && (code = table_->next(buffers_(primary_))) == 0) {
    if ((code = joinTables(false)) != 0) return code;
    auto values = order_->rowValues();
    if (const auto* error = std::get_if<ExpressionError>(&values)) return refuse(*error, "el orden", orderText_);
    sort_->add(std::move(std::get<std::vector<ViewValue>>(values)), table_->position(0));
  }
  // The end of the table (RecordNotAvailable) completes the rows; any other code is a failure.
  if (code != ErrorCode::RecordNotAvailable) return code;
  sort_->sort(*order_, session_.changeCount());
  return 0;
}

int View::seekSorted(Direction direction) {
  // Rows tied with the current one come in the order they were added: those before it stay before it,
  // which places it again should it be deleted.
  std::vector<Position> tiedBefore;
  if (!sort_->builtAt(session_.changeCount())) {
    // Ties before the current row come from the old sort, before it is rebuilt without a row that
    // may be gone.
    if (const auto found = anchor_ == Anchor::Row ? sort_->find(current_) : std::nullopt) {
      for (std::ptrdiff_t i = *found - 1; i >= 0 && order_->compare(sort_->values(i), currentValues_) == 0; --i) {
        tiedBefore.push_back(sort_->position(i));
      }
    }
    if (const int code = sortRows(); code != 0) return code;
  }
  const bool forward = direction == Direction::Forward;
  switch (anchor_) {
    case Anchor::Start: sortIndex_ = forward ? -1 : sort_->size(); return 0;
    case Anchor::Values:
      // Forward stops just before the first row at or after the values, backward just after the
      // last at or before them: in [1,2,2,3] with 2, forward gives 0 and reads index 1, backward
      // gives 3 and reads index 2.
      sortIndex_ = forward ? sort_->lowerBound(*order_, anchorValues_) - 1 : sort_->upperBound(*order_, anchorValues_);
      return 0;
    case Anchor::Row: break;
  }
  if (const auto found = sort_->find(current_)) {
    // A row read is gone past; a row set with resetAt is read first.
    sortIndex_ = *found + (forward ? (currentRead_ ? 0 : -1) : (currentRead_ ? 0 : 1));
    return 0;
  }
  // A row set with resetAt that is gone leaves no place to start from.
  if (!currentRead_) {
    return report(Status::failure(ErrorCode::RecordNotAvailable, "El registro de la vista ya no existe."));
  }
  // The row last read was deleted: go on from where it stood.
  std::ptrdiff_t at = sort_->lowerBound(*order_, currentValues_);
  // Skips the rows tied with it that stood before it, so the read resumes just after where it
  // stood.
  while (at < sort_->size() && order_->compare(sort_->values(at), currentValues_) == 0 &&
         std::find(tiedBefore.begin(), tiedBefore.end(), sort_->position(at)) != tiedBefore.end()) {
    ++at;
  }
  sortIndex_ = forward ? at - 1 : at;
  return 0;
}

int View::readPrimary(Direction direction) {
  const bool forward = direction == Direction::Forward;
  if (!sorted()) return forward ? table_->next(buffers_(primary_)) : table_->previous(buffers_(primary_));
  for (;;) {
    sortIndex_ += forward ? 1 : -1;
    if (sortIndex_ < 0 || sortIndex_ >= sort_->size()) {
      // The index stays just outside the rows, so a read the other way starts at the edge.
      sortIndex_ = std::clamp<std::ptrdiff_t>(sortIndex_, -1, sort_->size());
      return report(Status::failure(ErrorCode::RecordNotAvailable, "No hay más registros en la vista."));
    }
    const int code = table_->getAt(0, sort_->position(sortIndex_), buffers_(primary_));
    // A row deleted since the sort was built is passed over.
    if (code != ErrorCode::RecordNotAvailable) return code;
  }
}

int View::prefetchJoins() {
  // Where a related table looks up together, the related records of the whole batch the primary table read come
  // in one request instead of one for each row.
  if (std::none_of(joins_.begin(), joins_.end(), [](const auto& related) { return related->prefetches(); })) return 0;
  table_->recordsReadAhead(batch_);
  // A batch of fewer than two rows gains nothing from one request.
  if (batch_.size() < 2) return 0;
  for (auto& related : joins_) {
    if (!related->prefetches()) continue;
    if (const int code = related->prefetch(primary_, batch_); code != 0) return code;
  }
  return 0;
}

int View::joinTables(bool forFilter) {
  // A related record kept from an earlier row serves only rows read with it from the store (one batch read
  // ahead), so that every row comes with its related records as they were when the row was read.
  if (const std::uint64_t reads = table_->storeReads(); reads != storeReadsSeen_) {
    for (auto& related : joins_) related->forget();
    storeReadsSeen_ = reads;
    if (const int code = prefetchJoins(); code != 0) return code;
  }
  const RecordBuffer& row = buffers_(primary_);
  for (std::size_t i = 0; i < joins_.size(); ++i) {
    // Without a sort, each related table is read in one of two passes, those the filter names
    // before it and the others after; with a sort all are read every time.
    if (filterReads_[i] != forFilter && !sorted()) continue;
    if (const int code = joins_[i]->join(row); code != 0) return code;
  }
  return 0;
}

std::variant<View::Verdict, ExpressionError> View::rangeOutcome(Direction direction) {
  const bool forward = direction == Direction::Forward;
  for (const auto* limit : {&low_, &high_}) {
    if (limit->empty()) continue;
    auto compared = order_->compareRow(*limit);
    if (auto* error = std::get_if<ExpressionError>(&compared)) return std::move(*error);
    // Forward, a row before low_ is skipped and one after high_ stops the read; backward the two
    // swap.
    const int c = std::get<int>(compared);
    // Outside on the side the read moves away from (after a locate) is skipped; on the side it moves to, it ends.
    if (limit == &low_ ? c < 0 : c > 0) return (limit == &low_) == forward ? Verdict::Skip : Verdict::Stop;
  }
  return Verdict::Take;
}

int View::judge(Direction direction, Verdict& verdict) {
  // Where the view sorts, every related record is read already (the order may name their fields).
  if (sorted()) {
    if (const int code = joinTables(false); code != 0) return code;
  }
  auto range = rangeOutcome(direction);
  if (const auto* error = std::get_if<ExpressionError>(&range)) return refuse(*error, "el orden", orderText_);
  verdict = std::get<Verdict>(range);
  if (verdict != Verdict::Take) return 0;
  if (filterExpression_) {
    if (!sorted()) {
      // Only the related tables the filter names are read before it is tested.
      if (const int code = joinTables(true); code != 0) return code;
    }
    auto passes = filterExpression_->isTrue();
    if (const auto* error = std::get_if<ExpressionError>(&passes)) return refuse(*error, "el filtro", filterText_);
    if (!std::get<bool>(passes)) {
      verdict = Verdict::Skip;
      return 0;
    }
  }
  if (!sorted()) return joinTables(false);
  return 0;
}

}  // namespace runtime::storage
