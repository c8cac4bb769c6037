#pragma once
// A procedure of the tests that the frame's menu starts in place of one of the program's own: a window that
// shows the thread it runs on and the request it started with, and has an entry of its own. Each run notes
// its thread; closing its window ends it.

#include <mutex>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "runtime/window/events.h"

namespace testing_support {

inline constexpr const char* kTestProcedureCaption = "Procedimiento de prueba";

namespace TestProcedureCtl {
enum : runtime::ControlId { HILO = 1, PEDIDO, DATO };
}

class TestProcedureRuns {
 public:
  void started(int thread, int request);
  std::vector<int> threads() const;
  std::vector<int> requests() const;

 private:
  mutable std::mutex mutex_;
  std::vector<int> threads_;
  std::vector<int> requests_;
};

// Runs the procedure on the calling thread until its window closes. It hands InsertRecord to its own callers
// (in GlobalRequest) while it runs, which no other thread may see.
void runTestProcedure(TestProcedureRuns& runs);

// The menu with the procedure of the tests on "Carga de Empresas" and nothing else.
app::MenuProcedures menuWithTestProcedure(TestProcedureRuns& runs);

}  // namespace testing_support
