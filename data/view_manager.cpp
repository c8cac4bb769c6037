/*
 * Keeps sort orders for a runtime view and drives the view with them. Init adopts a caller's sort
 * order list or creates one, sets the paging defaults and opens each table's relation manager
 * through UseView. AddSortOrder and the AddRange overloads fill the current order's range pairs.
 * Open opens the view once and then applies the order text and FilterText; ApplyViewRange also
 * passes the view a seek range when the view's leading order components match. Kill, which the
 * destructor calls, clears the orders, gives back saved snapshots, closes the view and then closes
 * the relation managers.
 */
#include "data/view_manager.h"

#include <algorithm>
#include <optional>

#include "data/files_manager.h"
#include "data/view_range_text.h"
#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace data {
namespace {

using runtime::Module;

// Filter ids are cut to this many characters and then clipped, so two ids that differ only past 30
// characters name the same filter.
constexpr std::size_t kFilterIdSize = 30;

// A range limit as the view compares it with the order component called name.
runtime::storage::ViewValue viewValue(std::string_view name, const util::FieldValue& value) {
  // Numbers are passed as they are. For text, the component name is uppercased before the search,
  // so "upper(NAME)" with "Smith" gives "SMITH".
  if (!value.isText) return value.number;
  const std::string upperName = runtime::upper(name);
  if (upperName.find("UPPER(") != std::string::npos) return runtime::upper(value.text);
  if (upperName.find("LOWER(") != std::string::npos) return runtime::lower(value.text);
  return value.text;
}

// Whether component (as orderComponents gives it) is field's label, bare or inside UPPER(...), and how it sorts.
std::optional<bool> ascendingIn(const std::vector<std::string>& components, const std::string& label) {
  // The bare label is looked for in every component before UPPER(label) is, and a leading '-'
  // marks a descending component. For the components {"CODE", "-UPPER(NAME)"} and the label
  // "NAME", the bare search fails and the second matches, so the answer is false.
  for (const std::string& wanted : {label, "UPPER(" + label + ")"}) {
    for (const std::string& component : components) {
      const bool descending = !component.empty() && component.front() == '-';
      if (std::string_view(component).substr(descending ? 1 : 0) == wanted) return !descending;
    }
  }
  return std::nullopt;
}

}  // namespace

ViewManager::~ViewManager() {
  // This runs ViewManager::Kill itself, because a virtual call made from a base destructor does
  // not reach a derived override.
  if (Inited && !Killed) Kill();
}

void ViewManager::Init(runtime::storage::View& view, RelationManager& primary, SortOrderList* order) {
  Inited = true;
  View = &view;
  Primary = &primary;
  // DisposeOrder records that the list belongs to this manager, so Kill frees it and leaves a
  // caller's list alone.
  DisposeOrder = order == nullptr;
  if (DisposeOrder) {
    OwnOrder = std::make_unique<SortOrderList>();
    order = OwnOrder.get();
  }
  Order = order;
  SavedBuffers = std::make_unique<std::vector<std::pair<SnapshotHandle, FileManager*>>>();
  PageSize = 20;
  PagesBehind = 2;
  PagesAhead = 0;
  TimeOut = 60;
  Killed = false;
  // UseView asserts that the view has tables, so the view must already have its constituent tables
  // when Init is called.
  UseView();
}

void ViewManager::Kill() {
  if (!Inited || Killed) return;
  // The entries are cleared even in a caller's list, which drops their ranges, filters and order
  // texts.
  if (Order != nullptr) {
    for (SortOrder& entry : Order->Entries) {
      entry.RangeList.reset();
      entry.Filter.clear();
      entry.Order.clear();
      entry.FreeElement = nullptr;
    }
  }
  if (DisposeOrder) OwnOrder.reset();
  Order = nullptr;
  if (SavedBuffers) {
    // Snapshots that were never restored are given back with false, the same way SaveBuffers
    // discards them.
    for (auto& [handle, manager] : *SavedBuffers) manager->RestoreBuffer(handle, false);
  }
  SavedBuffers.reset();
  // The view is closed before the relation managers of its tables.
  Close();
  UnUseView();
  Killed = true;
}

ViewManager::ManagerPair ViewManager::ManagersOf(std::size_t table) const {
  const FilesManager& files = threadFilesManager();
  const FileLabel label = &View->table(table);
  // Both managers are looked up in the thread's FilesManager by the address of the view's table,
  // and either one can be null.
  return {files.GetFileMapping(label), files.GetRelationFileMapping(label)};
}

void ViewManager::UseView() {
  runtime::frameworkAssert(View != nullptr && View->tables() > 0, Module::FILEMGR,
                           "View driver failed to return consituent file.");
  UsedTables = 0;
  for (std::size_t i = 0; i < View->tables(); ++i) {
    const auto [file, relation] = ManagersOf(i);
    const std::string label(View->table(i).label);
    if (file == nullptr) {
      runtime::programmingError(Module::FILEMGR, "Unable to obtain file manager for constituent file: " + label);
    }
    if (relation == nullptr) {
      runtime::programmingError(Module::FILEMGR, "Unable to obtain relation manager for constituent file: " + label);
    }
    relation->Open(false);
    // UsedTables counts each relation opened, so that UnUseView closes exactly those. The loop
    // stops after the first table whose UseFile is not Benign, and that table's relation is
    // already opened and counted.
    Used = true;
    ++UsedTables;
    if (file->UseFile(UseType::Record) != Level::Benign) break;
  }
}

void ViewManager::UnUseView() {
  if (!Used) return;
  for (std::size_t i = 0; i < UsedTables; ++i) {
    if (RelationManager* relation = ManagersOf(i).second) relation->Close(false);
  }
  UsedTables = 0;
  Used = false;
}

SortOrder& ViewManager::Current() {
  runtime::frameworkAssert(SortOrders() > 0, Module::FILEMGR, "View does not have any sort orders defined");
  return Order->Entries[Order->Current];
}

const SortOrder& ViewManager::CurrentOrder() const { return const_cast<ViewManager*>(this)->Current(); }

RangePairs& ViewManager::RangeOf(SortOrder& order) {
  if (!order.RangeList) {
    // The range list is created only when it is first needed, so an order without any limits keeps
    // a null RangeList.
    order.RangeList = std::make_unique<RangePairs>();
    order.RangeList->Init();
  }
  return *order.RangeList;
}

int ViewManager::AddSortOrder(const runtime::KeyDef* key) {
  runtime::frameworkAssert(Order != nullptr, Module::FILEMGR, "Unable to add new sort order.");
  SortOrder entry;
  entry.MainKey = key;
  // The free element starts at the key's first component, because no component is limited yet.
  if (key != nullptr && PrimaryFile().GetComponents(*key) > 0) entry.FreeElement = &PrimaryFile().GetField(*key, 1);
  entry.Order = PrimaryFile().KeyToOrder(key, 1);
  Order->Entries.push_back(std::move(entry));
  RangeOf(Order->Entries.back());
  // The new order becomes current, and its 1-based number is the new entry count.
  Order->Current = Order->Entries.size() - 1;
  return static_cast<int>(Order->Entries.size());
}

void ViewManager::AddRange(const util::FieldRef& field) {
  SortOrder& order = Current();
  RangePairs& pairs = RangeOf(order);
  pairs.AddPair(field, field);
  // The value is taken into Buffer now. ApplyRange never reads a Single limit again, so the value
  // stays fixed.
  pairs.Pair(pairs.Count() - 1).Buffer = field.get();
  order.LimitType = LimitType::Single;
  SetFreeElement();
}

void ViewManager::AddRange(const util::FieldRef& field, const util::FieldRef& limit) {
  SortOrder& order = Current();
  RangePairs& pairs = RangeOf(order);
  // The limit is the left side and the field is the right side, so ApplyRange can compare the
  // limit's live value with Buffer.
  pairs.AddPair(limit, field);
  pairs.Pair(pairs.Count() - 1).Buffer = limit.get();
  order.LimitType = LimitType::Pair;
  SetFreeElement();
}

void ViewManager::AddRange(const util::FieldRef& field, const util::FieldRef& low, const util::FieldRef& high) {
  SortOrder& order = Current();
  RangePairs& pairs = RangeOf(order);
  // Low and high are added as two pairs on the same field, so a range's bounds are always the last
  // two pairs.
  pairs.AddPair(low, field);
  pairs.Pair(pairs.Count() - 1).Buffer = low.get();
  pairs.AddPair(high, field);
  pairs.Pair(pairs.Count() - 1).Buffer = high.get();
  order.LimitType = LimitType::Range;
  SetFreeElement();
}

void ViewManager::AddRange(const util::FieldRef&, RelationManager& relation, RelationManager& related) {
  SortOrder& order = Current();
  RangePairs& pairs = RangeOf(order);
  order.LimitType = LimitType::File;
  const std::size_t before = pairs.Count();
  relation.ListLinkingFields(related, pairs);
  // Each linking field becomes one pair, whose buffer is filled from the left side in the next
  // step.
  runtime::frameworkAssert(pairs.Count() > before, Module::FILEMGR, "File based range limit requires linking fields.");
  pairs.AssignLeftToBuffer();
  SetFreeElement();
}

void ViewManager::SetFreeElement() {
  SortOrder& order = Current();
  if (const int p = GetFreeElementPosition(); p != 0) order.FreeElement = &PrimaryFile().GetField(*order.MainKey, p);
  // This sets the order text back to the key's order from component 1, which replaces any text
  // given by SetOrder or AppendOrder.
  SetOrder(PrimaryFile().KeyToOrder(order.MainKey, 1));
}

int ViewManager::GetFreeElementPosition() const {
  const SortOrder& order = CurrentOrder();
  if (order.MainKey == nullptr) return 0;
  int p = static_cast<int>(order.RangeList ? order.RangeList->Count() : 0);
  // The two pairs of a Range limit share one key component, so no extra position is added for
  // them. For a key (A, B, C), a Single limit on A gives n 1 and p 2, which is B; a Range on A
  // gives n 2 and p 2, also B. With the key (A) alone, a Single limit gives p 2, which is more
  // than one component, so the answer is 0.
  if (order.LimitType != LimitType::Range) ++p;
  return PrimaryFile().GetComponents(*order.MainKey) >= p ? p : 0;
}

std::string ViewManager::GetFreeElementName() {
  const int p = GetFreeElementPosition();
  return p == 0 ? std::string() : PrimaryFile().GetFieldName(*Current().MainKey, p);
}

bool ViewManager::GetFreeElementAscending() {
  const int p = GetFreeElementPosition();
  // With no free element the answer is ascending.
  return p == 0 || PrimaryFile().GetFieldAscending(*Current().MainKey, p);
}

bool ViewManager::GetFieldAscending(const runtime::FieldDef& field) const {
  for (std::size_t i = 0; i < View->tables(); ++i) {
    const auto& fields = View->table(i).fields;
    // The view table that owns field is found by checking whether the field's address lies in that
    // table's field vector. A field found in no table, or missing from the view's order, counts as
    // ascending.
    if (&field < fields.data() || &field >= fields.data() + fields.size()) continue;
    return ascendingIn(orderComponents(View->order()), runtime::upper(field.name)).value_or(true);
  }
  return true;
}

bool ViewManager::SetSort(int n) {
  if (n == 0) n = 1;
  if (n < 0 || static_cast<std::size_t>(n) > SortOrders()) {
    runtime::programmingError(Module::FILEMGR, "Sort order does not exist: " + std::to_string(n));
  }
  // Out-of-range numbers, including negative ones, are reported as a programming error.
  if (Order->Current == static_cast<std::size_t>(n - 1)) return false;
  Order->Current = static_cast<std::size_t>(n - 1);
  return true;
}

void ViewManager::SetOrder(std::string_view text) { Current().Order = text; }

void ViewManager::AppendOrder(std::string_view text) {
  // A star asks to replace the order, also when there is none yet: it never reaches the order text.
  const bool replace = !text.empty() && text.front() == '*';
  if (replace) text.remove_prefix(1);
  const std::string& order = Current().Order;
  // With the order "A", the text "B" gives "A,B", while "*C" gives "C".
  if (order.empty() || replace) {
    SetOrder(text);
  } else {
    SetOrder(order + "," + std::string(text));
  }
}

void ViewManager::SetFilter(std::string_view expression, std::string_view id) {
  std::vector<FilterEntry>& filters = Current().Filter;
  const std::string key(runtime::clip(id.substr(0, std::min(id.size(), kFilterIdSize))));
  // Filters stay sorted by Id because each new one is inserted at its lower_bound, so FilterText
  // joins them in Id order.
  auto at = std::lower_bound(filters.begin(), filters.end(), key,
                             [](const FilterEntry& entry, const std::string& wanted) { return entry.Id < wanted; });
  const bool present = at != filters.end() && at->Id == key;
  if (runtime::clip(expression).empty()) {
    if (present) filters.erase(at);
  } else if (present) {
    at->Filter = expression;
  } else {
    filters.insert(at, FilterEntry{key, std::string(expression)});
  }
}

void ViewManager::SetFilter(std::string_view expression) { SetFilter(expression, "5 Standard"); }

std::size_t ViewManager::EqualityPairs(const SortOrder& order) const {
  const std::size_t n = order.RangeList ? order.RangeList->Count() : 0;
  switch (order.LimitType) {
    case LimitType::Single:
    case LimitType::Pair:
    case LimitType::File: return n;
    // A Range limit uses its last two pairs as bounds, so three pairs give one equality component.
    // An order whose LimitType is none of these has no equality pairs.
    case LimitType::Range: return n >= 2 ? n - 2 : 0;
    default: return 0;
  }
}

std::string ViewManager::FilterText() const {
  const SortOrder& order = CurrentOrder();
  std::string text;
  const std::size_t equal = EqualityPairs(order);
  const auto name = [&](std::size_t i) { return PrimaryFile().GetFieldName(*order.MainKey, static_cast<int>(i + 1)); };
  if (equal > 0 || order.LimitType == LimitType::Range) {
    const auto& pairs = order.RangeList->GetPairs();
    // Equality pair i limits key component i + 1. The bounds limit the component right after the
    // equality ones.
    for (std::size_t i = 0; i < equal; ++i) appendAnd(text, rangeCondition(name(i), " = ", pairs[i].Buffer));
    if (order.LimitType == LimitType::Range && pairs.size() >= 2) {
      appendAnd(text, rangeCondition(name(equal), " >= ", pairs[pairs.size() - 2].Buffer));
      appendAnd(text, rangeCondition(name(equal), " <= ", pairs[pairs.size() - 1].Buffer));
    }
  }
  // Each named filter is wrapped in parentheses, so its own operators stay grouped.
  for (const FilterEntry& filter : order.Filter) appendAnd(text, "(" + filter.Filter + ")");
  return text;
}

void ViewManager::ApplyViewRange(const SortOrder& order) {
  const std::size_t equal = EqualityPairs(order);
  const bool between = order.LimitType == LimitType::Range && order.RangeList && order.RangeList->Count() >= 2;
  const std::size_t ranged = equal + (between ? 1 : 0);
  const std::vector<std::string> components = orderComponents(View->order());
  // The view gets a seek range only when its order has at least as many components as are ranged;
  // otherwise only the filter text limits rows.
  if (order.MainKey == nullptr || ranged == 0 || components.size() < ranged) {
    View->clearRange();
    return;
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < ranged; ++i) {
    const int component = static_cast<int>(i + 1);
    names.push_back(PrimaryFile().GetFieldName(*order.MainKey, component));
    const bool ascending = PrimaryFile().GetFieldAscending(*order.MainKey, component);
    // Each ranged key component must appear, in the same place, as its uppercased name with '-'
    // when it is descending. A view ordered "CUST,DATE" with a Single limit on the ascending CUST
    // passes, while "-CUST" clears the range.
    if (components[i] != (ascending ? "" : "-") + runtime::upper(names.back())) {
      View->clearRange();
      return;
    }
  }
  const auto& pairs = order.RangeList->GetPairs();
  std::vector<runtime::storage::ViewValue> low;
  std::vector<runtime::storage::ViewValue> high;
  for (std::size_t i = 0; i < equal; ++i) {
    low.push_back(viewValue(names[i], pairs[i].Buffer));
    // An equality component has the same low and high value.
    high.push_back(low.back());
  }
  if (between) {
    auto from = viewValue(names[equal], pairs[pairs.size() - 2].Buffer);
    auto to = viewValue(names[equal], pairs[pairs.size() - 1].Buffer);
    // The view's ends follow its order: a descending component starts at the high bound.
    if (!PrimaryFile().GetFieldAscending(*order.MainKey, static_cast<int>(equal + 1))) std::swap(from, to);
    low.push_back(std::move(from));
    high.push_back(std::move(to));
  }
  View->setRange(std::move(low), std::move(high));
}

Level ViewManager::Open() {
  if (!Opened) {
    runtime::frameworkAssert(SortOrders() > 0, Module::FILEMGR, "At least 1 view order must be specified");
    // The view is opened only once. Later calls to Open only apply the order and the filter again.
    if (View->isOpen() || View->open() == runtime::ErrorCode::NoError) {
      Opened = true;
    } else {
      PrimaryFile().Throw(errors::msg::ViewNotOpened);
    }
    View->setBuffer(PageSize, PagesAhead, TimeOut);
  }
  ApplyOrder();
  return ApplyFilter();
}

void ViewManager::ApplyOrder() {
  if (View->setOrder(Current().Order) != runtime::ErrorCode::NoError) PrimaryFile().Throw(errors::msg::ViewNotOpened);
}

Level ViewManager::ApplyFilter() {
  const std::string text = FilterText();
  if (View->setFilter(text) != runtime::ErrorCode::NoError) return PrimaryFile().Throw(errors::msg::ViewNotOpened);
  // The seek range is applied only after the view has accepted the filter text.
  ApplyViewRange(Current());
  return Level::Benign;
}

bool ViewManager::ApplyRange() {
  SortOrder& order = Current();
  if (!order.RangeList || order.RangeList->Count() == 0) return false;
  RangePairs& pairs = *order.RangeList;
  const auto takeLive = [](util::FieldPair& pair) {
    util::FieldValue live = pair.Left.get();
    // This reads the left side's live value and stores it in Buffer only when it differs, and it
    // reports whether it did.
    if (util::equalValues(live, pair.Buffer)) return false;
    pair.Buffer = std::move(live);
    return true;
  };
  const std::size_t n = pairs.Count();
  bool changed = false;
  switch (order.LimitType) {
    case LimitType::Range:
      // When the low bound changed, the high bound is read too and its own answer is ignored.
      // Otherwise the high bound alone decides.
      if (n >= 2 && takeLive(pairs.Pair(n - 2))) {
        takeLive(pairs.Pair(n - 1));
        changed = true;
        break;
      }
      changed = takeLive(pairs.Pair(n - 1));
      break;
    case LimitType::Pair: changed = takeLive(pairs.Pair(n - 1)); break;
    case LimitType::File:
      // A File limit compares every linking field, and when any one differs, all of them are taken
      // again.
      changed = !pairs.EqualLeftBuffer(true);
      if (changed) pairs.AssignLeftToBuffer();
      break;
    default: break;
  }
  if (changed) ApplyFilter();
  return changed;
}

void ViewManager::Reset(int components) {
  // Open applies the order and the filter again before the view is placed.
  Open();
  const int code = components == 0 ? View->reset() : View->locateAtRecord(static_cast<std::size_t>(components));
  if (code != runtime::ErrorCode::NoError) PrimaryFile().Throw(errors::msg::ViewNotOpened);
}

void ViewManager::Reset() { Reset(0); }

void ViewManager::ResetAt(const runtime::storage::Position& position) {
  if (View->resetAt(position) != runtime::ErrorCode::NoError) PrimaryFile().Throw(errors::msg::ViewNotOpened);
}

const runtime::storage::Position& ViewManager::GetPosition() const { return View->position(); }

Level ViewManager::Next() { return Read(true); }

Level ViewManager::Previous() { return Read(false); }

Level ViewManager::Read(bool forwards) {
  for (;;) {
    const int code = forwards ? View->next() : View->previous();
    if (code == runtime::ErrorCode::RecordNotAvailable) return Level::Notify;
    if (code != runtime::ErrorCode::NoError) {
      PrimaryFile().Throw(errors::msg::ReadFailed);
      return Level::Fatal;
    }
    const int validity = ValidateRecord();
    // Rows for which ValidateRecord answers anything other than 0 or 1 are skipped, and the loop
    // reads the next one.
    if (validity == RecordValidity::Ok) return Level::Benign;
    if (validity == RecordValidity::OutOfRange) return Level::Notify;
  }
}

// The base accepts every row. Derived managers override this to stop at or skip rows.
int ViewManager::ValidateRecord() { return RecordValidity::Ok; }

void ViewManager::ClearFilesRecord() {
  for (std::size_t i = 0; i < View->tables(); ++i) {
    if (FileManager* file = ManagersOf(i).first) file->GetBuffer().clear();
  }
}

Level ViewManager::PrimeRecord(bool suppressClear) {
  if (!suppressClear) ClearFilesRecord();
  SortOrder& order = Current();
  for (std::size_t i = 0; i < EqualityPairs(order); ++i) {
    const util::FieldPair& pair = order.RangeList->Pair(i);
    // The right side of each equality pair gets its buffered value, so a new record falls inside
    // the current range.
    pair.Right.set(pair.Buffer);
  }
  return PrimaryFile().PrimeRecord(true);
}

void ViewManager::SaveBuffers() {
  runtime::frameworkAssert(View != nullptr, Module::FILEMGR, "View manager has not been assigned a view");
  runtime::frameworkAssert(SavedBuffers != nullptr, Module::FILEMGR, "View manager has not  properly initialized");
  // Snapshots not given back are freed, so saving again never piles them up.
  for (auto& [handle, manager] : *SavedBuffers) manager->RestoreBuffer(handle, false);
  SavedBuffers->clear();
  for (std::size_t i = 0; i < View->tables(); ++i) {
    // One snapshot is taken for each view table that has a file manager, kept together with the
    // manager that will restore it.
    if (FileManager* file = ManagersOf(i).first) SavedBuffers->emplace_back(file->SaveBuffer(), file);
  }
}

void ViewManager::RestoreBuffers() {
  runtime::frameworkAssert(View != nullptr, Module::FILEMGR, "View manager has not been assigned a view");
  runtime::frameworkAssert(SavedBuffers != nullptr, Module::FILEMGR, "View manager has not  properly initialized");
  // The list is cleared after restoring, so Kill or a later SaveBuffers does not give the same
  // snapshots back again.
  for (auto& [handle, manager] : *SavedBuffers) manager->RestoreBuffer(handle, true);
  SavedBuffers->clear();
}

void ViewManager::Close() { Close(false); }

void ViewManager::Close(bool force) {
  // force closes the view even when this manager never marked it as opened.
  if (!Opened && !force) return;
  View->close();
  Opened = false;
}

}  // namespace data
