// Two stations declaring at the same moment: two processes (declaration_station) run the sworn declaration window
// on the same store, each with its own connection, and press "Aceptar" together round after round: on the same
// month of the same business, on two months of one business, on two businesses. Afterwards the store is read
// back: every declaration a station was told was stored is there with its figures, no month twice, no slip number
// twice or skipped; of two stations declaring the same month, one stored it and the other was told the month
// was declared.
//
// On a data folder, and (the .postgres run) on a database of the tests' PostgreSQL server. The rounds are drawn
// from a seed: VARNOBC_DECLARATION_SEED and VARNOBC_DECLARATION_ROUNDS run it otherwise, or longer.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_setup.h"
#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "runtime/files/data_folder.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/stored_record.h"

namespace {

using dictionary::Table;
using runtime::Decimal;

constexpr int kBusinesses = 3;
constexpr int kSecondsForALine = 60;

int fromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// A declaration_station process: its standard input and output are pipes of the test.
class StationProcess {
 public:
  StationProcess(const std::string& store, int station, const std::vector<std::string>& declarations,
                 const std::filesystem::path& directory) {
    std::vector<std::string> arguments = {DECLARATION_STATION, store, std::to_string(station)};
    arguments.insert(arguments.end(), declarations.begin(), declarations.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int down[2];
    int up[2];
    if (pipe(down) != 0 || pipe(up) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(down[0], STDIN_FILENO);
      dup2(up[1], STDOUT_FILENO);
      for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
      if (chdir(directory.c_str()) != 0) _exit(127);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(down[0]);
    close(up[1]);
    in_ = down[1];
    out_ = up[0];
  }

  ~StationProcess() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  StationProcess(const StationProcess&) = delete;
  StationProcess& operator=(const StationProcess&) = delete;

  bool started() const { return pid_ > 0 && in_ >= 0; }

  void go() { [[maybe_unused]] const ssize_t n = write(in_, "\n", 1); }

  // The next line it says; "" when it ended or said nothing for kSecondsForALine.
  std::string line() {
    for (;;) {
      if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
        std::string line = buffered_.substr(0, end);
        buffered_.erase(0, end + 1);
        return line;
      }
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, kSecondsForALine * 1000) <= 0) return "";
      char chunk[512];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffered_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Its exit status, -1 when a signal ended it.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  std::string buffered_;
};

// A declaration as stored, or as a station said it confirmed it: the figures as decimal text, two places.
struct Declared {
  std::string remun100, pers100, deposit100, remunCs, persCs, depositCs;
  friend bool operator==(const Declared&, const Declared&) = default;
};

void PrintTo(const Declared& d, std::ostream* os) {
  *os << d.remun100 << "/" << d.pers100 << "/" << d.deposit100 << " " << d.remunCs << "/" << d.persCs << "/"
      << d.depositCs;
}

struct StoredMonth {
  std::string key;  // business/month/year
  Declared figures;
  std::string slip;
};

class SimultaneousDeclarations : public ::testing::Test {
 protected:
  SimultaneousDeclarations() {
    if (store_.postgres()) {
      data::setStoreLocation(store_.uri());
    } else {
      runtime::setDataFolder(store_.directory());
    }
    GlobalErrors.Init(errors::threadErrorStatus);
  }
  ~SimultaneousDeclarations() override {
    GlobalErrors.Kill();
    data::setStoreLocation("");
  }

  void SetUp() override {
    const app::SetupReport setup = app::prepareStore(data::threadSession(), true);
    ASSERT_TRUE(setup.ok()) << setup.failure();
    dictionary::access::DctInit();
    for (int business = 1; business <= kBusinesses; ++business) {
      testing_support::storeRecord(Table::COMERCIO, [business] {
        COM1::RAZONSOCIAL = "Comercio " + std::to_string(business);
        COM1::CUIT = "20123456786";
        COM1::ACTAS = Decimal::cents(business * 1000);
        COM1::DETACTAS = "Acta " + std::to_string(business);
      });
    }
    counterAtStart_ = counter();
  }

  void TearDown() override { dictionary::access::DctKill(); }

  std::string location() const { return store_.postgres() ? store_.uri() : store_.directory().string(); }

  static std::int32_t counter() {
    dictionary::access::TableAccess& file = *Access::SECUENCIA;
    file.Open();
    EXPECT_EQ(file.UseFile(), Level::Benign);
    file.GetFile()->set(0);
    EXPECT_EQ(file.Next(), Level::Benign);
    const std::int32_t number = SEC::NUMERO;
    EXPECT_EQ(file.Next(), Level::Notify) << "one slip counter";
    file.Close();
    return number;
  }

  static std::vector<StoredMonth> storedMonths() {
    std::vector<StoredMonth> rows;
    dictionary::access::TableAccess& file = *Access::CTA_COMERCIO;
    file.Open();
    EXPECT_EQ(file.UseFile(), Level::Benign);
    file.GetFile()->set(0);
    while (file.Next() == Level::Benign) {
      const runtime::Date month = CTA2::FECHA;
      rows.push_back({std::to_string(CTA2::COMERCIO.get()) + "/" + std::to_string(runtime::monthOf(month)) + "/" +
                          std::to_string(runtime::yearOf(month)),
                      {CTA2::REMUNART100.get().toString(2), std::to_string(CTA2::EMPLEAART100.get()),
                       CTA2::DEPOSIART100.get().toString(2), CTA2::REMUNART101.get().toString(2),
                       std::to_string(CTA2::EMPLEAART101.get()), CTA2::DEPOSIART101.get().toString(2)},
                      std::string(CTA2::BOLETA.clipped())});
    }
    file.Close();
    return rows;
  }

  // Each business's figures as it keeps them for its next declaration.
  static std::map<std::string, Declared> businessFigures() {
    std::map<std::string, Declared> figures;
    dictionary::access::TableAccess& file = *Access::COMERCIO;
    file.Open();
    EXPECT_EQ(file.UseFile(), Level::Benign);
    file.GetFile()->set(0);
    while (file.Next() == Level::Benign) {
      figures[std::to_string(COM1::ID.get())] = {
          COM1::REMUNART100.get().toString(2), std::to_string(COM1::PERSART100.get()),
          COM1::DEPOSART100.get().toString(2), COM1::REMUNCS.get().toString(2),
          std::to_string(COM1::PERSCS.get()),  COM1::DEPOSCS.get().toString(2)};
    }
    file.Close();
    return figures;
  }

  storage_test::TestStore store_;
  std::int32_t counterAtStart_ = 0;
};

// What a station said of one declaration.
struct Outcome {
  std::string verdict;  // confirmada, rechazada, falla
  std::string key;
  Declared figures;
  std::string line;
};

Outcome outcomeOf(const std::string& line) {
  Outcome outcome;
  outcome.line = line;
  std::istringstream words(line);
  words >> outcome.verdict >> outcome.key;
  if (outcome.verdict == "confirmada") {
    Declared& f = outcome.figures;
    words >> f.remun100 >> f.pers100 >> f.deposit100 >> f.remunCs >> f.persCs >> f.depositCs;
  }
  return outcome;
}

// The rounds: in each, both stations declare the same month of a business, or two months of one business, or
// two businesses; each month is declared in one round only.
struct Rounds {
  std::vector<std::string> first, second;
  std::vector<bool> sameMonth;
};

Rounds drawRounds(unsigned seed, int count) {
  std::mt19937 random(seed);
  std::vector<int> monthsUsed(kBusinesses + 1, 0);
  const auto fresh = [&monthsUsed](int business) {
    const int n = monthsUsed[business]++;
    return std::to_string(business) + "/" + std::to_string(n % 12 + 1) + "/" + std::to_string(2015 + n / 12);
  };
  Rounds rounds;
  for (int i = 0; i < count; ++i) {
    const int business = static_cast<int>(random() % kBusinesses) + 1;
    switch (random() % 3) {
      case 0: {
        const std::string month = fresh(business);
        rounds.first.push_back(month);
        rounds.second.push_back(month);
        rounds.sameMonth.push_back(true);
        break;
      }
      case 1:
        rounds.first.push_back(fresh(business));
        rounds.second.push_back(fresh(business));
        rounds.sameMonth.push_back(false);
        break;
      default:
        rounds.first.push_back(fresh(business));
        rounds.second.push_back(fresh(business % kBusinesses + 1));
        rounds.sameMonth.push_back(false);
        break;
    }
  }
  return rounds;
}

TEST_F(SimultaneousDeclarations, EveryConfirmedMonthIsStoredOnceWithItsFiguresAndItsOwnSlipNumber) {
  const unsigned seed = static_cast<unsigned>(fromEnvironment("VARNOBC_DECLARATION_SEED", 20240611));
  const int count = fromEnvironment("VARNOBC_DECLARATION_ROUNDS", 40);
  SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(count) + " rounds");
  const Rounds rounds = drawRounds(seed, count);

  testing_support::ScratchFolder first;
  testing_support::ScratchFolder second;
  StationProcess one(location(), 1, rounds.first, first.path());
  StationProcess two(location(), 2, rounds.second, second.path());
  ASSERT_TRUE(one.started() && two.started());

  std::vector<Outcome> confirmed;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("round " + std::to_string(i) + ": " + rounds.first[i] + " and " + rounds.second[i]);
    // Both wait with their entries typed; then both press "Aceptar" at once.
    ASSERT_EQ(one.line(), "lista " + rounds.first[i]);
    ASSERT_EQ(two.line(), "lista " + rounds.second[i]);
    one.go();
    two.go();
    const Outcome a = outcomeOf(one.line());
    const Outcome b = outcomeOf(two.line());
    ASSERT_EQ(a.key, rounds.first[i]) << a.line;
    ASSERT_EQ(b.key, rounds.second[i]) << b.line;
    if (rounds.sameMonth[i]) {
      EXPECT_THAT((std::vector<std::string>{a.verdict, b.verdict}),
                  ::testing::UnorderedElementsAre("confirmada", "rechazada"))
          << a.line << "\n"
          << b.line;
    } else {
      EXPECT_EQ(a.verdict, "confirmada") << a.line;
      EXPECT_EQ(b.verdict, "confirmada") << b.line;
    }
    for (const Outcome& o : {a, b}) {
      if (o.verdict == "confirmada") confirmed.push_back(o);
    }
  }
  EXPECT_EQ(one.line(), "fin");
  EXPECT_EQ(two.line(), "fin");
  EXPECT_EQ(one.wait(), 0);
  EXPECT_EQ(two.wait(), 0);

  const std::vector<StoredMonth> stored = storedMonths();
  std::map<std::string, StoredMonth> byMonth;
  std::set<std::string> slips;
  for (const StoredMonth& row : stored) {
    EXPECT_TRUE(byMonth.emplace(row.key, row).second) << "the month " << row.key << " twice";
    EXPECT_TRUE(slips.insert(row.slip).second) << "the slip number " << row.slip << " twice";
  }
  // Every number the counter gave went to one stored month: none skipped, none twice.
  const std::int32_t counterAtEnd = counter();
  EXPECT_EQ(counterAtEnd - counterAtStart_, static_cast<std::int32_t>(stored.size()));
  std::set<std::string> numbers;
  for (std::int32_t n = counterAtStart_ + 1; n <= counterAtEnd; ++n) numbers.insert(std::to_string(n));
  EXPECT_EQ(slips, numbers);

  EXPECT_EQ(stored.size(), confirmed.size()) << "a month stored that no station was told of, or one lost";
  std::map<std::string, std::vector<Declared>> declaredOf;
  for (const Outcome& o : confirmed) {
    const auto found = byMonth.find(o.key);
    if (found == byMonth.end()) {
      ADD_FAILURE() << "confirmed but not stored: " << o.line;
      continue;
    }
    EXPECT_EQ(found->second.figures, o.figures) << o.line;
    declaredOf[o.key.substr(0, o.key.find('/'))].push_back(o.figures);
  }
  // The figures each business keeps are those of one of its declarations, whole.
  for (const auto& [business, figures] : businessFigures()) {
    if (declaredOf.contains(business)) {
      EXPECT_THAT(declaredOf[business], ::testing::Contains(figures)) << "business " << business;
    }
  }
}

}  // namespace
