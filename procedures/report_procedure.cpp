/*
 * Implements the shared report procedure. initProcedure registers the name with the error manager.
 * startReport opens the progress window, then the filtered view of the primary table, and wires a
 * RowProcess that hands each row back to the subclass's printRow. Kill saves the window's
 * placement, shuts the report manager down and clears the name. startReport expects initProcedure
 * to have run first.
 */
#include "procedures/report_procedure.h"

#include "dictionary_access/access.h"
#include "errors/global_errors.h"
#include "procedures/table_view_source.h"
#include "runtime/window/window.h"
#include "runtime/window/window_def.h"
#include "ui/kept_placement.h"
#include "util/ini_mgr.h"

namespace procedures {

namespace {

namespace ProgressCtl {
// Control ids of the progress window, numbered from 1 in this order, so CANCEL is 4.
enum : runtime::ControlId { PROGRESS = 1, USERSTRING, PERCENT, CANCEL };
}

reports::PreviewOptions previewOptions() {
  reports::PreviewOptions options;
  options.Maximize = true;
  options.AllowUserZoom = true;
  return options;
}

}  // namespace

// Adapter from the framework's row process to the owning procedure: each record taken is printed
// by printRow, and its Level goes back unchanged. It holds a reference to its owner, which keeps
// it in process_.
class ReportProcedure::RowProcess : public reports::ProcessClass {
 public:
  explicit RowProcess(ReportProcedure& owner) : owner_(owner) {}
  Level TakeRecord() override { return owner_.printRow(); }

 private:
  ReportProcedure& owner_;
};

ReportProcedure::ReportProcedure(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)), preview_(previewOptions()) {}

ReportProcedure::~ReportProcedure() = default;

Level ReportProcedure::initProcedure() {
  GlobalErrors.SetProcedureName(name_);
  named_ = true;
  return WindowManager::Init();
}

Level ReportProcedure::startReport(dictionary::Table primary, std::vector<runtime::storage::ViewJoinDef> joins,
                                   const runtime::report::ReportDef& report, std::string_view filter) {
  runtime::WindowDef w(caption_);
  w.font("Arial", 8).at(0, 0, 140, 60);
  w.add(runtime::progress(ProgressCtl::PROGRESS, runtime::bind(percent_)).at(10, 8, 120, 10));
  w.add(runtime::label(ProgressCtl::USERSTRING, "").at(10, 20, 120, 10));
  w.add(runtime::label(ProgressCtl::PERCENT, "").at(10, 30, 120, 10));
  w.add(runtime::button(ProgressCtl::CANCEL, "Cancelar").at(50, 42, 40, 14));
  runtime::Rect place = w.place();
  bool maximized = false;
  // The kept placement replaces the default 140 by 60 at the origin only when a section was named
  // and a placement was found under it.
  if (!placementSection_.empty() && ui::keptPlacement(INIMgr, placementSection_, place, maximized)) {
    w.at(place.x, place.y, place.width, place.height);
    if (maximized) w.maximized();
  }
  Open(std::move(w));
  window()->setTimer(10);

  source_ = tableViewSource(primary, std::move(joins), filter);
  // With no view, nothing more is wired and Level::Notify goes back, though the progress window is
  // already open.
  if (!source_) return Level::Notify;
  process_ = std::make_unique<RowProcess>(*this);
  // The process gets the PERCENT label and percent_, the value the progress bar is bound to.
  process_->Init(*source_, window(), ProgressCtl::PERCENT, &percent_);
  AddItem(ProgressCtl::CANCEL, RequestCancelled);
  Init(*process_, &report, &preview_);
  dictionary::access::accessPointer(primary)->GetFile()->command("QUICKSCAN=on");
  SkipPreview = false;
  Zoom = -1;
  // An empty pdf_ (writeTo not called) is passed on as it is; writeTo must come before Run for the
  // PDF to count.
  PdfFile = pdf_;
  return Level::Benign;
}

// Placement is kept before ReportManager::Kill while the window still exists. The source is
// dropped only after the manager is done with the process that reads it. named_ stops a Kill
// without initProcedure, or a second Kill, from clearing the name.
Level ReportProcedure::Kill() {
  if (!placementSection_.empty() && window() != nullptr) ui::keepPlacement(INIMgr, placementSection_, *window());
  const Level level = ReportManager::Kill();
  source_.reset();
  if (named_) GlobalErrors.SetProcedureName();
  named_ = false;
  return level;
}

}  // namespace procedures
