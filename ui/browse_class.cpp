// The browse's page: sort orders, loading the page around the current row, reading rows as they come into
// view, scrolling and the thumb.

#include "ui/browse_class.h"

#include <algorithm>
#include <limits>

#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/window/window.h"
#include "ui/toolbar_class.h"
#include "ui/window_manager.h"

namespace ui {

using runtime::ControlId;
using runtime::Module;
namespace Event = runtime::Event;

runtime::ListSource browseList(const BrowseQueue& page) {
  return runtime::ListSource{[&page] { return page.count(); },
                             [&page](std::size_t row, std::size_t column) -> runtime::ControlValue {
                               const BrowseRow* found = page.get(row);
                               if (!found || column >= found->values.size()) return std::string();
                               const util::FieldValue& value = found->values[column];
                               if (value.isText) return value.text;
                               // Whole numbers stay whole, so that date and time pictures read them as day numbers and
                               // hundredths.
                               if (value.number.scale() == 0 || value.number.rounded(0) == value.number) {
                                 return static_cast<std::int64_t>(value.number.truncated());
                               }
                               return value.number;
                             },
                             [&page] { return page.version(); }};
}

void BrowseClass::Init(ControlId listControl, runtime::storage::View& view, data::RelationManager& relation,
                       WindowManager& window) {
  ListControl = listControl;
  Window = &window;
  RetainRow = true;
  CurrentChoice = 0;
  ViewManager::Init(view, relation);
  window.AddItem(static_cast<WindowBrowse&>(*this));
  if (Selecting) {
    // A pick list hands its record back in the buffer: noted as a change of the table, so that closing it
    // does not put the caller's record back over the one chosen.
    PrimaryFile().UseFile(data::UseType::Change);
    callerRecord_ = PrimaryFile().SaveBuffer();
  }
}

void BrowseClass::Kill() {
  if (callerRecord_) {
    // A pick list that ends without a choice gives its caller's record back as it was.
    const bool chosen = Window && Window->Response == RequestCompleted;
    PrimaryFile().RestoreBuffer(*callerRecord_, !chosen);
    callerRecord_.reset();
  }
  if (Window) Window->RemoveItem(*this);
  parts_.clear();
  Fields.clear();
  ListQueue.free();
  ViewManager::Kill();
  Window = nullptr;
}

runtime::Window* BrowseClass::window() const { return Window ? Window->window() : nullptr; }

int BrowseClass::AddSortOrder(const runtime::KeyDef* key) {
  const int order = ViewManager::AddSortOrder(key);
  parts_.resize(static_cast<std::size_t>(order));
  return order;
}

int BrowseClass::AddSortOrder(StepClass& thumb, const runtime::KeyDef* key) {
  const int order = AddSortOrder(key);
  parts_[static_cast<std::size_t>(order) - 1].thumb = &thumb;
  return order;
}

int BrowseClass::AddSortOrder(StepClass& thumb, const runtime::KeyDef* key, LocatorClass& locator,
                              runtime::ControlId entry, const util::FieldRef& field) {
  const int order = AddSortOrder(thumb, key);
  locator.Init(entry, field, true, *this);
  AddLocator(locator);
  return order;
}

void BrowseClass::AddLocator(LocatorClass& locator) {
  runtime::frameworkAssert(!parts_.empty(), Module::BROWSEMGR, "AddLocator: no hay orden al que agregarlo.");
  parts_[SortOrders() - 1].locator = &locator;
}

void BrowseClass::AddResetField(const util::FieldRef& field) {
  runtime::frameworkAssert(!parts_.empty(), Module::BROWSEMGR, "AddResetField: no hay orden al que agregarlo.");
  auto& resets = parts_[SortOrders() - 1].resets;
  if (!resets) {
    resets = std::make_unique<util::BufferedPairsClass>();
    resets->Init();
  }
  resets->AddPair(field, field);
  resets->AssignLeftToBuffer();
}

void BrowseClass::AddField(const util::FieldRef& field) { Fields.push_back(field); }

void BrowseClass::AddToolbarTarget(ToolbarClass& toolbar) {
  ToolbarItem.InsertButton = InsertControl;
  ToolbarItem.ChangeButton = ChangeControl;
  ToolbarItem.DeleteButton = DeleteControl;
  ToolbarItem.SelectButton = SelectControl;
  toolbar.AddTarget(ToolbarItem, ListControl);
}

const BrowseClass::OrderParts* BrowseClass::currentParts() const {
  const int order = CurrentSortOrder();
  return order == 0 || static_cast<std::size_t>(order) > parts_.size() ? nullptr : &parts_[order - 1];
}

LocatorClass* BrowseClass::locator() const {
  const OrderParts* parts = currentParts();
  return parts ? parts->locator : nullptr;
}

StepClass* BrowseClass::thumb() const {
  const OrderParts* parts = currentParts();
  return parts ? parts->thumb : nullptr;
}

std::optional<util::FieldRef> BrowseClass::freeElement() const {
  if (SortOrders() == 0 || !CurrentOrder().FreeElement) return std::nullopt;
  return util::FieldRef::ofRecord(PrimaryFile().GetBuffer(), *CurrentOrder().FreeElement);
}

int BrowseClass::visibleRows() const {
  const runtime::Window* w = window();
  return std::max(w ? w->visibleRows(ListControl) : LastItems, 1);
}

std::size_t BrowseClass::Records() {
  const std::size_t rows = ListQueue.count();
  if (rows == 0) CurrentChoice = 0;
  return rows;
}

const BrowseRow* BrowseClass::currentRow() const {
  return ListQueue.get(static_cast<std::size_t>(std::max(CurrentChoice, 0)));
}

bool BrowseClass::listVisible() const {
  const runtime::Window* w = window();
  return w && w->visible(ListControl);
}

std::string BrowseClass::identityOfBuffer() const {
  const runtime::TableDef& table = PrimaryFile().GetTableDef();
  const runtime::RecordBuffer& record = PrimaryFile().GetBuffer();
  std::string identity;
  for (const runtime::KeyDef& key : table.keys) {
    if (!key.primary) continue;
    for (const runtime::KeyComponent& part : key.components()) {
      identity.append(record.bytes().data() + part.field->offset, part.field->size);
    }
    return identity;
  }
  // Without a primary key the whole record tells the rows apart.
  return std::string(record.bytes().begin(), record.bytes().end());
}

BrowseRow BrowseClass::SetQueueRecord() const {
  BrowseRow row;
  row.values.reserve(Fields.size());
  for (const util::FieldRef& field : Fields) row.values.push_back(field.get());
  row.position = GetPosition();
  row.identity = identityOfBuffer();
  if (const auto free = freeElement()) row.freeValue = free->get();
  return row;
}

// ---- sort orders and loading

bool BrowseClass::ApplyRange() {
  bool changed = false;
  if (const runtime::Window* w = window()) {
    const int visible = w->visibleRows(ListControl);
    if (visible >= 0 && visible != visibleSeen_) {
      visibleSeen_ = visible;
      // A loaded list holds every row, whatever it shows.
      LastItems = FileLoaded ? 0 : visible;
      changed = true;
    }
  }
  if (SortOrders() > 0 && ViewManager::ApplyRange()) changed = true;
  if (const OrderParts* parts = currentParts(); parts && parts->resets && !parts->resets->EqualLeftBuffer(true)) {
    changed = true;
  }
  if (changed) LoadPending = true;
  return changed;
}

bool BrowseClass::SetSort(int order, bool force) {
  const bool orderChanged = ViewManager::SetSort(order) || !orderApplied_;
  const bool rangeChanged = ApplyRange();
  bool loaded = false;
  if (rangeChanged || orderChanged || force || !Loaded || LoadPending) {
    if (Open() != Level::Benign) return false;
    orderApplied_ = true;
    if (const OrderParts* parts = currentParts(); parts && parts->resets) parts->resets->AssignLeftToBuffer();
    if (LocatorClass* found = locator()) found->Descending = !GetFreeElementAscending();
    if (StepClass* found = thumb()) found->Descending = !GetFreeElementAscending();
    if ((!Selecting && !StartAtCurrent) || Loaded) {
      if (Records() > 0) {
        // Another order cannot read the former one's positions: it is placed at the current record's values.
        UpdateBuffer();
        reloadAtBuffer(orderChanged ? 0 : -1, true);
      } else {
        ResetQueue(1);
      }
    } else {
      // The first load of a pick list starts at the record its caller left in the buffer.
      reloadAtBuffer(std::max(GetFreeElementPosition(), 1), true);
    }
    if (!LoadPending) {
      setThumbLimits();
      if (runtime::Window* w = window()) w->post(Event::NewSelection, ListControl);
      UpdateWindow();
      loaded = true;
    }
  }
  UpdateBuffer();
  return loaded;
}

bool BrowseClass::ResetSort(bool force) { return SetSort(CurrentSortOrder(), force); }

void BrowseClass::reloadAtBuffer(int components, bool keepRecord) {
  const std::string identity = identityOfBuffer();
  if (components < 0) {
    const BrowseRow* row = currentRow();
    if (row) ViewManager::ResetAt(row->position);
  } else if (components == 0) {
    if (View->locateAtRecord(0) != runtime::ErrorCode::NoError) PrimaryFile().Throw(errors::msg::ViewNotOpened);
  } else {
    ViewManager::Reset(components);
  }
  ResetQueue(2);
  if (keepRecord) chooseRecord(identity);
}

void BrowseClass::chooseRecord(const std::string& identity) {
  const std::size_t found = ListQueue.find([&](const BrowseRow& row) { return row.identity == identity; });
  if (found != 0) CurrentChoice = static_cast<int>(found);
  UpdateBuffer();
}

void BrowseClass::ResetFromBuffer() { reloadAtBuffer(std::max(GetFreeElementPosition(), 1), false); }

void BrowseClass::ResetFromFile() { reloadAtBuffer(0, true); }

void BrowseClass::ResetQueue(int mode) {
  runtime::Window* w = window();
  if (!listVisible() && !ActiveInvisible) {
    LoadPending = true;
    return;
  }
  Loaded = true;
  LoadPending = false;
  if (w) w->setCursor(runtime::Cursor::Wait);
  if (FileLoaded) {
    loadWhole(mode);
    if (w) w->setCursor(runtime::Cursor::Arrow);
    return;
  }
  CurrentChoice = std::max(CurrentChoice, 1);
  std::optional<runtime::storage::Position> keep;
  const int line = CurrentChoice - 1;
  int offset = 0;
  if (mode != 2) {
    if (ListQueue.count() > 0) {
      const BrowseRow* kept = currentRow() ? currentRow() : ListQueue.get(ListQueue.count());
      keep = kept->position;
      offset = std::min<int>(line, static_cast<int>(ListQueue.count()) - 1);
      ViewManager::ResetAt(ListQueue.get(1)->position);
    } else {
      ViewManager::Reset(0);
    }
  } else if (RetainRow) {
    offset = line;
  }
  // An empty page is filled from the start of the data.
  const bool fromStart = mode != 2 && ListQueue.count() == 0;
  ListQueue.free();
  atStart_ = fromStart;
  atEnd_ = false;
  ItemsToFill = LastItems;
  Level level = Fetch(FillDirection::Forward);
  if (level != Level::Fatal && ListQueue.count() == 0) {
    // Placed past the last row (a locator beyond every value): the page shows the last rows.
    ViewManager::Reset(0);
    ItemsToFill = LastItems;
    level = Fetch(FillDirection::Backward);
    CurrentChoice = static_cast<int>(ListQueue.count());
  } else if (level != Level::Fatal) {
    if (!keep) keep = ListQueue.get(1)->position;
    const auto lineOf = [&] {
      return static_cast<int>(ListQueue.find([&](const BrowseRow& row) { return row.position == *keep; }));
    };
    // Rows above the kept one, so that it stays on its line...
    const int found = lineOf();
    if (found != 0 && found - 1 < offset) {
      ItemsToFill = offset - (found - 1);
      level = Fetch(FillDirection::Backward);
    }
    // ...and, where the data ended first, the rows above the page that fill it.
    if (level != Level::Fatal && !AllowUnfilled && static_cast<int>(ListQueue.count()) < LastItems) {
      ItemsToFill = LastItems - static_cast<int>(ListQueue.count());
      level = Fetch(FillDirection::Backward);
    }
    const int again = lineOf();
    CurrentChoice = again != 0 ? again : std::min(line + 1, static_cast<int>(ListQueue.count()));
  }
  CurrentChoice = std::clamp(CurrentChoice, ListQueue.count() > 0 ? 1 : 0, static_cast<int>(ListQueue.count()));
  if (ListQueue.count() > 0)
    UpdateBuffer();
  else
    PrimaryFile().GetBuffer().clear();
  if (w) w->setCursor(runtime::Cursor::Arrow);
}

void BrowseClass::loadWhole(int mode) {
  // The row to keep current: the one the view was placed at, or the current row of the page.
  std::optional<runtime::storage::Position> keep;
  if (mode == 2) {
    if (ViewManager::Next() == Level::Benign) keep = GetPosition();
  } else if (const BrowseRow* row = currentRow()) {
    keep = row->position;
  }
  const int line = CurrentChoice;
  ListQueue.free();
  ViewManager::Reset(0);
  ItemsToFill = std::numeric_limits<int>::max();
  Fetch(FillDirection::Forward);
  atStart_ = atEnd_ = true;
  const auto found = keep ? ListQueue.find([&](const BrowseRow& row) { return row.position == *keep; }) : 0;
  const int rows = static_cast<int>(ListQueue.count());
  // Placed past the last value (mode 2 found no row), the last row; a row that went, its line.
  CurrentChoice = found != 0 ? static_cast<int>(found) : mode == 2 ? rows : line;
  CurrentChoice = std::clamp(CurrentChoice, rows > 0 ? 1 : 0, rows);
  if (rows > 0)
    UpdateBuffer();
  else
    PrimaryFile().GetBuffer().clear();
}

void BrowseClass::noteEnd(bool forward, bool reached) {
  if (forward)
    atEnd_ = atEnd_ || reached;
  else
    atStart_ = atStart_ || reached;
}

namespace {

// Quick-scan reading of a relation for as long as it lives.
class QuickScanScope {
 public:
  QuickScanScope(data::RelationManager& relation, bool on) : relation_(on ? &relation : nullptr) {
    if (relation_) relation_->SetQuickScan(true);
  }
  ~QuickScanScope() {
    if (relation_) relation_->SetQuickScan(false);
  }
  QuickScanScope(const QuickScanScope&) = delete;
  QuickScanScope& operator=(const QuickScanScope&) = delete;

 private:
  data::RelationManager* relation_;
};

}  // namespace

Level BrowseClass::Fetch(int direction) {
  const QuickScanScope quickScan(*Primary, QuickScan && ItemsToFill > 1);
  const bool forward = direction == FillDirection::Forward;
  std::optional<runtime::storage::Position> edge;
  if (ListQueue.count() > 0) {
    edge = (forward ? ListQueue.get(ListQueue.count()) : ListQueue.get(1))->position;
    ViewManager::ResetAt(*edge);
  }
  bool skipEdge = edge.has_value();
  while (ItemsToFill > 0) {
    const Level level = forward ? ViewManager::Next() : ViewManager::Previous();
    if (level == Level::Fatal) return level;
    if (level != Level::Benign) {
      noteEnd(forward, true);
      break;
    }
    if (skipEdge) {
      skipEdge = false;
      if (GetPosition() == *edge) continue;
    }
    if (LastItems > 0 && static_cast<int>(ListQueue.count()) >= LastItems) {
      // The row at the far end leaves the page; the data goes on past it that way.
      if (forward) {
        ListQueue.remove(1);
        atStart_ = false;
      } else {
        ListQueue.remove(ListQueue.count());
        atEnd_ = false;
      }
    }
    if (forward)
      ListQueue.add(SetQueueRecord());
    else
      ListQueue.add(SetQueueRecord(), 1);
    --ItemsToFill;
  }
  return Level::Benign;
}

// ---- scrolling

void BrowseClass::scrollLoaded(int event) {
  const int rows = static_cast<int>(ListQueue.count());
  switch (event) {
    case Event::ScrollUp: --CurrentChoice; break;
    case Event::ScrollDown: ++CurrentChoice; break;
    case Event::PageUp: CurrentChoice -= visibleRows(); break;
    case Event::PageDown: CurrentChoice += visibleRows(); break;
    case Event::ScrollTop: CurrentChoice = 1; break;
    case Event::ScrollBottom: CurrentChoice = rows; break;
    default: break;
  }
  CurrentChoice = std::clamp(CurrentChoice, rows > 0 ? 1 : 0, rows);
}

void BrowseClass::ScrollOne(int event) {
  if (FileLoaded) return scrollLoaded(event);
  const bool up = event == Event::ScrollUp;
  if (up && CurrentChoice > 1) {
    --CurrentChoice;
    return;
  }
  if (!up && CurrentChoice < static_cast<int>(ListQueue.count())) {
    ++CurrentChoice;
    return;
  }
  ItemsToFill = 1;
  const std::size_t before = ListQueue.count();
  Fetch(up ? FillDirection::Backward : FillDirection::Forward);
  // A row read while the page was short is one more row, not a shift.
  if (!up && ListQueue.count() > before) CurrentChoice = static_cast<int>(ListQueue.count());
}

void BrowseClass::ScrollPage(int event) {
  if (FileLoaded) return scrollLoaded(event);
  const bool up = event == Event::PageUp;
  const int page = std::max(LastItems, 1);
  ItemsToFill = page;
  Fetch(up ? FillDirection::Backward : FillDirection::Forward);
  // The rows read scrolled the page under the selection; what the end of the data kept from being read
  // moves the selection itself, so a page always moves it a page's worth of rows where there are rows.
  const int unread = ItemsToFill;
  CurrentChoice += up ? -unread : unread;
  CurrentChoice = std::clamp(CurrentChoice, ListQueue.count() > 0 ? 1 : 0, static_cast<int>(ListQueue.count()));
}

void BrowseClass::ScrollEnd(int event) {
  if (FileLoaded) return scrollLoaded(event);
  const bool top = event == Event::ScrollTop;
  ListQueue.free();
  atStart_ = atEnd_ = false;
  ViewManager::Reset(0);
  ItemsToFill = std::max(LastItems, 1);
  Fetch(top ? FillDirection::Forward : FillDirection::Backward);
  noteEnd(!top, true);
  CurrentChoice = top ? 1 : static_cast<int>(ListQueue.count());
  if (ListQueue.count() == 0) CurrentChoice = 0;
}

void BrowseClass::TakeScroll(int event) {
  if (Records() > 0) {
    switch (event) {
      case Event::ScrollUp:
      case Event::ScrollDown: ScrollOne(event); break;
      case Event::PageUp:
      case Event::PageDown: ScrollPage(event); break;
      case Event::ScrollTop:
      case Event::ScrollBottom: ScrollEnd(event); break;
      default: break;
    }
  }
  if (LocatorClass* found = locator()) found->Set();
  if (runtime::Window* w = window()) w->post(Event::NewSelection, ListControl);
  UpdateThumb();
  UpdateBuffer();
}

void BrowseClass::TakeVCRScroll(std::int32_t request) {
  static constexpr std::int32_t kFirst = 3005;
  static constexpr int kEvents[] = {Event::ScrollBottom, Event::ScrollTop,  Event::PageDown,
                                    Event::PageUp,       Event::ScrollDown, Event::ScrollUp};
  if (request < kFirst || request >= kFirst + 6) return;
  TakeScroll(kEvents[request - kFirst]);
  if (Window) Window->Reset(false);
  UpdateWindow();
}

void BrowseClass::UpdateThumb() {
  runtime::Window* w = window();
  // A loaded list scrolls itself, and its scroll bar with it.
  if (!w || FileLoaded) return;
  const bool full = LastItems > 0 && static_cast<int>(ListQueue.count()) >= LastItems;
  const bool shown = HasThumb && (full || AllowUnfilled) && !(atStart_ && atEnd_);
  w->setScrollBar(ListControl, shown);
  if (!shown) return;
  // The thumb places the current row by its value (50 when it cannot tell); a page at either end of the data
  // shows there, whatever the values say.
  const BrowseRow* row = currentRow();
  const StepClass* found = thumb();
  const int position = found && row && freeElement() ? found->GetPercentile(row->freeValue) : 50;
  w->setThumb(ListControl, atStart_ ? 0 : atEnd_ ? 100 : position);
}

void BrowseClass::TakeThumb(int position) {
  runtime::Window* w = window();
  if (!w) return;
  if (position <= 1) return w->post(Event::ScrollTop, ListControl);
  if (position >= 100) return w->post(Event::ScrollBottom, ListControl);
  if (FileLoaded) {
    const int rows = static_cast<int>(ListQueue.count());
    CurrentChoice = std::clamp((rows * position + 50) / 100, rows > 0 ? 1 : 0, rows);
  } else {
    const StepClass* found = thumb();
    const auto free = freeElement();
    const auto value = found && free ? found->GetValue(position) : std::nullopt;
    // Without values to go by, a drag pages towards where it was let go.
    if (!value) return w->post(position < 50 ? Event::PageUp : Event::PageDown, ListControl);
    free->set(*value);
    ResetFromBuffer();
  }
  if (LocatorClass* located = locator()) located->Set();
  UpdateBuffer();
  UpdateWindow();
  w->post(Event::NewSelection, ListControl);
}

void BrowseClass::setThumbLimits() {
  StepClass* found = thumb();
  const auto free = freeElement();
  if (!found || !free || !found->NeedsLimits() || FileLoaded || Records() == 0) return;
  // The first and last rows of the range, read without disturbing the rows in the buffers.
  SaveBuffers();
  ViewManager::Reset(0);
  const bool first = ViewManager::Next() == Level::Benign;
  const util::FieldValue low = free->get();
  ViewManager::Reset(0);
  const bool last = ViewManager::Previous() == Level::Benign;
  const util::FieldValue high = free->get();
  RestoreBuffers();
  if (first && last) found->SetLimit(low, high);
}

}  // namespace ui
