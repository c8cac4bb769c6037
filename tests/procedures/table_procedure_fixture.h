#pragma once
// What the tests of procedures over tables share: the window framework of the tests on a fresh data store
// (tests/support/scratch_store.h), the dictionary up on the test's thread (to put rows in place and read them
// back, as another station would) and on each procedure's thread.

#include <filesystem>
#include <functional>
#include <vector>

#include "app_state/globals.h"
#include "dictionary/tables.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "report_preview/preview_controls.h"
#include "runtime/process/last_error.h"
#include "tests/support/scratch_store.h"
#include "tests/support/stored_record.h"
#include "tests/support/window_framework_test.h"

namespace testing_support {

class TableProcedureTest : public WindowFrameworkTest {
 protected:
  TableProcedureTest() { dictionary::access::DctInit(); }
  ~TableProcedureTest() override {
    driver.endProcedures();
    dictionary::access::DctKill();
  }

  // Runs the procedure as its caller would, on a thread of its own with its dictionary: `call` leaves the
  // request and the record, then calls it. The response goes to `response`.
  void runProcedure(std::function<void()> call) {
    run([call = std::move(call)] {
      dictionary::access::DctInit();
      call();
      const std::uint8_t answer = GlobalResponse;
      dictionary::access::DctKill();
      return answer;
    });
  }

  // Adds a row: the record is primed with its number, then `fill` writes the test thread's buffer.
  static void store(dictionary::Table table, const std::function<void()>& fill) {
    testing_support::storeRecord(table, fill);
  }

  // Changes the table's first row in record order, as another station would: `change` writes the test
  // thread's buffer between the read and the write.
  static void changeFirst(dictionary::Table table, const std::function<void()>& change) {
    dictionary::access::TableAccess& file = *dictionary::access::accessPointer(table);
    file.Open();
    ASSERT_EQ(file.UseFile(), Level::Benign);
    file.GetFile()->set(0);
    ASSERT_EQ(file.Next(), Level::Benign) << runtime::lastErrorText();
    change();
    ASSERT_EQ(file.Update(), Level::Benign) << runtime::lastErrorText();
    file.Close();
  }

  // Every row in record order, each as `read` takes it from the test thread's buffer.
  template <class Row>
  static std::vector<Row> rowsOf(dictionary::Table table, const std::function<Row()>& read) {
    dictionary::access::TableAccess& file = *dictionary::access::accessPointer(table);
    std::vector<Row> rows;
    file.Open();
    EXPECT_EQ(file.UseFile(), Level::Benign);
    file.GetFile()->set(0);
    while (file.Next() == Level::Benign) rows.push_back(read());
    file.Close();
    return rows;
  }

  // The file "&Guardar como PDF..." of the print preview on screen offers (the dialog is then cancelled): always
  // an absolute path outside the data folder.
  std::filesystem::path offeredPdf() {
    driver.answerSaveFile(std::nullopt);
    driver.press(reports::PreviewCtl::kSaveAsPdf);
    const std::filesystem::path offered = driver.saveFileDialogs().back().suggested;
    EXPECT_TRUE(offered.is_absolute()) << offered;
    EXPECT_FALSE(std::filesystem::equivalent(offered.parent_path(), directory.path()))
        << "never the data folder: " << offered;
    return offered;
  }

  ScratchStore directory;
};

}  // namespace testing_support
