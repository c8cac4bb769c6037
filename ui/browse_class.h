#pragma once
// BrowseClass: the scrolling list over a view that every browse and look-up window uses. It holds one page of
// rows (only the rows the list shows), reads just the rows that come into view as the user scrolls, keeps
// several sort orders each with its range and locator, runs the window's update procedure from its insert,
// change, delete and view buttons and finds its place again afterwards, and hands the chosen row back when
// the window was opened to pick a record.
//
// A procedure initialises it on its list control (whose source is the browse's page, `browseList(ListQueue)`),
// adds sort orders, locators and fields, and lets the window's first reset load it. It is a component of its
// window: it sees every event. One instance per window, on the window's thread. Misuse is a programming
// error of BROWSEMGR.
//
// Every read sees the store as it is now: scrolling places the view on the edge row of the page and reads on
// past it, so rows another station changed or deleted show so at the next scroll. Before its update procedure
// runs, the current row is read again from the view and through the table's access object (so that the form's
// save finds out whether someone changed it meanwhile); a row that is gone is said ("Registro no disponible")
// and the page is read again. After a completed insert or change the record is read by its primary key and the
// page loaded around it. A pick list notes its table as changed (UseType::Change), so that the files manager
// does not put the caller's record back over the one chosen, and gives the caller's record back when it ends
// without a choice.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/view_manager.h"
#include "runtime/window/window_runtime.h"
#include "ui/browse_locators.h"
#include "ui/browse_row.h"
#include "ui/browse_thumb.h"
#include "ui/toolbar_listbox_class.h"
#include "ui/window_browse.h"

namespace ui {

class ToolbarClass;
class WindowManager;

namespace FillDirection {
constexpr int Backward = 1;  // rows are inserted at the top
constexpr int Forward = 2;   // rows are appended at the bottom
}  // namespace FillDirection

class BrowseClass : public data::ViewManager, public WindowBrowse {
 public:
  using ViewManager::SetSort;

  // Wraps the list control, initialises the view part over view and relation and registers the browse with
  // its window (which makes it selecting under SelectRecord; the primary record is then kept, to be given back
  // when the window ends without a choice).
  void Init(runtime::ControlId listControl, runtime::storage::View& view, data::RelationManager& relation,
            WindowManager& window);
  void Kill() override;

  // A sort order in the key's order (the table's own without one), with its locator when one follows; the
  // thumb, when given, places the scroll bar by the row's free element and takes a drag to the matching value.
  int AddSortOrder(const runtime::KeyDef* key = nullptr);
  int AddSortOrder(StepClass& thumb, const runtime::KeyDef* key);
  void AddLocator(LocatorClass& locator);
  // The same with its locator at once: it finds the row by field, letter case aside, as the user types in
  // entry (0: the list's own keys).
  int AddSortOrder(StepClass& thumb, const runtime::KeyDef* key, LocatorClass& locator, runtime::ControlId entry,
                   const util::FieldRef& field);
  // A field of the sort order just added whose change (seen when the window is reset) loads the list again.
  void AddResetField(const util::FieldRef& field);
  // A column of the page: the field's value as each row is read, written back when the row is current.
  void AddField(const util::FieldRef& field);
  // The toolbar drives the list while it is in view.
  void AddToolbarTarget(ToolbarClass& toolbar);

  // Makes the order current and loads the page when anything that shapes it changed (or force): true when it
  // loaded.
  virtual bool SetSort(int order, bool force);
  // SetSort of the current order; procedures with tabs choose the order here.
  virtual bool ResetSort(bool force);
  // Runs the update procedure for the current row (or a new one) and finds the list's place again.
  virtual std::uint8_t Ask(std::uint8_t request);
  // Rows of the page; an empty page has no current row.
  std::size_t Records();

  // The visible row count changed, or the range's live values did: the page must be loaded again.
  bool ApplyRange() override;
  // Fills the page around the current row: mode 2 from where the view was placed, otherwise from the page's
  // own first row (after a change or delete).
  virtual void ResetQueue(int mode);
  // Reads ItemsToFill rows in the direction; Level::Fatal when a read failed.
  virtual Level Fetch(int direction);
  // Loads the page at the record in the buffer (its order values), keeping it on its line.
  virtual void ResetFromBuffer();
  virtual void ResetFromFile();
  virtual void ResetFromAsk(std::uint8_t request, std::uint8_t response);
  virtual void TakeScroll(int event);
  virtual void TakeVCRScroll(std::int32_t request);
  virtual Level TakeKey();
  virtual void TakeNewSelection();
  virtual void ScrollOne(int event);
  virtual void ScrollPage(int event);
  virtual void ScrollEnd(int event);
  // The current row's values into the record buffer (the primary record cleared when the page is empty).
  virtual void UpdateBuffer();
  // Reads the current row's whole record again, for the update procedure: false when it is gone.
  virtual bool UpdateViewRecord();
  virtual void UpdateThumb();
  // The thumb was dragged to position (0-100).
  virtual void TakeThumb(int position);

  // WindowComponent / WindowBrowse
  void Reset(bool force) override;
  bool ResetRequired() override;
  void SetAlerts() override;
  Level TakeEvent() override;
  void Update() override { UpdateBuffer(); }
  void UpdateWindow() override;
  void SetSelecting() override { Selecting = true; }

  bool ActiveInvisible = false;
  bool AllowUnfilled = false;
  int AskProcedure = 0;
  runtime::ControlId ChangeControl = 0, DeleteControl = 0, InsertControl = 0, ViewControl = 0, SelectControl = 0;
  runtime::ControlId ListControl = 0;
  int CurrentChoice = 0;
  int ItemsToFill = 0;
  int LastItems = 0;
  bool HasThumb = true;
  bool HideSelect = false;
  bool Loaded = false;
  bool LoadPending = false;
  bool NeedRefresh = false;
  bool RetainRow = true;
  bool Selecting = false;
  bool SelectWholeRecord = false;
  bool StartAtCurrent = false;
  bool UsePopup = true;
  bool EditViaPopup = true;
  // The whole result is read into the page (small tables): scrolling moves the selection within it. Its list
  // control is not in page mode, so that it scrolls itself.
  bool FileLoaded = false;
  // The primary table (and the tables it looks up) read in quick-scan mode while a page is filled.
  bool QuickScan = false;
  BrowseQueue ListQueue;
  std::vector<util::FieldRef> Fields;
  WindowManager* Window = nullptr;
  ToolbarListboxClass ToolbarItem;

 private:
  runtime::Window* window() const;
  LocatorClass* locator() const;
  int visibleRows() const;
  const BrowseRow* currentRow() const;
  BrowseRow SetQueueRecord() const;
  std::string identityOfBuffer() const;
  bool listVisible() const;
  // Places the current row on the row showing the record whose identity is given, else keeps the line.
  void chooseRecord(const std::string& identity);
  // The page is loaded again at the buffer's first order values (all for 0; the current row's position for
  // -1), with that record current when keepRecord and it is in view.
  void reloadAtBuffer(int components, bool keepRecord);
  // Reads the primary record by its primary key (the one the buffer holds) through the table's own access.
  bool fetchPrimary();
  void askPopup();
  void pressButton(runtime::ControlId button);
  // A read that way found the end of the data (the thumb shows the page at that end).
  void noteEnd(bool forward, bool reached);

  // What a sort order of the browse has beyond the view manager's.
  struct OrderParts {
    LocatorClass* locator = nullptr;
    StepClass* thumb = nullptr;
    std::unique_ptr<util::BufferedPairsClass> resets;  // the fields watched, with their values at the last load
  };
  const OrderParts* currentParts() const;
  StepClass* thumb() const;
  // The free element of the current order in the primary record, if the order has one.
  std::optional<util::FieldRef> freeElement() const;
  // Reads the first and last values of the range for a thumb that is built from them.
  void setThumbLimits();
  // Scrolling a loaded list moves the selection within it.
  void scrollLoaded(int event);
  void loadWhole(int mode);

  std::vector<OrderParts> parts_;  // per sort order
  std::optional<data::SnapshotHandle> callerRecord_;
  bool atStart_ = false;
  bool atEnd_ = false;
  bool orderApplied_ = false;
  int visibleSeen_ = 0;  // the list's visible rows at the last look (a loaded list's page is not bounded by them)
};

}  // namespace ui
