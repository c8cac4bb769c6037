// The command line under random use: the built varnobc run with argument lists drawn from its real commands and
// options mixed with malformed values (empty, huge, negative, impossible dates, folders, the data folder's own
// files, bytes that are not UTF-8, missing values, unknown options), standard input empty or random bytes,
// standard output a file or /dev/full, each run in a data folder of its own (a store with a declaration, or
// none). Every run must end by itself within its time, say why when it fails, fail when its output could not
// be written, and leave radezo.db sound and as it was, unless it is a command that stores (declarar, importar) and
// says it stored something.
//
// VARNOBC_FUZZ_ROUNDS and VARNOBC_FUZZ_SEED change the number of runs and the seed (scripts/fuzz-cli runs it
// long); a failure names the seed, the round and the command line to run again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "runtime/files/data_folder.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "tests/app/varnobc_process.h"
#include "tests/support/command.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stored_record.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::ProcessSetUp;
using testing_support::RunningVarnobc;
using testing_support::ScratchFolder;

constexpr int kTimeoutSeconds = 20;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A data folder with a store that holds one declaration (business 1, March 2012) and its deposit account,
// so that "boleta" and "boletas" can get as far as writing their PDFs.
void makeStoreWithADeclaration(const fs::path& folder) {
  const auto init = testing_support::runCommand(std::string(VARNOBC_BINARY) + " --data " +
                                                testing_support::quoted(folder) + " init 2>&1");
  ASSERT_EQ(init.status, 0) << init.out;
  runtime::setDataFolder(folder);
  GlobalErrors.Init(errors::threadErrorStatus);
  dictionary::access::DctInit();
  using dictionary::Table;
  testing_support::storeRecord(Table::BANCODEP, [] {
    BAN1::NOMBRE = "Banco";
    BAN1::CODIGO = "00123";
  });
  testing_support::storeRecord(Table::COMERCIO, [] {
    COM1::RAZONSOCIAL = "Comercio";
    COM1::CUIT = "20123456786";
  });
  testing_support::storeRecord(Table::CTA_COMERCIO, [] {
    CTA2::COMERCIO = 1;
    CTA2::FECHA = runtime::makeDate(1, 3, 2012);
    CTA2::REMUNART100 = runtime::Decimal::cents(123450);
    CTA2::EMPLEAART100 = 7;
    CTA2::BOLETA = "42";
  });
  dictionary::access::DctKill();
  GlobalErrors.Kill();
  // Everything in radezo.db itself, so that a copy without the log is the whole store.
  const auto moved = testing_support::runCommand("sqlite3 " + testing_support::quoted(folder / "radezo.db") +
                                                 " 'PRAGMA wal_checkpoint(TRUNCATE);' 2>&1");
  ASSERT_EQ(moved.out, "0|0|0\n");
}

// One run's place: its working directory ("trabajo") and its data folder ("datos"), a copy of the store with
// a declaration or missing. The same names serve a run again from the same start.
struct RunFolder {
  void prepare(const fs::path& store, bool initialised) const {
    for (const fs::path& left : fs::directory_iterator(scratch.path())) fs::remove_all(left);
    fs::create_directory(work());
    std::ofstream(csv(), std::ios::binary) << kCsv;
    if (!initialised) return;
    fs::create_directory(data());
    for (const fs::path& file : fs::directory_iterator(store)) {
      const std::string name = file.filename().string();
      if (name != "radezo.db-wal" && name != "radezo.db-shm") fs::copy(file, data() / name);
    }
  }
  fs::path work() const { return scratch.path() / "trabajo"; }
  fs::path data() const { return scratch.path() / "datos"; }
  // A CSV file of businesses in the working directory, one line good and one refused, for importar.
  fs::path csv() const { return work() / "comercios.csv"; }
  static constexpr const char* kCsv =
      "ID;RAZONSOCIAL;CUIT;PROVINCIA\r\n2;Otro comercio;20-12345678-6;6\r\n"
      "3;Sin CUIT v\xC3\xA1lido;20-12345678-9;6\r\n";
  ScratchFolder scratch;
};

// The draw of one run: its arguments, what it reads and where its output goes.
struct DrawnRun {
  std::vector<std::string> arguments;
  bool initialised = false;
  bool randomInput = false;
  bool fullOutput = false;
  std::string input;  // the bytes on standard input when randomInput
};

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : random_(seed) {}

  DrawnRun run(const RunFolder& place) {
    DrawnRun run;
    run.initialised = chance(4, 5);
    run.randomInput = chance(1, 3);
    run.fullOutput = chance(1, 4);
    for (int i = pick(200); i > 0; --i) run.input += static_cast<char>(pick(256));
    const std::string command = oneOf(kCommands);
    if (chance(1, 2)) addData(run.arguments, place);
    run.arguments.push_back(command);
    if (complete().contains(command) && chance(2, 3)) addCompleteOptions(run.arguments, command, place);
    for (int i = pick(5); i > 0; --i) addNoise(run.arguments, place);
    if (chance(1, 2)) addData(run.arguments, place);
    return run;
  }

 private:
  static inline const std::vector<std::string> kCommands = {
      "dictionary", "init",     "check",    "check-cuit", "check-digit", "amount-words", "boleta",
      "boletas",    "boleta",   "boletas",  "--help",     "--version",   "ayuda",        "respaldo",
      "restaurar",  "exportar", "importar", "declarar",   "declarar"};
  static inline const std::vector<std::string> kOptions = {
      "--data",   "--comercio",  "--mes",     "--ano",        "--pdf",     "--desde",      "--hasta",
      "-h",       "--help",      "--version", "--otra",       "-x",        "--",           "-",
      "--csv",    "--separador", "--decimal", "--actualizar", "--parcial", "--reemplazar", "--rem100",
      "--per100", "--remcs",     "--percs",   "--dep100",     "--depcs",   "--hacia"};

  // Each command's options as a user would type them in full.
  static std::map<std::string, std::vector<std::string>> complete() {
    return {{"boleta", {"--comercio", "1", "--mes", "3", "--ano", "2012", "--pdf", "boleta.pdf"}},
            {"boletas", {"--desde", "01/01/2012", "--hasta", "31/12/2012", "--pdf", "listado.pdf"}},
            {"exportar", {"COMERCIO", "--csv", "salida.csv", "--separador", ",", "--decimal", "."}},
            {"importar", {"COMERCIO", "--csv", "comercios.csv", "--parcial", "--actualizar"}},
            {"declarar",
             {"--comercio", "1", "--mes", "3", "--ano", "2012", "--rem100", "1.234,56", "--per100", "3", "--remcs",
              "1234.56", "--percs", "3", "--reemplazar", "--pdf", "boleta.pdf"}}};
  }

  std::vector<std::string> values() const {
    return {"",
            "0",
            "1",
            "3",
            "12",
            "13",
            "-1",
            "2012",
            "1800",
            "10000",
            std::string(300, '9'),
            "2147483648",
            "-9223372036854775809",
            "1e3",
            "3.5",
            "1,5",
            "0x10",
            "01/03/2012",
            "31/12/2012",
            "31/02/2020",
            "29/02/2023",
            "00/00/0000",
            "1/1/1",
            "99/99/9999",
            "32/01/2012",
            "01-03-2012",
            "abc",
            "\xff\xfe\xe1",
            "caf\xe9",
            std::string(5000, 'x'),
            " ",
            "\t",
            "%s%n%x",
            "20123456786",
            "20123456780",
            "123456789012345",
            "1234.56",
            "99999999999.99",
            "-0.01",
            "0.001",
            "1.",
            ".5",
            "COMERCIO",
            "cta_comercio",
            "TITULARES",
            "NOEXISTE",
            ";",
            "\"",
            ","};
  }

  std::vector<std::string> paths(const RunFolder& place) const {
    const fs::path data = place.data();
    return {data.string(),
            (data / "radezo.db").string(),
            (data / "radezo.db-wal").string(),
            (data / "radezo.db-shm").string(),
            (data / "radezo.INI").string(),
            (data / "AppError.Log").string(),
            (data / "radezo.estaciones").string(),
            "../datos/radezo.db",
            "../datos/./radezo.INI",
            place.work().string(),
            ".",
            "",
            "salida.pdf",
            "../datos/boleta.pdf",
            (place.scratch.path() / "no-existe" / "b.pdf").string(),
            "/dev/full",
            "/dev/null",
            "/",
            "/proc/self/mem",
            "b\xff.pdf",
            place.csv().string(),
            "comercios.csv"};
  }

  void addData(std::vector<std::string>& arguments, const RunFolder& place) {
    arguments.push_back("--data");
    if (chance(4, 5))
      arguments.push_back(place.data().string());
    else
      arguments.push_back(oneOf(paths(place)));
  }

  void addCompleteOptions(std::vector<std::string>& arguments, const std::string& command, const RunFolder& place) {
    std::vector<std::string> options = complete().at(command);
    const std::size_t at = pick(static_cast<int>(options.size()));
    switch (pick(4)) {
      case 0: break;  // as a user would type it
      case 1: options.erase(options.begin() + static_cast<long>(at)); break;
      case 2:
        options[std::min(at | 1, options.size() - 1)] = chance(1, 2) ? oneOf(values()) : oneOf(paths(place));
        break;
      default: options.back() = oneOf(paths(place)); break;
    }
    arguments.insert(arguments.end(), options.begin(), options.end());
  }

  void addNoise(std::vector<std::string>& arguments, const RunFolder& place) {
    switch (pick(5)) {
      case 0: arguments.push_back(oneOf(kOptions)); break;  // perhaps without its value
      case 1: arguments.push_back(oneOf(values())); break;
      case 2: arguments.push_back(oneOf(paths(place))); break;
      case 3: arguments.push_back(oneOf(kOptions) + "=" + oneOf(values())); break;
      default:
        arguments.push_back(oneOf(kOptions));
        arguments.push_back(chance(1, 2) ? oneOf(values()) : oneOf(paths(place)));
        break;
    }
  }

  int pick(int below) { return static_cast<int>(random_() % static_cast<std::uint64_t>(below)); }
  bool chance(int in, int of) { return pick(of) < in; }
  std::string oneOf(const std::vector<std::string>& list) {
    return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
  }

  std::mt19937_64 random_;
};

// The command line as a shell takes it, each argument quoted, bytes that are not printable as $'\xNN'.
std::string shellLine(const DrawnRun& run, const RunFolder& place) {
  std::string line = "cd '" + place.work().string() + "' && varnobc";
  for (const std::string& argument : run.arguments) {
    line += " $'";
    for (const unsigned char c : argument) {
      static const char* hex = "0123456789abcdef";
      if (c < 0x20 || c >= 0x7f || c == '\'' || c == '\\')
        line += std::string("\\x") + hex[c >> 4] + hex[c & 15];
      else
        line += static_cast<char>(c);
    }
    line += "'";
  }
  line += run.randomInput ? " < (bytes drawn)" : " < /dev/null";
  line += run.fullOutput ? " > /dev/full" : " > salida";
  return line;
}

ProcessResult execute(const DrawnRun& run, const RunFolder& place, const fs::path& output) {
  ProcessSetUp setUp;
  setUp.environment = {"QT_QPA_PLATFORM=offscreen"};
  setUp.directory = place.work().string();
  if (run.randomInput) {
    setUp.input = (place.scratch.path() / "entrada").string();
    std::ofstream(setUp.input, std::ios::binary) << run.input;
  }
  setUp.output = run.fullOutput ? std::string("/dev/full") : output.string();
  RunningVarnobc process(run.arguments, setUp);
  ProcessResult result = process.wait(kTimeoutSeconds);
  if (!run.fullOutput) result.out = contentsOf(output);
  return result;
}

// Whether the run may have changed the store: a command that stores, which said it stored something (or could not
// say anything, its standard output being full).
bool saysItStored(const DrawnRun& run, const ProcessResult& result) {
  const auto named = [&run](const std::string& command) {
    return std::find(run.arguments.begin(), run.arguments.end(), command) != run.arguments.end();
  };
  if (named("declarar")) return result.status == 0 || run.fullOutput;
  if (!named("importar")) return false;
  if (run.fullOutput) return true;
  long added = 0, updated = 0;
  return std::sscanf(result.out.c_str(), "%ld registros agregados, %ld actualizados", &added, &updated) == 2 &&
         added + updated > 0;
}

// What is wrong with one run, empty when nothing is.
std::string faultOf(const DrawnRun& run, const RunFolder& place, const fs::path& store) {
  place.prepare(store, run.initialised);
  const fs::path database = place.data() / "radezo.db";
  const fs::path output = place.scratch.path() / "salida";
  const std::string before = run.initialised ? contentsOf(database) : std::string();
  const ProcessResult result = execute(run, place, output);
  if (result.timedOut) return "still running after " + std::to_string(kTimeoutSeconds) + " s";
  if (result.signal != 0) return "ended by signal " + std::to_string(result.signal) + "\n" + result.err;
  if (result.status != 0 && result.out.empty() && result.err.empty()) {
    return "status " + std::to_string(result.status) + " without a word on standard output or error";
  }
  if (run.initialised) {
    if (contentsOf(database) != before && !saysItStored(run, result)) return "radezo.db changed\n" + result.err;
    const ProcessResult check =
        RunningVarnobc({"--data", place.data().string(), "check"}, ProcessSetUp{}).wait(kTimeoutSeconds);
    if (check.status != 0 || check.out != "ok\n") return "check afterwards: " + check.out + check.err;
  }
  if (run.fullOutput && result.status == 0) {
    // Status 0 is right only for a command that has nothing to write: the same run to a file must write nothing.
    DrawnRun toFile = run;
    toFile.fullOutput = false;
    place.prepare(store, run.initialised);
    if (!execute(toFile, place, output).out.empty()) return "status 0 although its output went to /dev/full";
  }
  return {};
}

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

TEST(CommandLineFuzz, RandomArgumentsEndByThemselvesSayWhyTheyFailAndLeaveTheStoreSound) {
  const std::uint64_t rounds = fromEnvironment("VARNOBC_FUZZ_ROUNDS", 24);
  const std::uint64_t seed = fromEnvironment("VARNOBC_FUZZ_SEED", 20240513);
  const ScratchFolder templateFolder;
  const fs::path store = templateFolder.path() / "datos";
  makeStoreWithADeclaration(store);
  ASSERT_FALSE(HasFatalFailure());
  Draw draw(seed);
  const RunFolder place;
  int faults = 0;
  for (std::uint64_t round = 0; round < rounds && faults < 5; ++round) {
    const DrawnRun run = draw.run(place);
    const std::string fault = faultOf(run, place, store);
    if (fault.empty()) continue;
    ++faults;
    ADD_FAILURE() << "seed " << seed << ", round " << round << (run.initialised ? " (store)" : " (no store)") << ": "
                  << fault << "\n  " << shellLine(run, place);
  }
}

}  // namespace
