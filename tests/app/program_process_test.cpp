// The varnobc executable run as the user runs it, offscreen: on a fresh data directory it opens the frame
// with the organisation's name, and the end of the session closes it in order, settings written; a data
// directory it cannot use is said in a box before it ends with an error status.

#include <gmock/gmock.h>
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

// The last picture written whose name ends so (pictures are numbered in the order drawn).
fs::path newestPicture(const fs::path& pictures, const std::string& ending) {
  fs::path newest;
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(pictures, ec)) {
    const std::string name = file.path().filename().string();
    if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
        (newest.empty() || name > newest.filename().string())) {
      newest = file.path();
    }
  }
  return newest;
}

// Width and height of a PNG file, from its header chunk (0 x 0 when it is not one).
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[12] != 'I') return {0, 0};
  const auto big = [&](int at) {
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
  };
  return {big(16), big(20)};
}

class ProgramProcess : public ::testing::Test {
 protected:
  std::vector<std::string> offscreen() const {
    return {"QT_QPA_PLATFORM=offscreen", "VARNOBC_WINDOW_PICTURES=" + (scratch.path() / "pictures").string()};
  }

  // Runs the program on the data folder until its frame is drawn (the picture's name ends with the caption),
  // then ends the session with the signal; what the program said and how it ended.
  testing_support::ProcessResult frameUntil(int signal, const std::string& captionPicture) {
    RunningVarnobc program({"--data", data.string()}, offscreen());
    if (!pictureAppears(scratch.path() / "pictures", captionPicture, program)) {
      auto said = program.wait(0);
      ADD_FAILURE() << "no frame drawn: " << said.err;
      return said;
    }
    program.signal(signal);
    return program.wait(20);
  }

  testing_support::ScratchDirectory scratch;
  fs::path data = scratch.path() / "datos";
};

TEST_F(ProgramProcess, OnAFreshDataDirectoryItOpensTheFrameAndTheSessionsEndClosesItInOrder) {
  const auto ended = frameUntil(SIGTERM, "-sindicato-de-empleados-de-comercio.png");
  EXPECT_EQ(ended.status, 0) << ended.err;
  // The organisation's name for the office to change, and where the frame was left, for the next start.
  EXPECT_THAT(testing_support::fileText(data / "radezo.INI"),
              testing::MatchesRegex("\\[Organizacion\\]\nNombre=Sindicato de Empleados de Comercio\n\n"
                                    "\\[Main\\]\nMaximize=No\nMinimize=No\nXPos=[0-9]+\nYPos=[0-9]+\nWidth=[0-9]+\n"
                                    "Height=[0-9]+\n\n\\[Sectors\\]\n__Dont_Touch_Me__=0\n"));
}

TEST_F(ProgramProcess, SettingsAlreadyThereAreReadAndWrittenBackUnchanged) {
  const std::string kept =
      "; puesto a mano\n"
      "[Organizacion]\nNombre=Mi Sindicato\n"
      "[_PreviewWindow_]\nMaximize=No\nMinimize=No\nXPos=10\nYPos=20\n"
      "[Sectors]\n__Dont_Touch_Me__=1\n__Dont_Touch_Me___1=Listado,Boletas,Ventana\n";
  fs::create_directories(data);
  std::ofstream(data / "radezo.INI", std::ios::binary) << kept;
  const auto ended = frameUntil(SIGINT, "-mi-sindicato.png");
  EXPECT_EQ(ended.status, 0) << ended.err;
  // What was there stays as it was; the frame's place is added after it.
  EXPECT_THAT(testing_support::fileText(data / "radezo.INI"), testing::StartsWith(kept));
}

TEST_F(ProgramProcess, TheFrameOpensWhereAndAsLargeAsItWasLeft) {
  const fs::path pictures = scratch.path() / "pictures";
  const std::string frame = "-sindicato-de-empleados-de-comercio.png";
  EXPECT_EQ(frameUntil(SIGTERM, frame).status, 0);
  const auto asOpened = pngSize(newestPicture(pictures, frame));
  fs::remove_all(pictures);
  std::ofstream(data / "radezo.INI", std::ios::binary)
      << "[Main]\nMaximize=No\nMinimize=No\nXPos=30\nYPos=20\nWidth=300\nHeight=200\n";
  const auto ended = frameUntil(SIGTERM, frame);
  EXPECT_EQ(ended.status, 0) << ended.err;
  const auto asKept = pngSize(newestPicture(pictures, frame));
  // Drawn at the size kept (300 x 200 units, well under the first start's), and kept again as it was.
  EXPECT_LT(asKept.first, asOpened.first * 7 / 10);
  EXPECT_LT(asKept.second, asOpened.second * 7 / 10);
  EXPECT_THAT(testing_support::fileText(data / "radezo.INI"),
              testing::HasSubstr("[Main]\nMaximize=No\nMinimize=No\nXPos=30\nYPos=20\nWidth=300\nHeight=200\n"));
}

TEST_F(ProgramProcess, AStartThatFailsIsShownInABoxAndEndsWithAnErrorStatus) {
  const fs::path damaged = scratch.path() / "dañada";
  fs::create_directories(damaged);
  std::ofstream(damaged / "radezo.db", std::ios::binary) << "esto no es una base de datos";
  std::ofstream(scratch.path() / "archivo") << "un archivo donde iría la carpeta";
  const struct {
    const char* what;
    fs::path data;
    std::string said;  // on standard error too
  } cases[] = {
      {"a damaged database", damaged, "No se pudo abrir la base de datos " + (damaged / "radezo.db").string() + ": "},
      {"a data folder that cannot be made", scratch.path() / "archivo" / "datos",
       "No se puede usar la carpeta de datos " + (scratch.path() / "archivo" / "datos").string() + ": "},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path pictures = scratch.path() / ("imagenes-" + std::to_string(++n));
    RunningVarnobc program({"--data", c.data.string()},
                           {"QT_QPA_PLATFORM=offscreen", "VARNOBC_WINDOW_PICTURES=" + pictures.string()});
    ASSERT_TRUE(pictureAppears(pictures, "-el-programa-no-pudo-iniciarse.png", program)) << program.wait(0).err;
    EXPECT_TRUE(program.running()) << "the box waits for the user";
    // The end of the session closes the box; the program ends with the failure's status.
    program.signal(SIGTERM);
    const auto ended = program.wait(20);
    EXPECT_EQ(ended.status, 1) << ended.err;
    EXPECT_NE(ended.err.find(c.said), std::string::npos) << ended.err;
    EXPECT_NE(ended.err.find("Verifique que la carpeta"), std::string::npos) << ended.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 1) << "no frame was shown";
  }
}

TEST_F(ProgramProcess, WithoutAScreenItSaysSoAndEnds) {
  RunningVarnobc program({"--data", data.string()}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
  const auto ended = program.wait(20);
  EXPECT_EQ(ended.status, 1);
  EXPECT_NE(ended.err.find("no hay pantalla"), std::string::npos) << ended.err;
}

}  // namespace
