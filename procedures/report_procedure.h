#pragma once
// ReportProcedure: what the program's report procedures share. Their name is registered with the error
// manager while they run; a small progress window (percentage, bar and Cancel) drives the rows of a view
// of their primary table, printing one band per row through printRow; the pages go to the print preview
// (page width, maximised), or straight to a PDF when the caller names one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/tables.h"
#include "reports/report_manager.h"
#include "reports/window_preview.h"
#include "runtime/report/report_def.h"
#include "runtime/storage/view_join.h"

namespace procedures {

class ReportProcedure : public reports::ReportManager {
 public:
  // Set before Run: the report is written to this PDF, without preview or printer.
  void writeTo(std::filesystem::path pdf) { pdf_ = std::move(pdf); }

  ~ReportProcedure() override;

  Level Kill() override;

 protected:
  // name: the procedure's name for the error manager; caption: the progress window's.
  ReportProcedure(std::string name, std::string caption);

  // Registers the name and runs the framework's initialisation.
  Level initProcedure();
  // Opens the progress window and starts the report over the rows of primary (with its joins, in the
  // table's order) that pass filter (all when empty); report must outlive the procedure. Level::Notify when
  // the view cannot be opened (said).
  Level startReport(dictionary::Table primary, std::vector<runtime::storage::ViewJoinDef> joins,
                    const runtime::report::ReportDef& report, std::string_view filter = {});
  // Prints the row in the buffers; Level::Fatal stops the report.
  virtual Level printRow() = 0;
  // The progress window opens where it was last closed, kept in the settings file under section.
  void keepPlacementUnder(std::string section) { placementSection_ = std::move(section); }

 private:
  class RowProcess;

  std::string name_;
  std::string caption_;
  std::string placementSection_;
  std::filesystem::path pdf_;
  std::uint8_t percent_ = 0;
  std::unique_ptr<RowProcess> process_;
  std::unique_ptr<reports::ProcessSource> source_;
  reports::WindowPreview preview_;
  bool named_ = false;
};

}  // namespace procedures
