// Slip numbers from the counters of SECUENCIA over a real store: each call issues the next number and keeps
// it, counters that were never seeded issue nothing, two stations never share a number, and a number that
// could not be kept is never handed out.

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary/records.h"
#include "dictionary/tables.h"
#include "procedures/incrementa_secuencia.h"
#include "tests/dictionary_access/access_fixture.h"

namespace {

using dictionary::Table;

class IncrementaSecuenciaTest : public access_test::AccessTest {
 protected:
  IncrementaSecuenciaTest() { Access::SECUENCIA->Open(); }
  ~IncrementaSecuenciaTest() override { Access::SECUENCIA->Close(); }

  static void aCounter(std::string_view name, std::int32_t number) {
    dictionary::access::TableAccess& file = *Access::SECUENCIA;
    ASSERT_EQ(file.PrimeRecord(), Level::Benign) << runtime::lastErrorText();
    SEC::DESCRIPCION = name;
    SEC::NUMERO = number;
    SEC::VISIBLE = "SI";
    ASSERT_EQ(file.Insert(), Level::Benign) << runtime::lastErrorText();
  }

  // The counter as the store holds it now, read by another station; nullopt when there is none.
  static std::optional<std::int32_t> storedCounter(std::string_view name) {
    std::optional<std::int32_t> number;
    onOtherStation([&] {
      Access::SECUENCIA->Open();
      dictionary::record(Table::SECUENCIA).clear();
      SEC::DESCRIPCION = name;
      if (Access::SECUENCIA->TryFetch(dictionary::keys::SECUENCIA[1]) == Level::Benign) number = SEC::NUMERO;
      Access::SECUENCIA->Close();
    });
    return number;
  }

  // Makes every write of the counter fail, as a full disk would.
  void failWrites() { dir.refuseWrites("UPDATE", "SECUENCI", "disco lleno"); }
};

TEST_F(IncrementaSecuenciaTest, EachCallIssuesTheNextNumberAndKeepsItUnlessTheCounterWasNeverSeeded) {
  struct Case {
    const char* stored;
    std::int32_t seed;
    const char* asked;
    std::vector<std::int32_t> issued;  // by consecutive calls
    std::int32_t left;
  };
  const Case cases[] = {
      {"BOLETA", 41, "BOLETA", {42, 43}, 43},
      {"BOLETA", 0, "BOLETA", {0, 0}, 0},
      {"BOLETA", -5, "BOLETA", {0}, -5},
      {"NUMERACION", 7, "NUMERACION DE BOLETAS", {8, 9}, 9},  // only the first 10 characters count
      {"RECIBO", 10, "BOLETA", {0}, 10},                      // no counter of that name: none is created
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.seed) + " <- " + c.asked);
    aCounter(c.stored, c.seed);
    for (std::int32_t expected : c.issued) EXPECT_EQ(procedures::Incrementa_Secuencia(c.asked), expected);
    EXPECT_EQ(storedCounter(c.stored), c.left);
    EXPECT_EQ(storedCounter("BOLETA").has_value(), std::string(c.stored) == "BOLETA");
    EXPECT_EQ(boxes.shownCount(), 0u);
    // The next case starts from an empty table.
    Access::SECUENCIA->Close();
    dir.sql("DELETE FROM \"SECUENCI\"");
    Access::SECUENCIA->Open();
  }
}

TEST_F(IncrementaSecuenciaTest, TwoStationsIssuingAtTheSameTimeNeverGetTheSameNumber) {
  aCounter("BOLETA", 100);
  constexpr int kEach = 40;
  std::vector<std::int32_t> issued[2];
  std::barrier start(2);
  auto station = [&](std::vector<std::int32_t>& numbers) {
    dictionary::access::DctInit();
    Access::SECUENCIA->Open();
    start.arrive_and_wait();
    for (int i = 0; i < kEach; ++i) numbers.push_back(procedures::Incrementa_Secuencia("BOLETA"));
    Access::SECUENCIA->Close();
    dictionary::access::DctKill();
  };
  std::thread a(station, std::ref(issued[0]));
  std::thread b(station, std::ref(issued[1]));
  a.join();
  b.join();

  std::vector<std::int32_t> all = issued[0];
  all.insert(all.end(), issued[1].begin(), issued[1].end());
  std::sort(all.begin(), all.end());
  std::vector<std::int32_t> expected(2 * kEach);
  for (int i = 0; i < 2 * kEach; ++i) expected[i] = 101 + i;
  EXPECT_EQ(all, expected);  // every number once: no duplicate, none lost, no 0
  EXPECT_TRUE(std::is_sorted(issued[0].begin(), issued[0].end()));
  EXPECT_EQ(storedCounter("BOLETA"), 100 + 2 * kEach);
  EXPECT_EQ(boxes.shownCount(), 0u);
}

TEST_F(IncrementaSecuenciaTest, ANumberThatCouldNotBeKeptIsNotIssuedAndTheFailureIsShown) {
  aCounter("BOLETA", 41);
  failWrites();
  EXPECT_EQ(procedures::Incrementa_Secuencia("BOLETA"), 0);
  EXPECT_EQ(storedCounter("BOLETA"), 41);
  ASSERT_EQ(boxes.shownCount(), 1u);
  EXPECT_NE(boxes.messages().at(0).text.find("disco lleno"), std::string::npos) << boxes.messages().at(0).text;

  dir.stopRefusing();
  EXPECT_EQ(procedures::Incrementa_Secuencia("BOLETA"), 42);  // the number that was not kept is issued now
}

TEST_F(IncrementaSecuenciaTest, WhileAnotherStationHoldsTheStoreNoNumberIsIssuedAndTheUserIsTold) {
  aCounter("BOLETA", 41);
  std::barrier held(2), done(2);
  std::thread other([&] {
    const auto session = data::openSession(dir.location());
    ASSERT_EQ(session->begin(1), 0) << runtime::lastErrorText();
    held.arrive_and_wait();
    done.arrive_and_wait();
    session->rollback();
  });
  held.arrive_and_wait();
  EXPECT_EQ(procedures::Incrementa_Secuencia("BOLETA"), 0);
  done.arrive_and_wait();
  other.join();
  ASSERT_EQ(boxes.shownCount(), 1u);
  EXPECT_NE(boxes.messages().at(0).text.find("transacci"), std::string::npos) << boxes.messages().at(0).text;
  EXPECT_EQ(storedCounter("BOLETA"), 41);
  EXPECT_EQ(procedures::Incrementa_Secuencia("BOLETA"), 42);
}

}  // namespace
