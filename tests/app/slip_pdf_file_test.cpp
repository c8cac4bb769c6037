// Where the PDF of varnobc boleta goes, run as the built program on a data directory: the caller's names, never
// the data folder's own files, a missing data folder named, and a previous file replaced only by a complete PDF.

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "runtime/report/run_folders.h"
#include "tests/app/slip_commands_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace slip_test;
using ::testing::HasSubstr;
using ::testing::Not;

// Where the slip's PDF goes: the caller's names, never the data folder's own files, and a previous file is
// replaced only by a complete PDF.
class SlipPdfFile : public SlipCommands {
 protected:
  // The options end with "--pdf " so each test appends the file name straight after it; every run
  // asks for the same slip, and its number is what the tests look for in the PDF text.
  static constexpr const char* kSlip = "boleta --comercio 1 --mes 3 --ano 2012 --pdf ";

  // Reads the file through cat, so comparing the bytes before and after a run shows whether that
  // run touched the file.
  static std::string bytesOf(const fs::path& file) { return runCommand("cat " + quoted(file)).out; }

  // varnobc run from folder (the data folder given by its absolute name), with standard error on the output.
  std::string from(const fs::path& folder, const std::string& arguments) const {
    // The cd makes a relative PDF name resolve against folder, and timeout stops a run that hangs
    // past a minute; 2>&1 puts the refusal messages into out for the substring checks.
    return "cd " + quoted(folder) + " && timeout 60 " + varnobc(arguments) + " 2>&1";
  }
};

TEST_F(SlipPdfFile, ARelativeNameIsTheCallersAndTheDataFolderKeepsItsDatabase) {
  testing_support::ScratchFolder caller;
  // Taken before the run, so any write by the program into the data folder's own radezo.db shows
  // at the last comparison.
  const std::string database = bytesOf(directory.path() / "radezo.db");
  // The PDF has the same name as the database, but the working directory is the caller's scratch
  // folder, so the PDF must land there.
  const auto run = runCommand(from(caller.path(), std::string(kSlip) + "radezo.db"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(textOf(caller.path() / "radezo.db"), HasSubstr("Boleta Nro: 00000042"));
  EXPECT_EQ(bytesOf(directory.path() / "radezo.db"), database);
  EXPECT_EQ(runCommand(varnobc("check")).out, "ok\n");
}

TEST_F(SlipPdfFile, TheDataFolderItsFilesAFolderAndAnEmptyNameAreRefused) {
  // A folder and two files the data folder may hold are created, so that their names reach real
  // entries when they are refused.
  fs::create_directory(directory.path() / "carpeta");
  std::ofstream(directory.path() / "AppError.Log") << "un error anterior\n";
  std::ofstream(directory.path() / "radezo.INI") << "[Carpetas]\n";
  // Names are refused whether written plainly, with a leading "./" or as an absolute path, so the
  // check is on the file the name reaches; the message still quotes the name as it was typed.
  const struct {
    std::string name;
    std::string why;
  } cases[] = {
      {"radezo.db", "es un archivo de la carpeta de datos"},
      {"./radezo.db-wal", "es un archivo de la carpeta de datos"},
      {"radezo.db-shm", "es un archivo de la carpeta de datos"},
      {"radezo.INI", "es un archivo de la carpeta de datos"},
      {"AppError.Log", "es un archivo de la carpeta de datos"},
      {(directory.path() / "radezo.db").string(), "es un archivo de la carpeta de datos"},
      {"carpeta", "es una carpeta"},
      {".", "es una carpeta"},
      {"", "falta el nombre del archivo"},
  };
  const std::string database = bytesOf(directory.path() / "radezo.db");
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.name);
    // Run from the data folder, so relative names, and "." itself, reach into it; the empty name
    // reaches the program as an empty argument.
    const auto run = runCommand(from(directory.path(), std::string(kSlip) + quoted(fs::path(refused.name))));
    // Status 2 marks a refused name, apart from the status 1 of a write that fails.
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_THAT(run.out, HasSubstr("varnobc: no se escribe el PDF en \"" + refused.name + "\": " + refused.why));
  }
  EXPECT_EQ(bytesOf(directory.path() / "radezo.db"), database);
  EXPECT_EQ(bytesOf(directory.path() / "AppError.Log"), "un error anterior\n");
  EXPECT_EQ(bytesOf(directory.path() / "radezo.INI"), "[Carpetas]\n");
  EXPECT_TRUE(fs::is_directory(directory.path() / "carpeta"));
  EXPECT_EQ(runCommand(varnobc("check")).out, "ok\n");
}

TEST_F(SlipPdfFile, AFailedWriteLeavesThePreviousFileAsItWasAndSaysWhy) {
  testing_support::ScratchFolder out;
  const fs::path pdf = out.path() / "boleta.pdf";
  // A previous file with known bytes, so any partial write over it would show.
  std::ofstream(pdf) << "la boleta de ayer";
  // A limit on the size of files stands for a full disk: the write fails half-way (SIGXFSZ ignored, so the
  // system's error reaches the program).
  const auto full = runCommand("(trap '' XFSZ; ulimit -f 16; " + varnobc(std::string(kSlip) + quoted(pdf)) + ") 2>&1");
  EXPECT_EQ(full.status, 1) << full.out;
  EXPECT_THAT(full.out, HasSubstr("No se pudo escribir el archivo PDF " + pdf.string() + ": "));
  // The old bytes survive, so the half-written PDF never went into boleta.pdf itself.
  EXPECT_EQ(bytesOf(pdf), "la boleta de ayer");

  const fs::path missing = out.path() / "no-existe" / "boleta.pdf";
  const auto noFolder = runCommand(varnobc(std::string(kSlip) + quoted(missing)) + " 2>&1");
  EXPECT_EQ(noFolder.status, 1) << noFolder.out;
  EXPECT_THAT(noFolder.out,
              HasSubstr("No se pudo escribir el archivo PDF " + missing.string() + ": la carpeta no existe"));

  // Only the folder loses write permission and the file stays writable, so a refusal shows that
  // replacing the file needs a new entry in the folder rather than a write in place.
  fs::permissions(out.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto readOnly = runCommand(varnobc(std::string(kSlip) + quoted(pdf)) + " 2>&1");
  // Restored straight away, so the later runs and the scratch folder's removal can write there.
  fs::permissions(out.path(), fs::perms::owner_all);
  if (geteuid() != 0) {  // root writes anyway; the file is then the new slip
    EXPECT_EQ(readOnly.status, 1) << readOnly.out;
    EXPECT_THAT(readOnly.out, HasSubstr(": acceso denegado"));
    EXPECT_EQ(bytesOf(pdf), "la boleta de ayer");
  }
  // Nothing half-written is left beside it.
  std::vector<std::string> left;
  // Exactly one entry: the failures left no temporary file, and the missing-folder run created no
  // "no-existe" folder.
  for (const auto& entry : fs::directory_iterator(out.path())) left.push_back(entry.path().filename().string());
  EXPECT_THAT(left, ::testing::UnorderedElementsAre("boleta.pdf"));

  // With the folder writable again, a complete PDF does replace the previous file.
  const auto done = runCommand(varnobc(std::string(kSlip) + quoted(pdf)) + " 2>&1");
  ASSERT_EQ(done.status, 0) << done.out;
  EXPECT_THAT(textOf(pdf), HasSubstr("Boleta Nro: 00000042"));
}

TEST_F(SlipPdfFile, ANameThatIsNotUtf8IsWrittenByteForByte) {
  testing_support::ScratchFolder out;
  const std::string name = "boleta-\xf1o\xf1o.pdf";  // Latin-1, as an old disk may have it
  const auto run = runCommand(varnobc(std::string(kSlip) + quoted(out.path() / name)) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(out.path())) written.push_back(entry.path().filename().string());
  // Exactly one entry, with the same bytes as the name given, so the program neither converted the
  // non-UTF-8 name nor lost it.
  EXPECT_THAT(written, ::testing::ElementsAre(name));
  EXPECT_THAT(textOf(out.path() / name), HasSubstr("Boleta Nro: 00000042"));
}

TEST_F(SlipPdfFile, AMissingDataFolderIsNamedAndNotCreated) {
  testing_support::ScratchFolder out;
  const fs::path typo = out.path() / "datoz";
  // The binary is started directly with --data, so the data folder is the missing one and not the
  // fixture's.
  const auto run = runCommand(std::string(VARNOBC_BINARY) + " --data " + quoted(typo) + " " + kSlip +
                              quoted(out.path() / "boleta.pdf") + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("no se puede usar el directorio de datos \"" + typo.string() + "\": no existe"));
  // The missing folder is reported rather than created, and no PDF is written, so the folder is
  // checked before the slip is produced.
  EXPECT_FALSE(fs::exists(typo));
  EXPECT_FALSE(fs::exists(out.path() / "boleta.pdf"));
}

TEST_F(SlipPdfFile, ReportFoldersOfEndedRunsAreRemovedAndThoseOfLiveRunsKept) {
  testing_support::ScratchFolder temporary;
  // ended carries a process number and a second field unlike this run's, and reused carries this
  // test process's own number with a second field that is not its mark. alive carries
  // thisRunMark(), the mark of the still-running test process, and foreign has no number-and-mark
  // part at all.
  const fs::path ended = temporary.path() / "varnobc-reporte-999999999-12345-aBcDeF";
  const fs::path reused = temporary.path() / ("varnobc-reporte-" + std::to_string(getpid()) + "-1-aBcDeF");
  const fs::path alive = temporary.path() / ("varnobc-reporte-" + runtime::report::thisRunMark() + "-aBcDeF");
  const fs::path foreign = temporary.path() / "varnobc-reporte-Xy12Zw";
  for (const fs::path& folder : {ended, reused, alive, foreign}) {
    fs::create_directory(folder);
    // Each folder gets a page file, so a removal must take a non-empty folder and keeping a folder
    // must keep its contents.
    std::ofstream(folder / "pagina-000001.vrpg") << "página";
  }
  // TMPDIR points the program at the scratch folder, where it looks for these report folders.
  const auto run = runCommand("TMPDIR=" + quoted(temporary.path()) + " " +
                              varnobc(std::string(kSlip) + quoted(temporary.path() / "b.pdf")) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_FALSE(fs::exists(reused)) << "the same number, another start: that run ended";
  EXPECT_TRUE(fs::exists(alive / "pagina-000001.vrpg"));
  EXPECT_TRUE(fs::exists(foreign / "pagina-000001.vrpg"));
}

}  // namespace
