/*
 * Runs a report procedure from its progress window. Init wires in the process, the report
 * definition and the preview, and OpenReport resets the process, reads the first record and opens
 * the ReportJob. Each timer event then runs batches of TakeRecord, which lets the process and then
 * each added RecordProcessor handle the current record before the next one is read. On
 * CloseWindow, TakeCloseEvent asks the processors, and AskPreview ends the pages and sends them to
 * the preview, the printer or the PDF before closeReport drops the job. job_ is the shared state:
 * it exists only from a successful OpenReport with a report until closeReport or Kill, and
 * Response tells callers whether the report completed or was cancelled.
 */
#include "reports/report_manager.h"

#include <chrono>
#include <fstream>
#include <string>

#include "errors/error_class.h"
#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/report/page_count.h"
#include "runtime/report/report_error.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"
#include "runtime/window/events.h"
#include "runtime/window/window.h"
#include "runtime/window/window_runtime.h"

namespace reports {

using runtime::operator""_cp;
namespace {

// Doubling stops here, where the count would no longer fit.
constexpr std::int32_t kMostRecordsPerCycle = std::int32_t{1} << 30;

// Gives steady-clock milliseconds divided by 10, so 1234567 ms reads as 123456; callers only use
// differences between two readings.
std::int32_t steadyHundredths() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 10);
}

// PrintReport uses this to leave out page files that cannot be opened for reading.
bool readable(const std::filesystem::path& file) { return std::ifstream(file, std::ios::binary).good(); }

}  // namespace

// Now starts on the steady clock; a test may assign its own clock after construction.
ReportManager::ReportManager() : Now(steadyHundredths) {}

ReportManager::~ReportManager() = default;

// Batches restart at one record and TimeSlice at 100 hundredths (one second). A selector set by
// the caller is kept; otherwise one is made here and owned until Kill.
void ReportManager::Init(ProcessClass& process, const runtime::report::ReportDef* report, ReportPreview* preview) {
  UseMRP = true;
  Process = &process;
  Report = report;
  Preview = preview;
  OutputFileQueue.clear();
  if (!TargetSelector) {
    ownSelector_ = std::make_unique<ReportTargetSelectorClass>();
    TargetSelector = ownSelector_.get();
  }
  RecordsPerCycle = 1;
  TimeSlice = 100;
  Processors.clear();
  if (BreakMan) BreakMan->Reset();
}

// Only the pointer is kept, so the processor must stay alive while the report runs; processors are
// asked in the order they were added.
void ReportManager::AddItem(RecordProcessor& processor) { Processors.push_back(&processor); }

runtime::report::ReportJob& ReportManager::Job() {
  runtime::frameworkAssert(job_.has_value(), runtime::Module::REPORTMGR,
                           "Se imprime en un reporte que no está abierto."_cp);
  return *job_;
}

// With DeferWindow set, the window starts hidden and StartTime marks when, so that TakeWindowEvent
// can show it once DeferWindow seconds have passed.
void ReportManager::Ask() {
  if (DeferWindow != 0 && window()) {
    if (WaitCursor) window()->setCursor(runtime::Cursor::Wait);
    StartTime = Now();
    window()->setShown(false);
  }
  ui::WindowManager::Ask();
}

// Unless DeferOpenReport is set, the report opens here; otherwise the first timer event opens it.
// Static attributes are set only when opening succeeded.
void ReportManager::Open() {
  ui::WindowManager::Open();
  if (DeferOpenReport) return;
  if (OpenReport() == Level::Benign && HandleAttributes) SetStaticControlsAttributes();
}

// A Notify after at least one processed record means the records ran out, so the report is
// completed. A Notify before any record, or a Fatal read, cancels it. lastRead_ keeps the raw
// level so OpenReport can tell these cases apart.
Level ReportManager::Next() {
  lastRead_ = Process->Next(true);
  if (lastRead_ == Level::Notify && Process->RecordsProcessed != 0) {
    SetResponse(RequestCompleted);
    return Level::Notify;
  }
  if (lastRead_ == Level::Notify || lastRead_ == Level::Fatal) {
    SetResponse(RequestCancelled);
    return Level::Fatal;
  }
  return Level::Benign;
}

Level ReportManager::OpenReport() {
  lastRead_ = Process->Reset();
  // A failed Reset skips the read altogether. A Notify from Reset then leads to TakeNoRecords,
  // because lastRead_ is not Fatal.
  Level level = lastRead_ == Level::Benign ? Next() : Level::Fatal;
  DeferOpenReport = false;
  if (level != Level::Benign) {
    OpenFailed = true;
    if (lastRead_ == Level::Fatal)
      SetResponse(RequestCancelled);  // the store's failure was shown
    else
      TakeNoRecords();
    return level;
  }
  OpenFailed = false;
  if (Report) {
    try {
      // With no report definition, no job is made: records are still processed, but nothing is
      // printed.
      job_.emplace(*Report, PageFolder);
    } catch (const runtime::report::ReportError& failure) {
      tell(failure);
      OpenFailed = true;
      SetResponse(RequestCancelled);
      return Level::Fatal;
    }
  }
  return Level::Benign;
}

Level ReportManager::TakeNoRecords() { return Errors->Throw(errors::msg::NoRecords); }

// A Fatal level also stops the timer and posts CloseWindow, so the close path runs.
bool ReportManager::stopped(Level level) {
  if (level == Level::Fatal) {
    if (window()) {
      window()->setTimer(0);
      window()->post(runtime::Event::CloseWindow);
    }
    return true;
  }
  return level == Level::Notify;
}

// Works in this order: the break manager, the dynamic attributes, the process, each processor, and
// then the read of the next record. Any stop or end answers Notify, which ends the batch loop in
// TakeWindowEvent. A Fatal from the process or a processor sets Response to cancelled first.
Level ReportManager::TakeRecord() {
  if (BreakMan) BreakMan->AskBreak(false);
  if (HandleAttributes) SetDynamicControlsAttributes();
  Level level;
  try {
    level = Process->TakeRecord();
  } catch (const runtime::report::ReportError& failure) {
    tell(failure);
    level = Level::Fatal;
  } catch (const runtime::ValueError& failure) {
    tell(failure);
    level = Level::Fatal;
  }
  if (level == Level::Fatal) Response = RequestCancelled;
  if (stopped(level)) return Level::Notify;
  for (RecordProcessor* processor : Processors) {
    const Level taken = processor->TakeRecord();
    if (taken == Level::Fatal) Response = RequestCancelled;
    if (stopped(taken)) return Level::Notify;
  }
  // Next has already set Response to completed or cancelled, so here only the timer is stopped.
  if (Next() != Level::Benign) {
    if (window()) window()->setTimer(0);
    return Level::Notify;
  }
  return level;
}

// Example with TimeSlice 100 and RecordsPerCycle 8: the first pass ends at 30 hundredths, and 150
// < 400 doubles the batch to 16. Since 60 < 100, the loop runs again and tops up to 16 records. If
// that ends at 60, the batch doubles to 32 and the loop exits. At 60, which is not over 150, there
// is no halving.
Level ReportManager::TakeWindowEvent() {
  // Written straight to a PDF, the report has no screen to keep answering: each batch follows the last at once
  // rather than at the next tick of the timer (the first would wait a whole tick, longer than a slip takes).
  const bool unattended = !PdfFile.empty() && window();
  if (event().code == runtime::Event::OpenWindow && unattended) window()->post(runtime::Event::Timer);
  if (event().code != runtime::Event::Timer) return ui::WindowManager::TakeWindowEvent();
  if (DeferOpenReport && OpenReport() == Level::Benign && HandleAttributes) SetStaticControlsAttributes();
  // A failed open ends the window with Fatal, unless KeepVisible leaves it open.
  if (OpenFailed) return KeepVisible ? Level::Benign : Level::Fatal;
  const std::int32_t startCount = Process->RecordsProcessed;
  const std::int32_t startTime = Now();
  // DeferWindow is in seconds, hence the factor of 100: with 3, the window is shown once more than
  // 300 hundredths have passed since Ask.
  if (DeferWindow != 0 && startTime - StartTime > std::int32_t{DeferWindow} * 100) {
    if (window()) window()->setShown(true);
    DeferWindow = 0;
  }
  std::int32_t elapsed = 0;
  do {
    // The prefetch is set only while it is 0, so it keeps the batch size of its first setting even
    // as batches grow.
    if (UseMRP && Process->Source().Prefetch() == 0) Process->Source().SetPrefetch(RecordsPerCycle);
    // Counts from this tick's start, so each pass of the outer loop only tops up to the current,
    // possibly doubled, RecordsPerCycle.
    while (Process->RecordsProcessed - startCount < RecordsPerCycle) {
      if (const Level level = TakeRecord(); level != Level::Benign) return level;
    }
    elapsed = Now() - startTime;
    if (elapsed * 5 < std::int32_t{TimeSlice} * 4 && RecordsPerCycle < kMostRecordsPerCycle) RecordsPerCycle *= 2;
  } while (elapsed * 2 < std::int32_t{TimeSlice});
  // After a tick that took over 150 % of TimeSlice, the batch halves, but never below one record.
  if (elapsed * 2 > std::int32_t{TimeSlice} * 3 && RecordsPerCycle > 1) RecordsPerCycle /= 2;
  if (unattended) window()->post(runtime::Event::Timer);
  return ui::WindowManager::TakeWindowEvent();
}

// Every processor is asked even after one objects, and the last non-Benign answer is returned. The
// window is hidden only while a preview will show, and shown again after the job is closed.
Level ReportManager::TakeCloseEvent() {
  if (event().code != runtime::Event::CloseWindow) return Level::Benign;
  if (WaitCursor && window()) window()->setCursor(runtime::Cursor::Arrow);
  const bool hide = Preview && Report && !KeepVisible && !SkipPreview && PdfFile.empty() && window();
  if (hide) window()->setShown(false);
  Level result = Level::Benign;
  for (RecordProcessor* processor : Processors) {
    if (const Level level = processor->TakeClose(); level != Level::Benign) result = level;
  }
  // A processor's objection or a failed open skips the preview and printing, but closeReport still
  // runs.
  if (result == Level::Benign && !OpenFailed) AskPreview();
  closeReport();
  if (hide) window()->setShown(true);
  return result;
}

void ReportManager::AskPreview() {
  // Without a completed, open job, only EndReport runs, so the break manager still gets its final
  // break.
  if (!job_ || Response != RequestCompleted || OpenFailed) {
    EndReport();
    return;
  }
  if (EndReport() != Level::Benign) {
    discardPages();
    return;
  }
  if (!Preview || !PdfFile.empty() || SkipPreview) {
    PrintReport();
  } else {
    bool print = false;
    try {
      // A preview that fails is shown to the user and counts as not printing, so CancelPrintReport
      // runs.
      print = Preview->Display(job_->pages(), Zoom, Report->jobTitle);
    } catch (const runtime::report::ReportError& failure) {
      tell(failure);
    }
    if (print)
      PrintReport();
    else
      CancelPrintReport();
  }
  discardPages();
}

// Closes the last page and resolves page counts. A failure marks the report cancelled and answers
// Notify, which makes AskPreview discard the pages.
Level ReportManager::EndReport() {
  if (BreakMan) BreakMan->AskBreak(true);
  if (!job_) return Level::Benign;
  try {
    job_->endPage();
    runtime::report::resolvePageCount(job_->pages());
  } catch (const runtime::report::ReportError& failure) {
    tell(failure);
    Response = RequestCancelled;
    return Level::Notify;
  } catch (const runtime::ValueError& failure) {
    tell(failure);
    Response = RequestCancelled;
    return Level::Notify;
  }
  return Level::Benign;
}

// The queue is rebuilt from the job's readable page files, and ProcessResultFiles may take them
// instead. Report is dereferenced only when job_ exists, which implies that Report was set. If the
// selector answers None, nothing is printed and Response stays as it was.
void ReportManager::PrintReport() {
  OutputFileQueue.clear();
  if (!job_) return;
  for (const std::filesystem::path& file : job_->pages().files()) {
    if (readable(file)) OutputFileQueue.push_back(file);
  }
  if (ProcessResultFiles(OutputFileQueue)) return;
  try {
    if (!PdfFile.empty()) {
      PdfFilePrinter(PdfFile).Print(OutputFileQueue, Report->jobTitle);
    } else if (TargetSelector->Ask() == ReportTargetSelectorClass::Target::Printer) {
      SystemPrinter system;
      (Printer ? *Printer : system).Print(OutputFileQueue, Report->jobTitle);
    }
  } catch (const runtime::report::ReportError& failure) {
    // The report was not printed: whoever asked for it (a script's --pdf) must not take it as done.
    tell(failure);
    Response = RequestCancelled;
  }
}

// Pages are printed by PrintReport as it is asked, so cancelling only leaves nothing queued for the printer.
void ReportManager::CancelPrintReport() { OutputFileQueue.clear(); }

// A failure here is only shown; callers go on to close the job.
void ReportManager::discardPages() {
  if (!job_) return;
  try {
    job_->pages().clear();
  } catch (const runtime::report::ReportError& failure) {
    tell(failure);
  }
}

// Any std::exception from closing is shown, and job_ is reset regardless, so ReportOpen answers
// false afterwards.
void ReportManager::closeReport() {
  if (!job_) return;
  try {
    job_->close();
  } catch (const std::exception& failure) {
    tell(failure);
  }
  job_.reset();
}

void ReportManager::tell(const std::exception& failure) const {
  runtime::message(failure.what(), "Reporte"_cp, Icon::Exclamation);
}

// A second Kill, or one before Init, only kills the window and answers Notify. Otherwise the job
// is dropped without closing. A selector set by the caller stays in TargetSelector; only a
// selector made here is released. Nulling Process makes the next Kill take the first branch.
Level ReportManager::Kill() {
  if (Dead || !Process) {
    ui::WindowManager::Kill();
    return Level::Notify;
  }
  job_.reset();
  OutputFileQueue.clear();
  Process->Kill();
  Processors.clear();
  if (ownSelector_) {
    TargetSelector = nullptr;
    ownSelector_.reset();
  }
  Process = nullptr;
  return ui::WindowManager::Kill();
}

}  // namespace reports
