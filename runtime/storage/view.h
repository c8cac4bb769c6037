#pragma once
// A view: the rows of a primary table, each joined to the matching records of its related tables, read
// forwards or backwards in an order, kept within a range of the order's leading values and to the rows a
// filter lets through. After each successful read the calling thread's record buffers of every table of the
// view hold the row; a read that finds nothing (33) or fails leaves them as they were.
//
// Orders: an order text that a key of the primary table gives (its components, or its leading ones, with
// UPPER(...) around the text components of a case-insensitive key and the key's directions) is read through
// the key's index, and a range starts with a seek on it. Any other order (expressions, fields of related
// tables) is sorted by the view: the first read after a reset, or after the thread wrote to the store,
// reads every row of the primary table with its joins and sorts them, which costs a full read and memory
// for the order values of every row.
//
// A filter that names only fields of the primary table is decided, with the range, as the rows are read ahead,
// on those fields (and the key's) alone: only the rows it lets through are read whole. Its variables and
// TODAY() count as they stand then; the rows it lets through are judged again when they are returned.
//
// A related record is read once for consecutive rows with the same linking values that were read from the
// store together (in one batch read ahead), so each row comes with its related records as they were then.
//
// An optional key leaves out the records whose key values are all empty, so it reads an order only under a
// range that keeps such records out anyway; otherwise the view sorts.
//
// Reading stays right when the thread adds, changes or deletes rows between reads: the next read goes on
// from the last row read as the store holds it now.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/expressions/expression.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/session.h"
#include "runtime/storage/table.h"
#include "runtime/storage/view_join.h"
#include "runtime/storage/view_order.h"

namespace runtime::storage {

class ViewSort;

class View {
 public:
  // buffers gives the calling thread's record buffer of each table of the view (the same the expressions read).
  View(Session& session, const TableDef& primary, NameBinding::BufferSource buffers);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Adds a related table, before the view is opened; 80 when its links are not usable.
  int join(ViewJoinDef def);
  // The tables of the view: the primary first, then the related ones in the order they were joined.
  std::size_t tables() const { return joins_.size() + 1; }
  const TableDef& table(std::size_t index) const;

  // Opens the view's own access to its tables, read-only: the codes of the tables' open (2, 5, 46 ...).
  int open();
  int close();
  bool isOpen() const { return open_; }

  // The order and the filter, compiled once against the names bound on the calling thread: 43 with the
  // expression's message and column when the text is refused, and the previous one stays. An empty filter
  // lets every row through. Both reset the view.
  int setOrder(std::string_view text);
  int setFilter(std::string_view text);
  const std::string& order() const { return orderText_; }
  const std::string& filter() const { return filterText_; }
  // The key that serves the order (0: the table's own order), or nullopt when the view sorts the rows.
  std::optional<int> orderKey() const { return key_; }

  // Keeps the view to the rows whose leading order values lie between low and high, both included, each
  // compared on as many components as it has (an empty list is no limit on that side). Resets the view.
  void setRange(std::vector<ViewValue> low, std::vector<ViewValue> high);
  void clearRange() { setRange({}, {}); }

  // The read buffer: pages of pageSize rows; pagesAhead more are read at once when reading on (rows a filter
  // refuses as they are read do not count). What was read is dropped when the thread writes, when it is older
  // than timeoutSeconds, and on every reset.
  void setBuffer(int pageSize, int pagesAhead, int timeoutSeconds);

  // At the start: next reads the first row of the range, previous the last.
  int reset();
  // Locate: next reads the first row whose leading order values are at or after values, previous the last
  // one at or before them.
  int locate(std::vector<ViewValue> values);
  // Locate at the first components order values of the record in the thread's buffers (0: the whole order).
  int locateAtRecord(std::size_t components);
  // At a row: next or previous reads that row first (33 when it is gone and the order is sorted by the view).
  int resetAt(const Position& position);
  // Where the current row stands; empty before the first successful read.
  const Position& position() const { return current_; }

  int next();
  int previous();

 private:
  enum class Anchor { Start, Values, Row };
  enum class Direction { Forward, Backward };

  // What a row read from the primary table comes to.
  enum class Verdict { Take, Skip, Stop };

  bool sorted() const { return !key_; }
  // The key that reads the order: the order's own, or an optional key where the range keeps out every record
  // that key leaves out.
  void chooseKey();
  int read(Direction direction);
  int seek(Direction direction, bool& skipCurrent);
  int seekKey(Direction direction, bool& skipCurrent);
  int seekSorted(Direction direction);
  int sortRows();
  int readPrimary(Direction direction);
  int judge(Direction direction, Verdict& verdict);
  int joinTables(bool forFilter);
  int prefetchJoins();
  std::variant<Verdict, ExpressionError> rangeOutcome(Direction direction);
  // The table's screen of the rows read ahead: the range and the filter on the row's screened fields.
  Screening screen(const RecordBuffer& record);
  Position rowPosition() const;
  int refuse(const ExpressionError& error, std::string_view what, const std::string& text);
  void saveBuffers();
  void restoreBuffers();
  void drop();
  // Screens the rows as they are read where the order is a key's (or the table's own) and the filter names
  // no field of another table.
  void chooseReading();
  static std::vector<FieldCondition> fieldConditions(const TableDef& table, std::string_view filter);
  // The range as bounds of the key's order, on the leading values the key's fields hold exactly.
  KeyBounds keyBounds(int key) const;

  Session& session_;
  const TableDef& primary_;
  NameBinding::BufferSource buffers_;
  std::unique_ptr<Table> table_;
  std::vector<std::unique_ptr<ViewJoin>> joins_;
  std::vector<bool> filterReads_;  // per join: the filter names a field of that table
  bool open_ = false;

  std::string orderText_;
  std::optional<ViewOrder> order_;
  std::optional<int> key_ = 0;
  std::string filterText_;
  std::optional<Expression> filterExpression_;
  std::vector<std::string> filterNames_;
  // The primary table screens its rows with the range and the filter (see chooseReading).
  bool screened_ = false;
  Direction reading_ = Direction::Forward;  // of the read under way, for the screen
  std::vector<ViewValue> low_;
  std::vector<ViewValue> high_;

  int pageSize_ = 20;
  int pagesAhead_ = 0;
  std::chrono::seconds timeout_{60};
  std::chrono::steady_clock::time_point filled_{};

  Anchor anchor_ = Anchor::Start;
  std::vector<ViewValue> anchorValues_;
  Position current_;                      // the last row read, or the row of resetAt
  std::vector<ViewValue> currentValues_;  // its order values, where the view sorts
  bool currentRead_ = false;              // current_ was read (the next read goes past it) rather than set by resetAt
  bool synced_ = false;                   // the primary table's sequence stands where the next read goes on
  std::unique_ptr<ViewSort> sort_;
  std::ptrdiff_t sortIndex_ = 0;  // where the view sorts: the row last read from sort_

  std::uint64_t storeReadsSeen_ = 0;  // the primary table's store reads when the related records kept were read
  std::vector<std::span<const char>> batch_;  // the primary records of the batch last read ahead
  std::vector<RecordBuffer> saved_;
  RecordBuffer seekValues_;
};

}  // namespace runtime::storage
