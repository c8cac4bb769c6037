/*
 * Covers error logging. errorLogLine formats each line. ErrorClass appends one line per raised
 * error when SetLogErrors is on. StandardErrorLogClass counts opens and cuts long lines. A failed
 * open, write or close of the log surfaces as a programming error of the error manager. Two
 * threads raising at once must still produce whole lines. ErrorLogTest adds a scratch directory to
 * the fixture, and the log file is looked for there.
 */
#include "errors/message_ids.h"
#include "errors/standard_error_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "error_manager_fixture.h"
#include "errors/log_line.h"
#include "runtime/values/date.h"
#include "tests/support/scratch_directory.h"

namespace errors {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Regex for the date, time and arrow prefix that errorLogLine puts before each text.
constexpr const char* kStamp = "[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} --> ";

std::vector<std::string> linesOf(const fs::path& file) {
  // Binary mode keeps any carriage return in the line, so lines are compared exactly as written.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ErrorLogTest : public ErrorManagerTest {
 protected:
  testing_support::ScratchDirectory scratch;
};

TEST(ErrorLogLine, IsDateSpaceTimeArrowAndText) {
  // The fourth time argument does not appear in the line; seconds are the last field printed.
  EXPECT_EQ(errorLogLine(runtime::makeDate(5, 3, 2024), runtime::makeTime(9, 7, 3, 45), "Texto"),
            "05/03/2024 09:07:03 --> Texto");
  EXPECT_EQ(errorLogLine(runtime::makeDate(31, 12, 1999), runtime::makeTime(23, 59, 59, 99), ""),
            "31/12/1999 23:59:59 --> ");
}

TEST_F(ErrorLogTest, TheFirstShownErrorCreatesTheLogAndEachOneAddsALine) {
  manager.SetLogErrors(true);
  // The log file does not exist until the first error is logged.
  ASSERT_FALSE(fs::exists("AppError.Log"));
  manager.SetFile("COMERCIO");
  manager.Throw(msg::NoWriteAccess);
  ASSERT_TRUE(fs::exists(scratch.path() / "AppError.Log"));
  EXPECT_THAT(linesOf("AppError.Log"),
              ::testing::ElementsAre(
                  MatchesRegex(std::string(kStamp) + "No pudo obtener acceso de escritura en Tabla COMERCIO")));

  manager.AddError(600, "Depósito de %File"_cp, "Aviso", Level::Notify);
  manager.Throw(600);
  const std::vector<std::string> lines = linesOf("AppError.Log");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[1], MatchesRegex(std::string(kStamp) + "Depósito de COMERCIO"));
  // Logging is in addition to the box; both errors were still shown.
  EXPECT_EQ(boxes.messages().size(), 2u);
}

TEST_F(ErrorLogTest, QuestionsOfMessageAreNotLoggedButSilentErrorsAndFatalOnesAre) {
  manager.SetLogErrors(true);
  // A Message question leaves no log line; the silent TakeError and the fatal one each add a line,
  // the latter with the halt suffix.
  manager.Message(msg::SaveChanges, Button::Yes | Button::No, Button::Yes);
  EXPECT_FALSE(fs::exists("AppError.Log"));
  manager.SetSilent(true);
  manager.TakeError(msg::NoRecords);
  manager.SetSilent(false);
  EXPECT_THROW(manager.TakeError(msg::CreateFailed), runtime::ProgramHalted);
  const std::vector<std::string> lines = linesOf("AppError.Log");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], MatchesRegex(std::string(kStamp) + "No se encontraron registros disponibles para procesar\\."));
  EXPECT_THAT(lines[1], ContainsRegex("  Press OK to end this application$"));
}

TEST_F(ErrorLogTest, ALineIsCutAt1024Characters) {
  StandardErrorLogClass log;
  ASSERT_EQ(log.Open(false), Level::Benign);
  // The log is used directly here: Take succeeds and writes only the first 1024 characters.
  EXPECT_EQ(log.Take(std::string(1500, 'x')), Level::Benign);
  ASSERT_EQ(log.Close(false), Level::Benign);
  EXPECT_THAT(linesOf("AppError.Log"), ::testing::ElementsAre(std::string(1024, 'x')));
}

TEST_F(ErrorLogTest, OpensAreCountedAndTheFileIsClosedWithTheLastClose) {
  StandardErrorLogClass log;
  // Take before any Open fails with Notify and sets FileNotOpen as the last error; Close without
  // an Open still answers Benign and leaves the count at 0.
  EXPECT_EQ(log.Take("sin abrir"), Level::Notify);
  EXPECT_EQ(runtime::lastErrorCode(), runtime::ErrorCode::FileNotOpen);
  EXPECT_EQ(log.Close(false), Level::Benign);
  EXPECT_EQ(log.usage(), 0);
  EXPECT_EQ(log.Open(false), Level::Benign);
  EXPECT_EQ(log.Open(false), Level::Benign);
  EXPECT_EQ(log.usage(), 2);
  // After two Opens, one Close leaves the file open, so this Take is written. Only the last Close,
  // or Close(true) below, closes the file.
  EXPECT_EQ(log.Close(false), Level::Benign);
  EXPECT_EQ(log.Take("todavía abierto"_cp), Level::Benign);
  EXPECT_EQ(log.Close(false), Level::Benign);
  EXPECT_EQ(log.usage(), 0);
  EXPECT_EQ(log.Take("ya cerrado"), Level::Notify);
  EXPECT_EQ(log.Open(false), Level::Benign);
  EXPECT_EQ(log.Close(true), Level::Benign);
  EXPECT_EQ(log.usage(), 0);
  // Of the three texts taken, only the one written while the file was open reaches it.
  EXPECT_THAT(linesOf("AppError.Log"), ::testing::ElementsAre("todavía abierto"));
}

TEST_F(ErrorLogTest, ALogThatCannotBeOpenedIsAProgrammingErrorNamingTheReason) {
  // A path inside a directory that does not exist, so Open fails with Notify and the count stays
  // 0.
  StandardErrorLogClass unreachable(scratch.path() / "no-existe" / "AppError.Log");
  EXPECT_EQ(unreachable.Open(false), Level::Notify);
  EXPECT_EQ(unreachable.usage(), 0);
  manager.SetErrorLog(&unreachable);
  manager.SetLogErrors(true);
  // The manager's message is its own prefix followed by the reason the runtime reported.
  EXPECT_THAT(programmingErrorOf([&] { manager.Throw(msg::NoRecords); }),
              StartsWith("Unable to Open error log; No se pudo abrir el registro de errores "));
}

// A log that fails where it is told to, and says so in the runtime's last error as a real one does.
class FailingLog final : public ErrorLogInterface {
 public:
  // failing_ keeps only a view, so the string passed in has to outlive the log; here it is always
  // a literal.
  explicit FailingLog(std::string_view failing) : failing_(failing) {}
  Level Open(bool) override { return answer("Open"); }
  Level Close(bool) override {
    ++closes;
    return answer("Close");
  }
  Level Take(std::string_view) override { return answer("Take"); }
  int closes = 0;

 private:
  // Only the named operation fails, setting the runtime's last error as a real log would; every
  // other call answers Benign.
  Level answer(std::string_view operation) {
    if (operation != failing_) return Level::Benign;
    runtime::setLastError(runtime::ErrorCode::AccessDenied, "disco lleno");
    return Level::Notify;
  }
  std::string_view failing_;
};

TEST_F(ErrorLogTest, AFailedWriteOrCloseIsAProgrammingErrorAndTheLogIsClosedAnyway) {
  manager.SetLogErrors(true);
  FailingLog failingTake("Take");
  manager.SetErrorLog(&failingTake);
  // A failed write is reported with the last-error text appended, and the log is still closed once
  // afterwards.
  EXPECT_EQ(programmingErrorOf([&] { manager.Throw(msg::NoRecords); }), "Unable to update error log; disco lleno");
  EXPECT_EQ(failingTake.closes, 1);

  FailingLog failingClose("Close");
  manager.SetErrorLog(&failingClose);
  EXPECT_EQ(programmingErrorOf([&] { manager.Throw(msg::NoRecords); }), "Unable to close error log; disco lleno");

  // With logging on and no log set, each raise is a programming error.
  manager.SetErrorLog(nullptr);
  EXPECT_EQ(programmingErrorOf([&] { manager.Throw(msg::NoRecords); }),
            "Attempt to LogErrors with ErrorLogInterface NULL!");
}

TEST_F(ErrorLogTest, ThreadsLoggingAtOnceWriteWholeLines) {
  manager.SetLogErrors(true);
  // Silent mode keeps 200 boxes from being shown; each thread names its own table before raising.
  manager.SetSilent(true);
  constexpr int kPerThread = 100;
  auto raise = [this](const char* table) {
    manager.SetFile(table);
    for (int i = 0; i < kPerThread; ++i) manager.Throw(msg::NoWriteAccess);
  };
  std::thread first(raise, "COMERCIO");
  std::thread second(raise, "BANCOS");
  first.join();
  second.join();
  const std::vector<std::string> lines = linesOf("AppError.Log");
  // Exactly two lines per raise in total, each a whole stamped line, so no line was lost or run
  // into another.
  ASSERT_EQ(lines.size(), 2u * kPerThread);
  for (const std::string& line : lines) {
    EXPECT_THAT(line,
                MatchesRegex(std::string(kStamp) + "No pudo obtener acceso de escritura en Tabla (COMERCIO|BANCOS)"));
  }
}

}  // namespace
}  // namespace errors
