/*
 * Records each run's thread and starting request under a mutex, and defines a window whose Init
 * shows both beside an entry of its own. runTestProcedure builds that window on the calling thread
 * and stores what Run returns in GlobalResponse. menuWithTestProcedure puts it on BrowseComercios,
 * capturing runs by reference, so runs must outlive the returned procedures.
 */
#include "tests/app/menu_test_procedure.h"

#include "app_state/globals.h"
#include "runtime/process/threads.h"
#include "ui/window_manager.h"

namespace testing_support {

using namespace runtime;

void TestProcedureRuns::started(int thread, int request) {
  std::lock_guard lock(mutex_);
  threads_.push_back(thread);
  requests_.push_back(request);
}

std::vector<int> TestProcedureRuns::threads() const {
  std::lock_guard lock(mutex_);
  return threads_;
}

std::vector<int> TestProcedureRuns::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

namespace {

class TestProcedure : public ui::WindowManager {
 public:
  explicit TestProcedure(TestProcedureRuns& runs) : runs_(runs) {}

  Level Init() override {
    // Request takes the caller's GlobalRequest before the base Init runs. GlobalRequest becomes
    // InsertRecord only once Init returns Benign; any other level leaves the run unrecorded and no
    // window opened.
    Request = GlobalRequest;
    const Level level = WindowManager::Init();
    if (level != Level::Benign) return level;
    GlobalRequest = InsertRecord;
    runs_.started(threadNumber(), Request);
    hilo_ = std::to_string(threadNumber());
    pedido_ = std::to_string(Request);
    WindowDef w(kTestProcedureCaption);
    w.at(0, 0, 160, 60);
    w.add(display(TestProcedureCtl::HILO, bind(hilo_), "s10").at(8, 8, 60, 10));
    w.add(display(TestProcedureCtl::PEDIDO, bind(pedido_), "s10").at(8, 22, 60, 10));
    w.add(entry(TestProcedureCtl::DATO, bind(dato_), "s20").at(8, 36, 100, 10));
    Open(std::move(w));
    return Level::Benign;
  }

 private:
  TestProcedureRuns& runs_;
  std::string hilo_, pedido_, dato_;
};

}  // namespace

void runTestProcedure(TestProcedureRuns& runs) {
  TestProcedure ThisWindow(runs);
  GlobalResponse = ThisWindow.Run();
}

app::MenuProcedures menuWithTestProcedure(TestProcedureRuns& runs) {
  app::MenuProcedures procedures;
  procedures.BrowseComercios = [&runs] { runTestProcedure(runs); };
  return procedures;
}

}  // namespace testing_support
