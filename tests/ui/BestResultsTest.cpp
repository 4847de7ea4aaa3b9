// The best result per built-in level, kept in its own file between runs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/MemoryStorage.h"
#include "ui/BestResults.h"

namespace rubble {
namespace {

std::string FileIn(MemoryStorage& storage) { return storage.DataFolder() + "/" + BestResults::kFileName; }

TEST(BestResults, OnlyABetterShareIsKeptAndItHoldsInTheNextRun) {
  MemoryStorage storage;
  {
    BestResults results(&storage);
    EXPECT_EQ(results.Best(3), 0);
    EXPECT_TRUE(results.Record(3, 0.4f));
    EXPECT_FALSE(results.Record(3, 0.25f)) << "a worse round keeps the best";
    EXPECT_TRUE(results.Record(3, 0.62f));
    EXPECT_FALSE(results.Record(0, 0.9f)) << "levels count from 1";
  }
  BestResults again(&storage);
  EXPECT_FLOAT_EQ(again.Best(3), 0.62f);
  EXPECT_EQ(again.Best(4), 0);
}

TEST(BestResults, ADamagedFileReadsAsNoResultsAndIsWrittenWholeAgain) {
  const char* damaged[] = {"", "{\"levels\": ", "[1, 2]", "{\"levels\": 5}", "\xff\xfe"};
  for (const char* text : damaged) {
    MemoryStorage storage;
    storage.CreateFolder(storage.DataFolder());
    ASSERT_TRUE(storage.WriteFileAtomic(FileIn(storage), text).ok);
    LogCapture log;
    BestResults results(&storage);
    EXPECT_EQ(results.Best(1), 0) << text;
    EXPECT_TRUE(log.Contains("cannot be read") || std::string(text).empty()) << text;
    EXPECT_TRUE(results.Record(1, 0.5f));
    EXPECT_FLOAT_EQ(BestResults(&storage).Best(1), 0.5f) << text;
  }
}

TEST(BestResults, StrangeEntriesAreSkippedAndSharesHeldToOne) {
  MemoryStorage storage;
  storage.CreateFolder(storage.DataFolder());
  ASSERT_TRUE(storage
                  .WriteFileAtomic(FileIn(storage),
                                   R"({"levels": {"1": 0.5, "x": 0.9, "-2": 0.7, "3": "high", "4": 7, "5": -1}})")
                  .ok);
  BestResults results(&storage);
  EXPECT_FLOAT_EQ(results.Best(1), 0.5f);
  EXPECT_FLOAT_EQ(results.Best(4), 1.0f);
  EXPECT_EQ(results.Best(3), 0);
  EXPECT_EQ(results.Best(5), 0);
}

}  // namespace
}  // namespace rubble
