/*
 * Runs loadSettingsFile and saveSettingsFile against real files in a per-test scratch directory;
 * relative paths land there, as the listings of scratch.path() expect. A missing file loads as an
 * empty document, and a failed load or save returns no value or false with a Spanish reason in the
 * out-parameter. Saves are checked to replace the file whole: no helper file stays behind, a new
 * file follows the umask, and a rewritten one keeps its permissions. A write stopped by the file
 * size limit, or a writer process killed at varying moments, must still leave one complete
 * version.
 */
#include "runtime/files/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/values/text.h"
#include "tests/support/scratch_directory.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// Binary mode keeps the bytes exactly as given, with no newline translation.
void writeFile(const fs::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::vector<std::string> filesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  // Sorted so the comparisons do not depend on the order the directory is listed in.
  std::sort(names.begin(), names.end());
  return names;
}

SettingsDocument documentWith(std::string_view section, std::string_view name, std::string_view value) {
  SettingsDocument document;
  document.set(section, name, value);
  return document;
}

// Each test gets a fresh scratch directory; failure collects the reason written by the calls under
// test.
class SettingsFileTest : public ::testing::Test {
 protected:
  testing_support::ScratchDirectory scratch;
  std::string failure;
};

TEST_F(SettingsFileTest, AMissingFileIsAnEmptyDocument) {
  const std::optional<SettingsDocument> document = loadSettingsFile("radezo.INI", failure);
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(document->bytes(), "");
  // A missing folder is also an empty document rather than a failure, and failure stays empty.
  EXPECT_EQ(loadSettingsFile("no-existe/radezo.INI", failure)->bytes(), "");
  EXPECT_EQ(failure, "");
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadSaysWhy) {
  fs::create_directory("radezo.INI");
  EXPECT_FALSE(loadSettingsFile("radezo.INI", failure).has_value());
  EXPECT_EQ(failure, "No se pudo leer el archivo de configuración radezo.INI: es una carpeta"_cp);
}

TEST_F(SettingsFileTest, SavingReplacesTheFileAndLeavesNothingElseBehind) {
  writeFile("radezo.INI", "; mío\n[A]\nk=1\n");
  std::optional<SettingsDocument> document = loadSettingsFile("radezo.INI", failure);
  ASSERT_TRUE(document.has_value());
  document->set("A", "k", "Depósito"_cp);
  ASSERT_TRUE(saveSettingsFile("radezo.INI", *document, failure)) << failure;
  EXPECT_EQ(contentsOf("radezo.INI"), "; mío\n[A]\nk=Depósito\n");
  // Only the target file remains, so whatever the save wrote along the way was renamed or removed.
  EXPECT_EQ(filesIn(scratch.path()), std::vector<std::string>{"radezo.INI"});
}

TEST_F(SettingsFileTest, ANewFileFollowsTheUmaskAndARewrittenOneKeepsItsPermissions) {
  // With umask 022 a new file is expected as owner read-write and read for everyone else; the old
  // mask is restored right after so later tests are unaffected.
  const mode_t previous = ::umask(022);
  ASSERT_TRUE(saveSettingsFile("nuevo.INI", documentWith("A", "k", "1"), failure)) << failure;
  ::umask(previous);
  EXPECT_EQ(fs::status("nuevo.INI").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

  writeFile("radezo.INI", "[A]\nk=1\n");
  // The file is set to owner read-write plus group read before the rewrite. The umask would give a
  // new file others_read, so an unchanged result shows the mode was carried over.
  fs::permissions("radezo.INI", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(saveSettingsFile("radezo.INI", documentWith("A", "k", "2"), failure)) << failure;
  EXPECT_EQ(fs::status("radezo.INI").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SettingsFileTest, AFailedSaveSaysWhyAndLeavesTheOldFileAsItWas) {
  EXPECT_FALSE(saveSettingsFile("no-existe/radezo.INI", documentWith("A", "k", "1"), failure));
  EXPECT_EQ(failure, "No se pudo guardar el archivo de configuración no-existe/radezo.INI: la carpeta no existe"_cp);
  // A failed save must not create the missing folder.
  EXPECT_FALSE(fs::exists("no-existe"));

  fs::create_directory("carpeta.INI");
  EXPECT_FALSE(saveSettingsFile("carpeta.INI", documentWith("A", "k", "1"), failure));
  EXPECT_EQ(failure, "No se pudo guardar el archivo de configuración carpeta.INI: es una carpeta"_cp);
  EXPECT_TRUE(fs::is_directory("carpeta.INI"));
  // The directory is neither replaced nor joined by a leftover file.
  EXPECT_EQ(filesIn(scratch.path()), std::vector<std::string>{"carpeta.INI"});
}

// The disk filling up in the middle of a write: the write fails part way, as it does on a full disk.
TEST_F(SettingsFileTest, AWriteCutShortLeavesTheOldFileWhole) {
  const std::string old = "[A]\nk=viejo\n";
  writeFile("radezo.INI", old);
  rlimit previousLimit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
  const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
  // Files are limited to 4096 bytes. Crossing the limit raises SIGXFSZ, which would kill the test
  // process, so it is ignored and the write fails with an error instead; the 100000-byte value is
  // sure to cross it.
  rlimit small = previousLimit;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = saveSettingsFile("radezo.INI", documentWith("A", "k", std::string(100000, 'x')), failure);
  ::setrlimit(RLIMIT_FSIZE, &previousLimit);
  ::signal(SIGXFSZ, previousSignal);

  EXPECT_FALSE(saved);
  EXPECT_EQ(failure,
            "No se pudo guardar el archivo de configuración radezo.INI: el archivo supera el tamaño permitido"_cp);
  EXPECT_EQ(contentsOf("radezo.INI"), old);
  EXPECT_EQ(filesIn(scratch.path()), std::vector<std::string>{"radezo.INI"});
}

// A process killed at any moment while it rewrites the file again and again: the file it leaves is always
// one of the versions it wrote, whole.
TEST_F(SettingsFileTest, AProcessKilledWhileWritingLeavesACompleteVersion) {
  // A large filler makes each save long enough that the kill is likely to land in the middle of
  // one.
  const std::string filler(200000, 'r');
  // Several delays aim the kill at different points of the write cycle.
  for (int delayMs : {1, 3, 7, 13, 29}) {
    // The old file is removed so the wait below only sees a file written by this child.
    fs::remove("radezo.INI");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string reason;
      for (int version = 0;; ++version) {
        SettingsDocument document;
        document.set("Lote", "Inicio", std::to_string(version));
        document.set("Lote", "Relleno", filler);
        document.set("Lote", "Fin", std::to_string(version));
        // The child saves forever; it ends by itself only if a save fails, using _exit so none of
        // the parent's exit handlers run in it.
        if (!saveSettingsFile("radezo.INI", document, reason)) ::_exit(1);
      }
    }
    int status = 0;
    bool running = true;
    // Poll until the first save shows up or the child ends; waitpid with WNOHANG returns 0 while
    // it still runs.
    while (running && !fs::exists("radezo.INI")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      running = ::waitpid(child, &status, WNOHANG) == 0;
    }
    if (running) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    // The status comes from a signal only if the kill ended the child; an exit status means a save
    // failed first.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

    const std::optional<SettingsDocument> left = loadSettingsFile("radezo.INI", failure);
    ASSERT_TRUE(left.has_value()) << failure;
    const std::optional<std::string> start = left->get("Lote", "Inicio");
    ASSERT_TRUE(start.has_value()) << "after " << delayMs << " ms";
    EXPECT_EQ(left->get("Lote", "Relleno"), filler);
    // Inicio and Fin carry the same version around the filler, so equal values and a whole filler
    // show the file is one complete save.
    EXPECT_EQ(left->get("Lote", "Fin"), start);
  }
}

}  // namespace
}  // namespace runtime
