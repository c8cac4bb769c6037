#pragma once
// A settings manager initialised over "radezo.INI" in a scratch working directory, with its message
// boxes recorded and its programming errors trapped.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "runtime/values/text.h"
#include "tests/support/programming_error.h"
#include "tests/support/scratch_directory.h"
#include "util/ini_class.h"

namespace util {

using runtime::operator""_cp;

// The bytes of a file, "" when it does not exist.
inline std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class IniTest : public ::testing::Test {
 protected:
  IniTest() { ini.Init("radezo.INI"); }

  template <class Action>
  static std::string programmingErrorOf(Action&& what) {
    return testing_support::programmingErrorOf(runtime::Module::UTILMGR, std::forward<Action>(what));
  }

  // The texts of the boxes shown so far.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const runtime::MessageBoxRequest& box : boxes.messages()) texts.push_back(box.text);
    return texts;
  }

  testing_support::ScratchDirectory scratch;
  runtime::MessageBoxRecorder boxes;
  runtime::HaltTrap trap;
  INIClass ini;
};

}  // namespace util
