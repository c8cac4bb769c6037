// Records a station reserves for a new number (auto-numbering adds them blank) and never saves because the
// station is killed: the next start removes them, never a reservation a running station still holds, never
// a record that was saved, never one that records depend on. The other station is a real second process,
// ended with SIGKILL, on the same data directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/data_setup.h"
#include "app/leftover_reservations.h"
#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/global_errors.h"
#include "runtime/process/last_error.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_store.h"

namespace {

using dictionary::Table;
using storage_test::ChildProcess;

// Business number -> name, as stored.
using Businesses = std::vector<std::pair<std::int32_t, std::string>>;

class LeftoverReservations : public ::testing::Test {
 protected:
  LeftoverReservations() {
    EXPECT_TRUE(app::prepareStore(data::threadSession()).ok());
    GlobalErrors.Init(errors::threadErrorStatus);
    dictionary::access::DctInit();
  }
  ~LeftoverReservations() override {
    dictionary::access::DctKill();
    GlobalErrors.Kill();
  }

  static Businesses businesses() {
    Businesses found;
    auto& file = *Access::COMERCIO;
    file.Open();
    EXPECT_EQ(file.UseFile(), Level::Benign);
    file.GetFile()->set(0);
    while (file.Next() == Level::Benign) found.emplace_back(COM1::ID.get(), std::string(COM1::RAZONSOCIAL.clipped()));
    file.Close();
    return found;
  }

  static std::int32_t affiliatesOf(std::int32_t business) {
    auto& file = *Access::TITULAR;
    file.Open();
    EXPECT_EQ(file.UseFile(), Level::Benign);
    file.GetFile()->set(0);
    std::int32_t count = 0;
    while (file.Next() == Level::Benign) count += TIT::COMERCIO.get() == business ? 1 : 0;
    file.Close();
    return count;
  }

  // A business saved on this station, as the form saves it.
  static void saved(const char* name) {
    auto& file = *Access::COMERCIO;
    file.Open();
    ASSERT_EQ(file.PrimeRecord(), Level::Benign) << runtime::lastErrorText();
    COM1::RAZONSOCIAL = name;
    ASSERT_EQ(file.Insert(), Level::Benign) << runtime::lastErrorText();
    file.Close();
  }

  // Another station: a process with its own dictionary that does `work` (which sends what it did, one line
  // per record, then "listo") and then waits to be killed.
  static ChildProcess* station(const std::function<std::string(ChildProcess&)>& work) {
    return new ChildProcess([work](ChildProcess& parent) -> std::string {
      dictionary::access::DctInit();  // the error manager is the parent's, copied by fork
      std::string failure = work(parent);
      parent.send(failure.empty() ? "listo" : failure);
      parent.receive();  // until killed
      return failure;
    });
  }

  // What the station reported before "listo"; a failure it reported fails the test.
  static std::vector<std::string> reported(ChildProcess& other) {
    std::vector<std::string> lines;
    for (std::string line = other.receive(); line != "listo"; line = other.receive()) {
      if (line.empty() || line.rfind("fallo:", 0) == 0) {
        ADD_FAILURE() << "the other station: " << line;
        break;
      }
      lines.push_back(line);
    }
    return lines;
  }

  void kill(ChildProcess& other) {
    // On the server a killed station's lock goes when its server process notices the lost connection, a moment
    // after the kill: the next start comes after that.
    const std::string before = stationLocks();
    other.kill();
    EXPECT_EQ(other.wait(), "killed by signal 9");
    for (int i = 0; i < 200 && directory_.postgres() && stationLocks() == before; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // The station locks the server holds (nothing on a data folder, whose station file the kernel unlocks at once).
  std::string stationLocks() const {
    if (!directory_.postgres()) return {};
    return directory_.sql("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 1447121487");
  }

  testing_support::ScratchStore directory_;
};

// Reserves a business as "Agregar" does (the form is then open on it) and reports its number.
std::string reserveBusiness(ChildProcess& parent) {
  auto& file = *Access::COMERCIO;
  file.Open();
  if (file.PrimeRecord() != Level::Benign) return "fallo: no se reservó " + runtime::lastErrorText();
  parent.send(std::to_string(COM1::ID.get()));
  return {};
}

TEST_F(LeftoverReservations, AReservationIsLeftWhileItsStationRunsAndRemovedAtTheNextStartOnceItIsKilled) {
  saved("Almacén primero");
  std::unique_ptr<ChildProcess> other(station(reserveBusiness));
  ASSERT_TRUE(other->started());
  const std::vector<std::string> numbers = reported(*other);
  ASSERT_EQ(numbers, std::vector<std::string>{"2"});
  ASSERT_EQ(businesses(), (Businesses{{1, "Almacén primero"}, {2, ""}}));

  app::removeLeftoverReservations();
  EXPECT_EQ(businesses(), (Businesses{{1, "Almacén primero"}, {2, ""}})) << "the other station is still adding it";

  kill(*other);
  EXPECT_EQ(businesses(), (Businesses{{1, "Almacén primero"}, {2, ""}})) << "nothing is removed by itself";
  app::removeLeftoverReservations();
  EXPECT_EQ(businesses(), (Businesses{{1, "Almacén primero"}})) << runtime::lastErrorText();
}

TEST_F(LeftoverReservations, ARecordSavedOrThatRecordsDependOnIsNeverRemovedAfterItsStationIsKilled) {
  std::unique_ptr<ChildProcess> other(station([](ChildProcess& parent) -> std::string {
    auto& file = *Access::COMERCIO;
    file.Open();
    // Saved: reserved, filled in and written.
    if (file.PrimeRecord() != Level::Benign) return "fallo: reserva";
    COM1::RAZONSOCIAL = "Guardado";
    if (file.Insert() != Level::Benign) return "fallo: guardar " + runtime::lastErrorText();
    // Reserved, still blank, but an affiliate was added under it.
    if (file.PrimeRecord() != Level::Benign) return "fallo: reserva";
    const std::int32_t business = COM1::ID.get();
    auto& affiliates = *Access::TITULAR;
    affiliates.Open();
    if (affiliates.PrimeRecord() != Level::Benign) return "fallo: afiliado";
    TIT::COMERCIO = business;
    TIT::NOMBRE = "Afiliada";
    TIT::TIPDOC = "DNI";
    if (affiliates.Insert() != Level::Benign) return "fallo: afiliado " + runtime::lastErrorText();
    // Reserved and left blank: the only leftover.
    if (file.PrimeRecord() != Level::Benign) return "fallo: reserva";
    parent.send(std::to_string(business));
    return {};
  }));
  ASSERT_TRUE(other->started());
  ASSERT_EQ(reported(*other), std::vector<std::string>{"2"});
  kill(*other);

  app::removeLeftoverReservations();
  EXPECT_EQ(businesses(), (Businesses{{1, "Guardado"}, {2, ""}}));
  EXPECT_EQ(affiliatesOf(2), 1);
}

TEST_F(LeftoverReservations, ANewReservationOfTheTableFirstRemovesTheLeftoverAndTakesItsNumber) {
  std::unique_ptr<ChildProcess> other(station(reserveBusiness));
  ASSERT_TRUE(other->started());
  ASSERT_EQ(reported(*other), std::vector<std::string>{"1"});
  kill(*other);

  saved("Nuevo");
  EXPECT_EQ(businesses(), (Businesses{{1, "Nuevo"}}));
}

// Rounds of a station that reserves businesses, saves some of them and is killed at a moment of its own;
// after each, the start keeps exactly the saved ones. VARNOBC_KILL_ROUNDS and VARNOBC_KILL_SEED (see
// scripts/kill-stations) make it a long loop; the normal run is a short share with a fixed seed.
TEST_F(LeftoverReservations, StationsKilledAtAnyMomentLeaveOnlyTheirSavedBusinessesAfterTheNextStart) {
  const char* rounds = std::getenv("VARNOBC_KILL_ROUNDS");
  const char* seed = std::getenv("VARNOBC_KILL_SEED");
  const int roundCount = rounds != nullptr ? std::atoi(rounds) : 3;
  const unsigned seedValue = seed != nullptr ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20260511u;
  std::mt19937 random(seedValue);
  Businesses expected;
  for (int round = 0; round < roundCount; ++round) {
    const int records = 1 + static_cast<int>(random() % 6);
    const auto savedMask = static_cast<unsigned>(random());
    std::unique_ptr<ChildProcess> other(new ChildProcess([&](ChildProcess& parent) -> std::string {
      dictionary::access::DctInit();  // the error manager is the parent's, copied by fork
      auto& file = *Access::COMERCIO;
      file.Open();
      for (int i = 0; i < records; ++i) {
        if (file.PrimeRecord() != Level::Benign) return "fallo: reserva " + runtime::lastErrorText();
        const bool keep = ((savedMask >> i) & 1u) != 0;
        std::string line = std::to_string(COM1::ID.get());
        if (keep) {
          COM1::RAZONSOCIAL = "Ronda " + std::to_string(round) + " " + line;
          if (file.Insert() != Level::Benign) return "fallo: guardar " + runtime::lastErrorText();
          line += " guardado";
        }
        parent.send(line);
      }
      for (;;) {  // a form left open, until the kill
        parent.send("listo");
        parent.receive();
      }
    }));
    ASSERT_TRUE(other->started());
    // Killed after a number of its records of the round's own, possibly before any.
    const int killAfter = static_cast<int>(random() % static_cast<unsigned>(records + 1));
    for (int i = 0; i < killAfter; ++i) {
      const std::string line = other->receive();
      ASSERT_FALSE(line.empty() || line.rfind("fallo", 0) == 0) << line;
      const auto blank = line.find(' ');
      if (blank != std::string::npos) {
        const std::int32_t number = std::stoi(line.substr(0, blank));
        expected.emplace_back(number, "Ronda " + std::to_string(round) + " " + std::to_string(number));
      }
    }
    kill(*other);
    // A kill after a save was reported may come before the next save is reported, never inside a write.
    app::removeLeftoverReservations();
    Businesses now = businesses();
    for (const auto& [number, name] : now) {
      EXPECT_FALSE(name.empty()) << "round " << round << " (seed " << seedValue << "): blank business " << number;
    }
    for (const auto& business : expected) {
      EXPECT_NE(std::find(now.begin(), now.end(), business), now.end())
          << "round " << round << " (seed " << seedValue << "): lost " << business.second;
    }
    expected = now;
    if (HasFailure()) break;
  }
}

}  // namespace
