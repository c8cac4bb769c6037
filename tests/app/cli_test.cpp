// Runs the varnobc executable as a user or a script would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Carries what one run gave back: status stays -1 until run fills it from pclose, out is standard
// output, err is standard error.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Passes args through the shell unquoted, so a case can add its own redirections such as
// ">/dev/full" or "</". Standard output is read from the pipe, standard error goes to a file that
// is read once the process has ended.
Outcome run(const std::string& args) {
  // The file name carries this process's id, so test processes running side by side do not share
  // it. Calls within one process run one after another and reuse the same name.
  const auto errFile = std::filesystem::temp_directory_path() / ("varnobc_cli_err_" + std::to_string(getpid()));
  const std::string command = std::string(VARNOBC_BINARY) + " " + args + " 2>" + errFile.string();
  Outcome r;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
  // pclose returns the shell's wait status, and WEXITSTATUS takes the exit code from it; for
  // example, a program that exits with 2 gives 2.
  r.status = WEXITSTATUS(pclose(pipe));
  std::ifstream err(errFile);
  std::stringstream ss;
  ss << err.rdbuf();
  r.err = ss.str();
  // Removed after each call, so a later call never reads a stale error text.
  std::filesystem::remove(errFile);
  return r;
}

}  // namespace

TEST(CommandLine, DictionaryListsEveryTableThenEveryFieldThenEveryKeyThenEveryRelation) {
  const Outcome r = run("dictionary");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  int tables = 0;
  int fields = 0;
  int keys = 0;
  std::vector<std::string> relations;
  bool sawComercio = false;
  bool sawComercioId = false;
  bool sawAccentedField = false;
  while (std::getline(lines, line)) {
    // rfind with position 0 only checks whether the line starts with "table\t", without searching
    // the rest of the line.
    if (line.rfind("table\t", 0) == 0) {
      ++tables;
      // Counts of the next kind are checked while still zero, which proves the section order:
      // tables, then fields, then keys, then relations.
      EXPECT_EQ(fields, 0) << "table lines come first";
    } else if (line.rfind("field\t", 0) == 0) {
      ++fields;
      EXPECT_EQ(keys, 0) << "key lines come last";
    } else if (line.rfind("key\t", 0) == 0) {
      ++keys;
      EXPECT_TRUE(relations.empty()) << "relation lines come last";
    } else if (line.rfind("relation\t", 0) == 0) {
      relations.push_back(line);
    } else {
      ADD_FAILURE() << "unexpected line: " << line;
    }
    // |= keeps each flag true once its exact line has been seen anywhere in the output.
    sawComercio |= line == "table\tCOMERCIO\tCOM1\tComercio\tComercio\t466\tCOM1:Observaciones";
    sawComercioId |= line == "field\tCOMERCIO\t1\tCOM1:ID\tLONG\t0\t4";
    sawAccentedField |= line == "field\tOPER_LBANCO\t3\tOPE:DESCRIPCIÓN\tSTRING(15)\t6\t15";
  }
  EXPECT_EQ(tables, 37);  // the 33 the sister programs share, then the collection's 3 and the audit trail
  EXPECT_EQ(keys, 144);
  // ASSERT rather than EXPECT, because the lines below index into relations up to position 39.
  ASSERT_EQ(relations.size(), 41u);
  EXPECT_EQ(relations.front(),
            "relation\tPROVEEDORES\tORDENPAGO\tPRO:RAZONSOCIAL=ORD:PROVEEDOR\tORD:Por_proveedor\tcascade\trestrict");
  // Relations are compared by their position in the listing, so any reordering of the output
  // breaks these checks.
  EXPECT_EQ(relations[16], "relation\tPROVINCIA\tTITULAR\tPR1:ID=TIT:PROVINCIA\tTIT:Por_Provincia\t4\trestrict")
      << "an update code outside the rules shows as its number";
  EXPECT_EQ(relations[23], "relation\tTIPOBAJAS\tCOMERCIO\tTIP1:ID=COM1:MOTIVOBAJA\tCOM1:Por_MotivoBaja\tnone\tnone");
  EXPECT_EQ(relations[31],
            "relation\tTIPO_CONTRIBUYENTE\tPROVEEDORES\tTIP:ID=PRO:TIPOCONTRIBUYENTE\tPRO:Por_TipoContrib\trestrict\t"
            "restrict");
  EXPECT_EQ(relations[39],
            "relation\tCUENTAS\tBANCOS\tCUE:CUENTA=BAN:INMPUTACION\tBAN:Por_inmputacion\tcascade\trestrict");
  EXPECT_EQ(relations.back(),
            "relation\tCTA_COMERCIO\tBOLETA_INTERES\tCTA2:ID=BOI:DECLARACION\tBOI:Por_Declaracion\tcascade\tcascade");
  EXPECT_TRUE(sawComercio);
  EXPECT_TRUE(sawComercioId);
  EXPECT_TRUE(sawAccentedField) << "names are printed in UTF-8";
  EXPECT_NE(r.out.find("field\tCTA_COMERCIO\t16\tCTA2:BOLETA\tSTRING(13)\t121\t13\n"), std::string::npos);
  EXPECT_NE(r.out.find("field\tCOMERCIO\t31\tCOM1:REMUNART100\tDECIMAL(13,2)\t353\t7\n"), std::string::npos);
  EXPECT_NE(r.out.find("field\tNROCAJA\t8\tNRO:IMPORTE_CIE\tDECIMAL(7,2)\t28\t4\n"), std::string::npos);
  EXPECT_NE(r.out.find("field\tMOVIAS\t13\tID:ORDEN\tBYTE\t127\t1\n"), std::string::npos);
  EXPECT_NE(r.out.find("table\tTASA_INTERES\tTAS\tTasa_Interes\tTASAINTE\t12\t\n"), std::string::npos);
  EXPECT_NE(r.out.find("field\tTASA_INTERES\t3\tTAS:TASAMENSUAL\tDECIMAL(7,2)\t8\t4\n"), std::string::npos);
  EXPECT_NE(r.out.find("field\tBOLETA_INTERES\t3\tBOI:BOLETA\tSTRING(13)\t8\t13\n"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionSucceed) {
  const Outcome help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("dictionary"), std::string::npos);
  const Outcome version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("varnobc ", 0), 0u) << version.out;
}

TEST(CommandLine, AnUnknownCommandPrintsTheUsageOnStderrAndExitsWithTwo) {
  const Outcome r = run("listar-todo");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("listar-todo"), std::string::npos);
  EXPECT_NE(r.err.find("Usage"), std::string::npos);
}

TEST(CommandLine, AnUnknownArgumentOfASubCommandIsNamed) {
  const Outcome r = run("dictionary --todo");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("desconocido: --todo"), std::string::npos) << r.err;
}

TEST(CommandLine, DataDirectoryIsCreatedAndUsedBeforeOrAfterTheSubCommand) {
  const auto dir = std::filesystem::temp_directory_path() / ("varnobc_cli_data_" + std::to_string(getpid()));
  // The same folder is tried with --data before and after init, and is emptied first each time so
  // that the second run cannot pass on the first run's database.
  for (const std::string& args : {"--data " + dir.string() + " init", "init --data " + dir.string()}) {
    SCOPED_TRACE(args);
    std::filesystem::remove_all(dir);
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "radezo.db"));
  }
  // Removed once more so the pid-named folder is not left in the temporary directory.
  std::filesystem::remove_all(dir);
}

// Exercises both directions of failure: standard output that cannot be written, and standard input
// that cannot be read.
TEST(CommandLine, OutputThatCannotBeWrittenAndInputThatCannotBeReadFailTheCommand) {
  const struct {
    std::string args;
    std::string said;
  } cases[] = {
      {"dictionary >/dev/full", "no se pudo escribir la salida estándar"},
      {"--help >/dev/full", "no se pudo escribir la salida estándar"},
      {"amount-words 12.50 >/dev/full", "no se pudo escribir la salida estándar"},
      {"check-digit </", "no se pudo leer la entrada estándar"},  // a folder as standard input
  };
  // Each failing case only needs a non-zero status and its message somewhere in standard error, so
  // other text around the message does not matter.
  for (const auto& failing : cases) {
    SCOPED_TRACE(failing.args);
    const Outcome r = run(failing.args);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(failing.said), std::string::npos) << r.err;
  }
}
