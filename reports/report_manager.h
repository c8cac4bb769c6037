#pragma once
// ReportManager: the window manager of a report procedure. Its window is the small progress window; each tick
// of that window's timer runs a batch of records through the ProcessClass, the procedure printing one band per
// record, for about one TimeSlice. When the records run out the window closes and the finished pages go to the
// preview (ReportPreview), then to the printer, or are discarded; with PdfFile set they go straight to that
// file instead, without preview or printer.
//
// Batches adapt: RecordsPerCycle doubles while a batch takes under 80 % of TimeSlice and halves after a tick
// that took over 150 %, so the window keeps answering its Cancel button whatever the speed of the store.
//
// A procedure derives ThisWindow from it: its Init calls WindowManager::Init, opens its tables and the
// progress window (Open(window)), sets the timer, calls ThisReport.Init and Init(process, report, preview);
// its ThisReport's TakeRecord prints with Job().print(band).
//
// A report without records shows message 25 and prints nothing. A value its bands cannot show or a page that
// cannot be written or printed (ValueError, ReportError) is shown to the user and the report answers cancelled,
// so whoever asked for it (a script's --pdf) never takes it as done. The manager's clock is Now (hundredths),
// which tests replace.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "reports/break_manager_class.h"
#include "reports/process_class.h"
#include "reports/record_processor.h"
#include "reports/report_preview.h"
#include "reports/report_printer.h"
#include "reports/report_target_selector.h"
#include "runtime/report/report_def.h"
#include "runtime/report/report_job.h"
#include "ui/window_manager.h"

namespace reports {

class ReportManager : public ui::WindowManager {
 public:
  // A clock in hundredths of a second; tests give one they move themselves.
  using Clock = std::function<std::int32_t()>;

  using ui::WindowManager::AddItem;
  using ui::WindowManager::Init;
  using ui::WindowManager::Open;

  ReportManager();
  ~ReportManager() override;

  // process must be initialised; report (may be null: nothing printed) and preview (may be null: no preview)
  // must outlive the procedure.
  void Init(ProcessClass& process, const runtime::report::ReportDef* report, ReportPreview* preview);
  void AddItem(RecordProcessor& processor);

  void Ask() override;
  Level Kill() override;
  void Open() override;
  Level TakeCloseEvent() override;
  Level TakeWindowEvent() override;

  virtual void SetUseMRP(bool on) { UseMRP = on; }
  virtual bool GetUseMRP() const { return UseMRP; }
  virtual void AskPreview();
  virtual Level EndReport();
  virtual void PrintReport();
  virtual void CancelPrintReport();
  virtual Level Next();
  virtual Level OpenReport();
  // Pages handed on to another output before the printer; true when they were taken care of.
  virtual bool ProcessResultFiles(const std::vector<std::filesystem::path>&) { return false; }
  virtual void SetStaticControlsAttributes() {}
  virtual void SetDynamicControlsAttributes() {}
  virtual Level TakeNoRecords();
  virtual Level TakeRecord();

  // The report being printed: open from OpenReport until the report closes (a programming error otherwise).
  runtime::report::ReportJob& Job();
  bool ReportOpen() const { return job_.has_value(); }

  bool DeferOpenReport = false;
  std::uint16_t DeferWindow = 0;  // seconds the progress window stays hidden
  bool KeepVisible = false;
  bool OpenFailed = false;
  bool HandleAttributes = false;  // call the attribute hooks
  std::vector<RecordProcessor*> Processors;
  ReportPreview* Preview = nullptr;
  std::vector<std::filesystem::path> OutputFileQueue;
  ProcessClass* Process = nullptr;
  ReportTargetSelectorClass* TargetSelector = nullptr;
  BreakManagerClass* BreakMan = nullptr;
  std::int32_t RecordsPerCycle = 1;
  const runtime::report::ReportDef* Report = nullptr;
  bool SkipPreview = false;
  std::int32_t StartTime = 0;
  std::uint16_t TimeSlice = 100;
  bool WaitCursor = false;
  std::int16_t Zoom = 0;
  bool UseMRP = true;
  // Set before Run: the report is written to this PDF, skipping preview and printer (--pdf FILE).
  std::filesystem::path PdfFile;
  // Where printed pages go when PdfFile is empty; the system's printer when null.
  ReportPrinter* Printer = nullptr;
  Clock Now;
  // Where page files are made (the system's temporary folder when empty).
  std::filesystem::path PageFolder;

 private:
  // Processing step result: Fatal stops the timer and closes the window; both Fatal and Notify stop the record.
  bool stopped(Level level);
  void discardPages();
  void closeReport();
  // Shows a failure of the report's pages or values to the user.
  void tell(const std::exception& failure) const;

  std::optional<runtime::report::ReportJob> job_;
  Level lastRead_ = Level::Benign;  // the last read of the records: Notify at their end, Fatal when it failed
  std::unique_ptr<ReportTargetSelectorClass> ownSelector_;
};

}  // namespace reports
