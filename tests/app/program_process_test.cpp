// The varnobc executable run as the user runs it, offscreen: on a fresh data directory it opens the frame
// with the organisation's name, and the end of the session closes it in order, settings written.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/app/varnobc_process.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_directory.h"

namespace {

using testing_support::RunningVarnobc;
namespace fs = std::filesystem;

// Waits up to 20 seconds for the picture of a window whose caption gives that file name ending.
bool pictureAppears(const fs::path& pictures, const std::string& ending, RunningVarnobc& program) {
  for (int tenth = 0; tenth < 200 && program.running(); ++tenth) {
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(pictures, ec)) {
      const std::string name = file.path().filename().string();
      if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

class ProgramProcess : public ::testing::Test {
 protected:
  std::vector<std::string> offscreen() const {
    return {"QT_QPA_PLATFORM=offscreen", "VARNOBC_WINDOW_PICTURES=" + (scratch.path() / "pictures").string()};
  }

  testing_support::ScratchDirectory scratch;
  fs::path data = scratch.path() / "datos";
};

TEST_F(ProgramProcess, OnAFreshDataDirectoryItOpensTheFrameAndTheSessionsEndClosesItInOrder) {
  RunningVarnobc program({"--data", data.string()}, offscreen());
  ASSERT_TRUE(pictureAppears(scratch.path() / "pictures", "-sindicato-de-empleados-de-comercio.png", program))
      << program.wait(0).err;
  program.signal(SIGTERM);
  const auto ended = program.wait(20);
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(testing_support::fileText(data / "radezo.INI"),
            "[Organizacion]\nNombre=Sindicato de Empleados de Comercio\n\n[Sectors]\n__Dont_Touch_Me__=0\n");
}

TEST_F(ProgramProcess, SettingsAlreadyThereAreReadAndWrittenBackUnchanged) {
  const std::string kept =
      "; puesto a mano\n"
      "[Organizacion]\nNombre=Mi Sindicato\n"
      "[_PreviewWindow_]\nMaximize=No\nMinimize=No\nXPos=10\nYPos=20\n"
      "[Sectors]\n__Dont_Touch_Me__=1\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n";
  fs::create_directories(data);
  std::ofstream(data / "radezo.INI", std::ios::binary) << kept;
  RunningVarnobc program({"--data", data.string()}, offscreen());
  ASSERT_TRUE(pictureAppears(scratch.path() / "pictures", "-mi-sindicato.png", program)) << program.wait(0).err;
  program.signal(SIGINT);
  const auto ended = program.wait(20);
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(testing_support::fileText(data / "radezo.INI"), kept);
}

TEST_F(ProgramProcess, WithoutAScreenItSaysSoAndEnds) {
  RunningVarnobc program({"--data", data.string()}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
  const auto ended = program.wait(20);
  EXPECT_EQ(ended.status, 1);
  EXPECT_NE(ended.err.find("no hay pantalla"), std::string::npos) << ended.err;
}

}  // namespace
