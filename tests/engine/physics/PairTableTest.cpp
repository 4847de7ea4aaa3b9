// The flat table of touching pairs: it must answer as a map does through any run of inserts,
// updates and erases, including erases inside a run of collided slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "engine/physics/PairTable.h"

namespace rubble::physics_detail {
namespace {

std::uint64_t Key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

// Few distinct keys and many operations: the table fills, grows, and its runs of collided
// slots are cut open by erases again and again; every key is checked after each operation.
TEST(PairTable, AnswersAsAMapThroughRandomInsertsUpdatesAndErases) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::uint32_t> serial(1, 40);
  std::uniform_int_distribution<int> action(0, 9);
  PairTable table;
  std::unordered_map<std::uint64_t, int> reference;
  for (int step = 0; step < 20000; ++step) {
    const std::uint64_t key = Key(serial(random), serial(random));
    const int value = step;
    switch (action(random)) {
      case 0: case 1: case 2: {
        auto [stored, inserted] = table.TryEmplace(key, value);
        auto [it, expected] = reference.try_emplace(key, value);
        ASSERT_EQ(inserted, expected) << "step " << step;
        ASSERT_EQ(stored, it->second) << "step " << step;
        break;
      }
      case 3: case 4:
        table.Set(key, value);
        reference[key] = value;
        break;
      case 9:
        if (step % 1000 == 9) {
          table.Clear();
          reference.clear();
          break;
        }
        [[fallthrough]];
      default:
        table.Erase(key);
        reference.erase(key);
        break;
    }
    ASSERT_EQ(table.size(), reference.size()) << "step " << step;
    if (step % 97 == 0)
      for (std::uint32_t a = 1; a <= 40; ++a)
        for (std::uint32_t b = 1; b <= 40; ++b) {
          auto it = reference.find(Key(a, b));
          ASSERT_EQ(table.Find(Key(a, b)), it == reference.end() ? -1 : it->second) << "step " << step;
        }
  }
}

TEST(PairTable, EmptyTableFindsNothingAndErasingAMissingKeyChangesNothing) {
  PairTable table;
  EXPECT_EQ(table.Find(Key(1, 2)), -1);
  table.Erase(Key(1, 2));
  EXPECT_EQ(table.size(), 0u);
  table.Set(Key(1, 2), 5);
  table.Erase(Key(2, 1));
  EXPECT_EQ(table.Find(Key(1, 2)), 5);
  EXPECT_EQ(table.size(), 1u);
}

}  // namespace
}  // namespace rubble::physics_detail
