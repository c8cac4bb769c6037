// Two stations declaring at once through `varnobc declarar`, one of them killed with SIGKILL at random moments
// and started again on the same month: each runs the program over and over, over the same businesses and months
// (the second pass over them with --reemplazar), so that they meet on the same month and on the slip counter.
// Afterwards: every declaration whose program printed its slip number is stored with that number, no number and
// no month is stored twice, the numbers run without a gap up to the counter, every stored row holds the figures
// of one run of its own month (never a mix of two), what the next start clears leaves every month stored, and
// `varnobc check` finds the store sound.
//
// On a data folder and (the .postgres run) on a database of the tests' PostgreSQL server. VARNOBC_DECLARAR_KILLS
// (10) and VARNOBC_DECLARAR_SEED (2024) set how many kills and the seed of their moments; scripts/kill-declarar
// runs it long on both.

#include <signal.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/leftover_reservations.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "runtime/values/date.h"
#include "tests/app/store_rows.h"
#include "tests/app/varnobc_process.h"
#include "tests/support/command.h"
#include "tests/support/scratch_store.h"
#include "tests/support/stored_record.h"

namespace {

using dictionary::Table;
using Clock = std::chrono::steady_clock;

constexpr int kBusinesses = 3;
constexpr int kMonths = 12;
constexpr int kYear = 2024;

int fromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// A month of a business: (business, month).
using Task = std::pair<std::int32_t, std::int32_t>;

// A stored declaration: its month, its slip number and the figures that tell which run wrote it.
struct Stored {
  Task task;
  std::string slip;
  std::int64_t remun100Cents = 0;
  std::int32_t staff100 = 0;
  std::int64_t remunCsCents = 0;
};

// The figures of run number `run`: each run's own, so that a row tells which run wrote it, and whole.
std::vector<std::string> figuresOf(int run) {
  return {"--rem100", std::to_string(1000 + run), "--per100", std::to_string(run % 9999),
          "--remcs",  std::to_string(2 * run),    "--percs",  "1"};
}

// One station: the program run after run over the tasks, from `first` on, one process at a time.
class Station {
 public:
  Station(std::string location, std::vector<Task> tasks, std::size_t first)
      : location_(std::move(location)), tasks_(std::move(tasks)), next_(first) {}

  bool running() { return process_ && process_->running(); }
  std::size_t done() const { return done_; }
  int kills() const { return kills_; }

  // Starts the program on the current task as run number `run`.
  void start(int run) {
    const Task task = tasks_[next_ % tasks_.size()];
    std::vector<std::string> arguments = {"--data",  location_, "declarar", "--comercio", std::to_string(task.first),
                                          "--mes",   std::to_string(task.second),     "--ano", std::to_string(kYear)};
    for (const std::string& a : figuresOf(run)) arguments.push_back(a);
    if (next_ / tasks_.size() % 2 == 1) arguments.push_back("--reemplazar");
    runs_[run] = task;
    current_ = run;
    started_ = Clock::now();
    process_ = std::make_unique<testing_support::RunningVarnobc>(arguments, std::vector<std::string>{});
  }

  void kill() { process_->signal(SIGKILL); }

  // The ended program's result: a printed slip number noted against its task, a killed run started again on the
  // same task, anything else but "declared already" noted as a failure. The run's duration when it exited.
  std::optional<Clock::duration> collect(std::map<Task, std::string>& printed, std::vector<std::string>& failures) {
    const testing_support::ProcessResult result = process_->wait(5);
    const Clock::duration took = Clock::now() - started_;
    const Task task = runs_.at(current_);
    process_.reset();
    if (result.signal == SIGKILL) {
      ++kills_;
      return std::nullopt;  // the same task again
    }
    ++next_;
    ++done_;
    const std::string prefix = "Boleta Nro: ";
    if (result.status == 0 && result.out.starts_with(prefix) && result.out.back() == '\n') {
      printed[task] = result.out.substr(prefix.size(), result.out.size() - prefix.size() - 1);
    } else if (result.status != 3) {
      failures.push_back("run " + std::to_string(current_) + " (" + std::to_string(task.first) + " " +
                         std::to_string(task.second) + "): status " + std::to_string(result.status) + ", signal " +
                         std::to_string(result.signal) + ", out \"" + result.out + "\", err \"" + result.err + "\"");
    }
    return took;
  }

  const std::map<int, Task>& runs() const { return runs_; }

 private:
  std::string location_;
  std::vector<Task> tasks_;
  std::size_t next_;
  std::size_t done_ = 0;
  int kills_ = 0;
  std::map<int, Task> runs_;  // run number -> its task
  int current_ = 0;
  Clock::time_point started_;
  std::unique_ptr<testing_support::RunningVarnobc> process_;
};

class DeclareKill : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto init = testing_support::runVarnobc({"--data", directory.location(), "init"});
    ASSERT_EQ(init.status, 0) << init.err;
    store_rows::Dictionary dictionary;
    for (int b = 1; b <= kBusinesses; ++b) {
      testing_support::storeRecord(Table::COMERCIO, [b] {
        COM1::RAZONSOCIAL = "Comercio " + std::to_string(b);
        COM1::CUIT = "20123456786";
      });
    }
  }

  std::vector<Stored> stored() const {
    return store_rows::rowsOf<Stored>(Table::CTA_COMERCIO, [] {
      return Stored{{CTA2::COMERCIO.get(), runtime::monthOf(CTA2::FECHA)},
                    std::string(CTA2::BOLETA.clipped()),
                    static_cast<std::int64_t>(CTA2::REMUNART100.get().unitsAt(2)),
                    CTA2::EMPLEAART100.get(),
                    static_cast<std::int64_t>(CTA2::REMUNART101.get().unitsAt(2))};
    });
  }

  static std::int32_t counter() {
    return store_rows::rowsOf<std::int32_t>(Table::SECUENCIA, [] { return SEC::NUMERO.get(); }).at(0);
  }

  testing_support::ScratchStore directory;
};

TEST_F(DeclareKill, AStationKilledAtAnyMomentLosesNothingPrintedAndNumbersNothingTwice) {
  const int kills = fromEnvironment("VARNOBC_DECLARAR_KILLS", 10);
  const unsigned seed = static_cast<unsigned>(fromEnvironment("VARNOBC_DECLARAR_SEED", 2024));
  RecordProperty("seed", static_cast<int>(seed));
  std::mt19937 random(seed);
  const int counterBefore = counter();

  std::vector<Task> tasks;
  for (int m = 1; m <= kMonths; ++m) {
    for (int b = 1; b <= kBusinesses; ++b) tasks.emplace_back(b, m);
  }
  // Both start on the same month and go through them in the same order, so they keep meeting.
  Station steady(directory.location(), tasks, 0);
  Station killed(directory.location(), tasks, 0);

  std::map<Task, std::string> printed;
  std::vector<std::string> failures;
  int run = 0;
  // How long a run takes, as the steady station measures it; the kills fall anywhere within it.
  double meanMillis = 300;
  std::optional<Clock::time_point> killAt;
  const auto deadline = Clock::now() + std::chrono::minutes(30);
  while ((killed.kills() < kills || killed.done() < tasks.size()) && Clock::now() < deadline) {
    if (!steady.running()) {
      if (!steady.runs().empty()) {
        if (const auto took = steady.collect(printed, failures)) {
          meanMillis = 0.8 * meanMillis + 0.2 * std::chrono::duration<double, std::milli>(*took).count();
        }
      }
      steady.start(++run);
    }
    if (!killed.running()) {
      if (!killed.runs().empty()) killed.collect(printed, failures);
      killed.start(++run);
      killAt.reset();
      if (killed.kills() < kills) {
        std::uniform_real_distribution<double> moment(0, 1.3 * meanMillis);
        killAt = Clock::now() + std::chrono::microseconds(static_cast<int>(1000 * moment(random)));
      }
    } else if (killAt && Clock::now() >= *killAt) {
      killed.kill();
      killAt.reset();
    }
    usleep(500);
  }
  while (steady.running() || killed.running()) usleep(1000);
  if (!steady.runs().empty()) steady.collect(printed, failures);
  if (!killed.runs().empty()) killed.collect(printed, failures);
  ASSERT_GE(killed.kills(), kills) << "the runs took longer than the test allows";
  EXPECT_THAT(failures, ::testing::IsEmpty());

  std::cout << "declare-kill: seed " << seed << ", " << killed.kills() << " kills, " << run << " runs, "
            << printed.size() << " months printed, a run about " << static_cast<int>(meanMillis) << " ms\n";

  std::map<int, Task> runs = steady.runs();
  runs.insert(killed.runs().begin(), killed.runs().end());
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<Stored> rows = stored();
    EXPECT_EQ(rows.size(), tasks.size()) << "every month was declared by one station or the other";
    std::map<Task, std::string> byTask;
    std::set<std::string> numbers;
    for (const Stored& row : rows) {
      EXPECT_TRUE(byTask.emplace(row.task, row.slip).second)
          << "month " << row.task.second << " of business " << row.task.first << " stored twice";
      EXPECT_TRUE(numbers.insert(row.slip).second) << "slip number " << row.slip << " stored twice";
      // The row holds the figures of one run of its own month.
      const int writer = static_cast<int>(row.remun100Cents / 100) - 1000;
      const auto found = runs.find(writer);
      ASSERT_NE(found, runs.end()) << "row of " << row.slip << " written by no run";
      EXPECT_EQ(found->second, row.task) << "row of " << row.slip << " holds another month's figures";
      EXPECT_EQ(row.staff100, writer % 9999) << "row of " << row.slip << " mixes two runs";
      EXPECT_EQ(row.remunCsCents, 200LL * writer) << "row of " << row.slip << " mixes two runs";
    }
    for (const auto& [task, number] : printed) {
      const auto found = byTask.find(task);
      ASSERT_NE(found, byTask.end()) << "month " << task.second << " of business " << task.first
                                     << " printed " << number << " and is not stored";
      EXPECT_EQ(std::stoi(found->second), std::stoi(number)) << "month " << task.second << " of " << task.first;
    }
    // A number is taken in the transaction that stores its month: none is spent by a run killed before its end.
    const int last = counter();
    EXPECT_EQ(static_cast<int>(rows.size()), last - counterBefore);
    for (int n = counterBefore + 1; n <= last; ++n) EXPECT_TRUE(numbers.count(std::to_string(n))) << "gap at " << n;
  };
  check("after the runs");
  {
    // What the next start clears after the killed station: never a stored month.
    store_rows::Dictionary dictionary;
    app::removeLeftoverReservations();
  }
  check("after the next start's clearing");

  const auto storeCheck = testing_support::runVarnobc({"--data", directory.location(), "check"});
  EXPECT_EQ(storeCheck.status, 0) << storeCheck.err;
  EXPECT_EQ(storeCheck.out, "ok\n");
}

}  // namespace
