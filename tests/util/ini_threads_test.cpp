// One settings manager shared by several threads, as INIMgr is.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ini_fixture.h"

namespace util {
namespace {

struct Item {
  std::string text;
  friend bool operator==(const Item&, const Item&) = default;
};

// Each Update reads, changes and writes the whole file. If two threads ran this at the same time
// unserialised, one could overwrite the other's key. All 200 keys must be present, and no box may
// be shown.
TEST_F(IniTest, TwoThreadsWritingAtOnceLoseNothing) {
  constexpr int kPerThread = 100;
  auto write = [this](std::string_view prefix) {
    for (int i = 0; i < kPerThread; ++i)
      ini.Update("Compartida", std::string(prefix) + std::to_string(i), "v" + std::to_string(i));
  };
  std::thread first(write, "a");
  std::thread second(write, "b");
  first.join();
  second.join();
  for (int i = 0; i < kPerThread; ++i) {
    EXPECT_EQ(ini.TryFetch("Compartida", "a" + std::to_string(i)), "v" + std::to_string(i));
    EXPECT_EQ(ini.TryFetch("Compartida", "b" + std::to_string(i)), "v" + std::to_string(i));
  }
  EXPECT_TRUE(boxes.messages().empty());
}

// The writer alternates between five and three records. A read that mixed a count from one write
// with records from another would be neither list and would be counted in "mixed".
TEST_F(IniTest, AQueueIsReadWholeWhileAnotherThreadRewritesIt) {
  const std::vector<Item> three(3, Item{"tres"});
  const std::vector<Item> five(5, Item{"cinco"});
  ini.UpdateQueue("Listas", "lista", three, &Item::text);
  std::thread writer([&] {
    for (int i = 0; i < 100; ++i) ini.UpdateQueue("Listas", "lista", i % 2 == 0 ? five : three, &Item::text);
  });
  int mixed = 0;
  for (int i = 0; i < 100; ++i) {
    std::vector<Item> read;
    ini.FetchQueue("Listas", "lista", read, &Item::text);
    if (read != three && read != five) ++mixed;
  }
  writer.join();
  EXPECT_EQ(mixed, 0);
}

// Each thread adds 50 sections of its own family, and the shared index must end with all 100.
TEST_F(IniTest, ThreadsAddingSectorsAtOnceEachFindTheirsInTheIndex) {
  auto add = [this](std::string_view family) {
    for (int i = 0; i < 50; ++i) ini.AddSector(INIClass::GetSector(family, "ventana " + std::to_string(i), "Ventana"));
  };
  std::thread first(add, "Listado");
  std::thread second(add, "Comercios");
  first.join();
  second.join();
  EXPECT_EQ(ini.GetSectors("Listado").size(), 50u);
  EXPECT_EQ(ini.GetSectors("Comercios").size(), 50u);
}

}  // namespace
}  // namespace util
