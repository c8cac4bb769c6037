#pragma once
// ViewManager: drives one runtime view of a primary table and its related tables for the classes that read
// many records (lists, report processes). It keeps sort orders built from keys, each with a range limit and
// named filters, turns the current one into the view's order and filter texts, walks the view through
// ValidateRecord, saves and restores the buffers of the view's tables, and opens and closes those tables
// through their relation managers so that nothing reads a table nobody opened.
//
// A list that pages reads forwards or backwards from where it stands: Reset(n) places it at the current
// record's first n order values, ResetAt(GetPosition()) at a row read before.
//
// An order or filter the view refuses is message 43, and the view keeps the former one; a read that fails other
// than at the end is message 1 and Level::Fatal.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/file_manager.h"
#include "data/relation_manager.h"
#include "data/sort_order.h"
#include "runtime/process/level.h"
#include "runtime/storage/view.h"
#include "util/field_ref.h"

namespace data {

// What ValidateRecord answers for the row just read.
namespace RecordValidity {
constexpr int Ok = 0;
constexpr int OutOfRange = 1;  // the read stops
constexpr int Filtered = 2;    // any other value: skipped, the read goes on
}  // namespace RecordValidity

class ViewManager {
 public:
  ViewManager() = default;
  virtual ~ViewManager();
  ViewManager(const ViewManager&) = delete;
  ViewManager& operator=(const ViewManager&) = delete;

  // Opens the view's tables through their relation managers. Without an order list the manager keeps its own.
  void Init(runtime::storage::View& view, RelationManager& primary, SortOrderList* order = nullptr);
  virtual void Kill();

  // A new sort order in the key's order (the table's own order without a key): its number, 1-based.
  int AddSortOrder(const runtime::KeyDef* key = nullptr);
  // Range limits of the current sort order, one key component per call in key order:
  // field's current value, fixed (LimitType::Single);
  void AddRange(const util::FieldRef& field);
  // equal to limit, applied again by ApplyRange when limit changes (LimitType::Pair);
  void AddRange(const util::FieldRef& field, const util::FieldRef& limit);
  // between low and high, both included (LimitType::Range);
  void AddRange(const util::FieldRef& field, const util::FieldRef& low, const util::FieldRef& high);
  // equal to the linking fields of the relation between the primary's manager and related (LimitType::File).
  void AddRange(const util::FieldRef& field, RelationManager& relation, RelationManager& related);
  void SetFreeElement();

  virtual void AppendOrder(std::string_view text);
  virtual void SetOrder(std::string_view text);
  // Makes sort order n (0 counts as 1) current: false when it already is.
  virtual bool SetSort(int n);
  // Adds, replaces or (with an empty expression) removes the named filter of the current sort order.
  virtual void SetFilter(std::string_view expression, std::string_view id);
  virtual void SetFilter(std::string_view expression);

  virtual Level Open();
  virtual void Close();
  virtual void Close(bool force);
  virtual void ApplyOrder();
  virtual Level ApplyFilter();
  // Takes changed live limits into the range and applies the filter again: whether anything changed.
  virtual bool ApplyRange();
  // The filter text the current sort order gives: the range part, then each named filter in Id order.
  std::string FilterText() const;

  // At the start of the view (components 0), or at the current record's first components order values.
  virtual void Reset(int components);
  virtual void Reset();
  // At a row read before: the next read in either direction reads it first.
  void ResetAt(const runtime::storage::Position& position);
  const runtime::storage::Position& GetPosition() const;

  virtual Level Next();
  virtual Level Previous();
  // 0 the record belongs to the view, 1 it is out of range (stop), anything else skips it.
  virtual int ValidateRecord();

  virtual Level PrimeRecord(bool suppressClear = false);
  virtual void ClearFilesRecord();
  virtual void SaveBuffers();
  virtual void RestoreBuffers();

  int GetFreeElementPosition() const;
  std::string GetFreeElementName();
  bool GetFreeElementAscending();
  bool GetFieldAscending(const runtime::FieldDef& field) const;

  void UseView();
  void UnUseView();

  const SortOrder& CurrentOrder() const;
  std::size_t SortOrders() const { return Order ? Order->Entries.size() : 0; }
  // The current sort order's number (1-based), 0 when there is none.
  int CurrentSortOrder() const { return SortOrders() == 0 ? 0 : static_cast<int>(Order->Current) + 1; }
  bool IsOpened() const { return Opened; }
  bool IsUsed() const { return Used; }

  std::uint16_t PagesAhead = 0;
  std::uint16_t PagesBehind = 2;
  std::uint16_t PageSize = 20;
  std::uint16_t TimeOut = 60;

 protected:
  SortOrder& Current();
  FileManager& PrimaryFile() const { return Primary->GetMe(); }
  runtime::storage::View* View = nullptr;
  RelationManager* Primary = nullptr;

 private:
  using ManagerPair = std::pair<FileManager*, RelationManager*>;
  ManagerPair ManagersOf(std::size_t table) const;
  Level Read(bool forwards);
  // Number of range pairs that fix a key component by equality.
  std::size_t EqualityPairs(const SortOrder& order) const;
  // Hands the range to the view too, where the order's leading components are the ranged key components, so
  // that the view seeks to it instead of reading every row through the filter.
  void ApplyViewRange(const SortOrder& order);
  RangePairs& RangeOf(SortOrder& order);

  bool DisposeOrder = false;
  bool Opened = false;
  SortOrderList* Order = nullptr;
  std::unique_ptr<SortOrderList> OwnOrder;
  std::unique_ptr<std::vector<std::pair<SnapshotHandle, FileManager*>>> SavedBuffers;
  bool Inited = false;
  bool Killed = false;
  bool Used = false;
  std::size_t UsedTables = 0;  // tables UseView opened, closed again by UnUseView
};

}  // namespace data
