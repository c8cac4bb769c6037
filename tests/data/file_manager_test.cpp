// FileManager over a table of its own on a real data store: numbering within groups of a multi-component key,
// the open ladder (create, rebuild keys, read-only fallback, hard failure), use before open, hooks and views.

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "data/file_manager.h"
#include "data/files_manager.h"
#include "errors/global_errors.h"
#include "runtime/process/last_error.h"
#include "runtime/testing/halt_trap.h"
#include "runtime/testing/message_box_recorder.h"
#include "runtime/values/text.h"
#include "tests/support/child_process.h"
#include "tests/support/read_only_media.h"
#include "tests/support/scratch_store.h"

namespace {

using runtime::operator""_cp;
using runtime::FieldDef;
using runtime::FieldType;
using runtime::KeyDef;
using runtime::TableDef;

// The record is 18 bytes, matching the 18 in kTable: GRUPO at offset 0 with length 4, NUM at 4
// with length 4, TEXTO at 8 with length 10.
constexpr std::array<FieldDef, 3> kFields{{
    {"LIN:GRUPO", FieldType::String, 0, 4},
    {"LIN:NUM", FieldType::Long, 4, 4},
    {"LIN:TEXTO", FieldType::String, 8, 10},
}};

// A unique key with autoNumbered set to 2; the tests below see NUM, its second part, numbered from
// 1 within each GRUPO.
constexpr KeyDef groupKey() {
  KeyDef key;
  key.name = "LIN:Por_grupo";
  key.parts[0] = {&kFields[0], false};
  key.parts[1] = {&kFields[1], false};
  key.componentCount = 2;
  key.unique = true;
  key.autoNumbered = 2;
  return key;
}
// The true flag makes this key descending, which shows as the leading minus in KeyToOrder below.
constexpr KeyDef textKey() {
  KeyDef key;
  key.name = "LIN:Por_texto";
  key.parts[0] = {&kFields[2], true};
  key.componentCount = 1;
  return key;
}
// The keys are built by constexpr functions so that they can point into kFields at compile time.
constexpr std::array<KeyDef, 2> kKeys{{groupKey(), textKey()}};
constexpr TableDef kTable{"LINEAS", "LIN", "Lineas", "LINEAS", 18, "", kFields, kKeys};

// Each thread gets its own buffer, built from def on its first call there, so tests that use
// threads of their own do not share the main thread's record.
runtime::RecordBuffer& lineRecord(const TableDef& def) {
  thread_local runtime::RecordBuffer record(def);
  return record;
}

// A manager of LINEAS as a per-table class would set it up, counting the hooks it sees.
class Lines : public data::FileManager {
 public:
  Lines() {
    SetTable(kTable, lineRecord, GlobalErrors);
    Init();
    Init(kTable, GlobalErrors);
    AddKey(kKeys[0], "LIN:Por_grupo", 2);
    AddKey(kKeys[1], "");
  }
  ~Lines() override { Kill(); }

  runtime::RecordBuffer& record() { return GetBuffer(); }
  void setLine(std::string_view group, std::string_view text) {
    record().setString(kFields[0], group);
    record().setString(kFields[2], text);
  }
  // NUM as it stands in the buffer; after PrimeRecord it holds the number that was assigned.
  std::int32_t number() { return record().getLong(kFields[1]); }

  int preInserts = 0;
  int postInserts = 0;

 protected:
  // Returning true lets the insert go on; both hooks only count their calls.
  bool PreInsert(std::string&, std::string&) override {
    ++preInserts;
    return true;
  }
  void PostInsert(std::string&, std::string&) override { ++postInserts; }
};

class FileManagerTest : public ::testing::Test {
 protected:
  // Clears the global error status and the last error and sets GlobalErrors up again, so boxes and
  // levels from an earlier test do not carry over.
  FileManagerTest() {
    errors::GlobalErrorStatus = {};
    runtime::clearLastError();
    GlobalErrors.Init(errors::threadErrorStatus);
  }
  ~FileManagerTest() override { GlobalErrors.Kill(); }

  testing_support::ScratchStore dir;
  runtime::MessageBoxRecorder boxes;
  runtime::HaltTrap trap;
};

TEST_F(FileManagerTest, EachGroupOfAMultiComponentKeyIsNumberedFrom1) {
  Lines lines;
  ASSERT_EQ(lines.Open(), Level::Benign);
  struct Step {
    const char* group;
    std::int32_t expected;
  };
  // Groups compare without regard to case, as the key does.
  const Step steps[] = {{"A", 1}, {"A", 2}, {"B", 1}, {"a", 3}, {"", 1}, {"B", 2}};
  for (const Step& s : steps) {
    lines.setLine(s.group, "x");
    // PrimeRecord(true) assigns the group's next number into the buffer before the record is
    // written.
    ASSERT_EQ(lines.PrimeRecord(true), Level::Benign) << runtime::lastErrorText();
    EXPECT_EQ(lines.number(), s.expected) << s.group;
    lines.record().setString(kFields[2], std::string("texto ") + s.group);
    ASSERT_EQ(lines.Insert(), Level::Benign) << runtime::lastErrorText();
  }
  std::int64_t count = 0;
  lines.GetFile()->records(count);
  // Six rows for six prime-and-insert steps, so the Insert of a primed record adds no second row.
  EXPECT_EQ(count, 6);
  EXPECT_TRUE(boxes.messages().empty());
  lines.Close();
}

TEST_F(FileManagerTest, ClearKeyPositionsBeforeTheFirstRecordInEitherDirection) {
  Lines lines;
  lines.Open();
  for (const char* text : {"b", "c", "a"}) {
    lines.setLine("G", text);
    ASSERT_EQ(lines.PrimeRecord(true), Level::Benign);
    ASSERT_EQ(lines.Insert(), Level::Benign);
  }
  // Positions before the first record of the descending text key, so the next read gives "c", the
  // highest of "a", "b" and "c".
  lines.ClearKey(kKeys[1]);  // descending: the highest text first
  lines.GetFile()->set(2, lines.record());
  ASSERT_EQ(lines.Next(), Level::Benign);
  EXPECT_EQ(runtime::clip(lines.record().getString(kFields[2])), "c");
  // Parts that compare regardless of case are wrapped in UPPER. The second argument 2 starts at
  // the key's second component, which leaves just NUM.
  EXPECT_EQ(lines.KeyToOrder(&kKeys[0]), "UPPER(LIN:GRUPO),LIN:NUM");
  EXPECT_EQ(lines.KeyToOrder(&kKeys[0], 2), "LIN:NUM");
  EXPECT_EQ(lines.KeyToOrder(&kKeys[1]), "-UPPER(LIN:TEXTO)");
  lines.Close();
}

TEST_F(FileManagerTest, UseBeforeOpenIsUsedBeforeOpen) {
  Lines lines;
  // Next before Open shows a usage box and halts the program, which HaltTrap turns into
  // ProgramHalted; reaching the next line means no halt happened.
  try {
    lines.Next();
    ADD_FAILURE() << "a table used before Open went on";
  } catch (const runtime::ProgramHalted&) {
  }
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].caption, "Error de Uso");
  EXPECT_FALSE(lines.IsUsed());
}

TEST_F(FileManagerTest, HooksRunAroundTheDriverOperationAndAViewRunsThemOnce) {
  Lines lines;
  lines.Open();
  lines.setLine("A", "uno");
  lines.PrimeRecord(true);  // the add of the numbering
  lines.Insert();           // the put of the completed record: an update, not an insert
  EXPECT_EQ(lines.preInserts, 1);
  EXPECT_EQ(lines.postInserts, 1);

  // A true result means the view takes over the hooks; inside it the prime and the insert together
  // still add one count to each.
  EXPECT_TRUE(lines.BeginViewOperation(data::TableOp::Insert));
  lines.setLine("A", "dos");
  lines.PrimeRecord(true);
  lines.Insert();
  lines.EndViewOperation(data::TableOp::Insert);
  EXPECT_EQ(lines.preInserts, 2);
  EXPECT_EQ(lines.postInserts, 2);
  lines.Close();
}

TEST_F(FileManagerTest, KeysThatMustBeRebuiltAreRebuiltAfterKeyInvalid) {
  {
    Lines lines;
    lines.Open();
    lines.setLine("A", "uno");
    ASSERT_EQ(lines.PrimeRecord(true), Level::Benign);
    lines.Close();
  }
  // Drops the text key's index directly in the store, so the next open finds that key invalid.
  dir.sql("DROP INDEX \"LIN:Por_texto\"");

  std::thread station([] {  // a fresh connection reads the schema again
    Lines lines;
    EXPECT_EQ(lines.UseFile(data::UseType::OpenPath), Level::Benign) << runtime::lastErrorText();
    EXPECT_TRUE(lines.IsUsed());
    lines.Close();
  });
  station.join();
  // Exactly one "Clave Inválida" box: the open reported the invalid key, rebuilt it and still
  // returned Benign.
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].caption, "Clave Inválida"_cp);
}

// A store the program cannot use at all ends it with msg::OpenFailed, whose level is fatal. The SQLite file that
// is no database refuses write access first, so the table is tried read-only after msg::NoWriteAccess; the
// server that takes no connection refuses at once.
TEST_F(FileManagerTest, AStoreThatRefusesEvenReadingEndsTheProgramWithOpenFailed) {
  // Open still succeeds after this; the refusal comes at UseFile, where the store is first
  // touched.
  dir.refuseEveryAccess();
  Lines lines;
  lines.Open();
  EXPECT_THROW(lines.UseFile(), runtime::ProgramHalted);
  std::vector<std::string> captions;
  for (const auto& box : boxes.messages()) captions.push_back(box.caption);
  using Captions = std::vector<std::string>;
  EXPECT_EQ(captions, (dir.postgres() ? Captions{"Error de Acceso"} : Captions{"Acceso Denegado", "Error de Acceso"}));
  ASSERT_FALSE(boxes.messages().empty());
  // The last box names the table by its description, "Lineas" in kTable.
  EXPECT_NE(boxes.messages().back().text.find("Lineas"), std::string::npos) << boxes.messages().back().text;
  EXPECT_FALSE(lines.IsUsed());
}

TEST_F(FileManagerTest, WithoutWriteAccessNoWriteAccessIsShownAndTheTableOpensReadOnly) {
  {
    std::thread station([] {
      Lines lines;
      lines.Open();
      lines.setLine("A", "uno");
      lines.PrimeRecord(true);
      lines.Close();
    });
    station.join();
  }
  storage_test::ChildProcess reader(
      [](storage_test::ChildProcess&) -> std::string {
        errors::GlobalErrorStatus = {};
        runtime::MessageBoxRecorder recorder;
        Lines lines;
        lines.Open();
        if (lines.UseFile() != Level::Benign) return "the open failed: " + runtime::lastErrorText();
        if (recorder.messages().size() != 1 || recorder.messages()[0].caption != "Acceso Denegado") {
          return "msg::NoWriteAccess was not the one box shown";
        }
        // The low four bits of OpenMode hold the access mode; it must have fallen back to
        // ReadOnly.
        if ((lines.OpenMode & 0x0F) != runtime::storage::OpenMode::ReadOnly) return "the open mode kept write access";
        lines.GetFile()->set(1);
        if (lines.Next() != Level::Benign) return "no record read: " + runtime::lastErrorText();
        if (runtime::clip(lines.record().getString(kFields[2])) != "uno") return "another record read";
        lines.Close();
        return {};
      },
      [this] { return dir.makeReadOnly(); });
  const std::string failure = reader.wait();
  // A child answer beginning with kSkip makes the test skip rather than fail.
  if (failure.starts_with(storage_test::kSkip)) GTEST_SKIP() << failure;
  EXPECT_EQ(failure, "");
}

// A station that stores a record without priming it (numbered and written at once) and one that primes a record
// and ends before saving it: only the second is left over for the next start to remove.
TEST_F(FileManagerTest, ARecordInsertedWithoutPrimingIsNoLeftoverOnceItsStationHasEnded) {
  storage_test::ChildProcess station([](storage_test::ChildProcess&) -> std::string {
    errors::GlobalErrorStatus = {};
    runtime::MessageBoxRecorder recorder;
    Lines lines;
    lines.Open();
    lines.setLine("G", "entero");
    // Insert without PrimeRecord numbers the record and writes it in one step, so NUM becomes 1.
    if (lines.Insert() != Level::Benign) return "the insert failed: " + runtime::lastErrorText();
    if (lines.number() != 1) return "the record was not numbered";
    lines.setLine("G", "a medias");
    if (lines.PrimeRecord(true) != Level::Benign) return "the prime failed: " + runtime::lastErrorText();
    lines.Close();
    return {};
  });
  ASSERT_EQ(station.wait(), "");

  Lines lines;
  lines.Open();
  ASSERT_EQ(lines.UseFile(), Level::Benign);
  std::vector<runtime::storage::Position> leftovers;
  // Only the primed and unsaved record, numbered 2, is listed as a leftover.
  ASSERT_EQ(lines.GetFile()->leftovers(leftovers), runtime::ErrorCode::NoError);
  ASSERT_EQ(leftovers.size(), 1u);
  ASSERT_EQ(lines.GetFile()->getAt(0, leftovers[0], lines.record()), runtime::ErrorCode::NoError);
  EXPECT_EQ(lines.number(), 2) << "only the primed record is a leftover";
  lines.Close();
}

TEST_F(FileManagerTest, ReadAheadServesSequentialReadsOnlyAndStopsAtClose) {
  Lines lines;
  lines.Open();
  for (const char* text : {"a", "b"}) {
    lines.setLine("G", text);
    ASSERT_EQ(lines.PrimeRecord(true), Level::Benign);
    ASSERT_EQ(lines.Insert(), Level::Benign);
  }
  // With read-ahead on and sized 5, the file shows a read-ahead of 5 after the first sequential
  // Next.
  lines.SetUseMRP(true);
  lines.SetMRPSize(5);
  lines.GetFile()->set(1);
  ASSERT_EQ(lines.Next(), Level::Benign);
  EXPECT_EQ(lines.GetFile()->readAhead(), 5);
  lines.setLine("G", "c");
  ASSERT_EQ(lines.PrimeRecord(true), Level::Benign);  // numbering must see the latest records
  // PrimeRecord sets read-ahead back to 0 before it numbers the record.
  EXPECT_EQ(lines.GetFile()->readAhead(), 0);
  ASSERT_EQ(lines.Insert(), Level::Benign);
  lines.Close();
  // Close also turns read-ahead use off.
  EXPECT_FALSE(lines.GetUseMRP());
}

TEST_F(FileManagerTest, ReadsKeepThePreviousBufferAndAWrittenMemoMakesSnapshotsDiffer) {
  Lines lines;
  lines.Open();
  // With SavePreviousBuffer set, a read keeps a copy of the bytes as read, so right after Next
  // that copy equals the buffer.
  lines.SavePreviousBuffer = true;
  lines.setLine("G", "a");
  ASSERT_EQ(lines.PrimeRecord(true), Level::Benign);
  ASSERT_EQ(lines.Insert(), Level::Benign);
  lines.GetFile()->set(1);
  ASSERT_EQ(lines.Next(), Level::Benign);
  const std::vector<char>& read = lines.record().bytes();
  EXPECT_EQ(lines.GetPreviousBuffer(), std::string(read.begin(), read.end()));

  // A snapshot of the buffer. NoteMemoWritten makes comparisons with it unequal until the next
  // write, here the Update, after which they match again.
  data::SnapshotHandle h = lines.SaveBuffer();
  EXPECT_TRUE(lines.EqualBuffer(h));
  lines.NoteMemoWritten();
  EXPECT_FALSE(lines.EqualBuffer(h));  // until the next write
  ASSERT_EQ(lines.Update(), Level::Benign);
  EXPECT_TRUE(lines.EqualBuffer(h));
  lines.RestoreBuffer(h, false);
  lines.Close();
}

}  // namespace
