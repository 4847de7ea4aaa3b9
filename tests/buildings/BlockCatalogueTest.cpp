#include "buildings/BlockCatalogue.h"

#include <gtest/gtest.h>

#include "buildings/TemplateBlocks.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

TEST(BlockCatalogue, KindsInCatalogueOrder) {
  const char* expected[] = {"base_block",           "beams_block_x_4",    "glass_block_x_4",  "wall_block_x_4_z_2",
                            "wall_block_x_4",       "window_block_x_4",   "column_support_block",
                            "column_block_fixed",   "window_2_block",     "glass_2_block",    "stairs_block_solo",
                            "stairs_block_solo_floor"};
  for (int i = 0; i < kBlockKindCount; ++i) EXPECT_EQ(BlockKindName(i), expected[i]) << i;
  EXPECT_EQ(BlockKindName(-1), "");
  EXPECT_EQ(BlockKindName(12), "");
}

struct KindCase {
  const char* objectName;
  int kind;  // -1: no kind
};

class KindOfTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindOfTest, MatchesFirstContainedKind) {
  std::optional<int> kind = KindOf(GetParam().objectName);
  if (GetParam().kind < 0)
    EXPECT_FALSE(kind.has_value());
  else
    EXPECT_EQ(kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Names, KindOfTest,
                         ::testing::Values(KindCase{"base_block", 0}, KindCase{"wall_block_x_4_z_2(Clone)", 3},
                                           KindCase{"wall_block_x_4_z_2 (7)", 3}, KindCase{"wall_block_x_4 (2)", 4},
                                           KindCase{"stairs_block_solo_floor(Clone)", 11},
                                           KindCase{"stairs_block_solo_floor (1)", 11},
                                           KindCase{"stairs_block_solo(Clone)", 10}, KindCase{"glass_block_x_4", 2},
                                           KindCase{"my_window_2_block_copy", 8}, KindCase{"window_block_x_4", 5},
                                           KindCase{"column_block_fixed", 7}, KindCase{"Wall_Block_X_4", -1},
                                           KindCase{"", -1}, KindCase{"ground", -1}));

struct StoredNameCase {
  const char* objectName;
  const char* stored;
};

class StoredBlockNameTest : public ::testing::TestWithParam<StoredNameCase> {};

TEST_P(StoredBlockNameTest, CutsAtSpaceOrParenthesis) {
  EXPECT_EQ(StoredBlockName(GetParam().objectName), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Names, StoredBlockNameTest,
                         ::testing::Values(StoredNameCase{"window_2_block", "window_2_block"},
                                           StoredNameCase{"wall_block_x_4(Clone)", "wall_block_x_4"},
                                           StoredNameCase{"wall_block_x_4 (3)", "wall_block_x_4"},
                                           StoredNameCase{"wall_block_x_4(Clone)(Clone)", "wall_block_x_4"},
                                           StoredNameCase{" wall_block_x_4", ""}, StoredNameCase{"(Clone)", ""},
                                           StoredNameCase{"", ""}));

struct StepCase {
  const char* kind;
  const char* axis;
  bool positive;
  float step;
};

class SnapStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SnapStepTest, TableValueWithDirection) {
  const StepCase& c = GetParam();
  EXPECT_EQ(SnapStep(c.kind, c.axis, c.positive), c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SnapStepTest,
    ::testing::Values(StepCase{"base_block", "x", true, 2.001f}, StepCase{"base_block", "y", false, -3.5001f},
                      StepCase{"beams_block_x_4", "x", true, 8.004f}, StepCase{"beams_block_x_4", "z", false, -0.401f},
                      StepCase{"wall_block_x_4", "y", true, 3.501f}, StepCase{"wall_block_x_4_z_2", "y", true, 7.001f},
                      StepCase{"column_support_block", "z", true, 1.897f},
                      StepCase{"column_block_fixed", "y", false, -6.601f}, StepCase{"glass_2_block", "x", true, 7.124f},
                      StepCase{"stairs_block_solo", "y", true, 3.628f},
                      StepCase{"stairs_block_solo_floor", "z", true, 7.001f}, StepCase{"glass_block_x_4", "x", true, 0},
                      StepCase{"glass_block_x_4", "y", false, 0}, StepCase{"wall_block_x_4", "w", true, 0},
                      StepCase{"wall_block_x_4", "X", true, 0}, StepCase{"wall_block_x_4(Clone)", "x", true, 0},
                      StepCase{"", "x", true, 0}));

TEST(BlockCatalogue, GlassKindsAndPartKeys) {
  int glass = 0;
  for (const auto& kind : BlockKinds()) glass += IsGlassKind(kind.name);
  EXPECT_EQ(glass, 2);
  EXPECT_TRUE(IsGlassKind("glass_block_x_4"));
  EXPECT_TRUE(IsGlassKind("glass_2_block"));
  EXPECT_FALSE(IsGlassKind("window_block_x_4"));
  EXPECT_EQ(PartKeyPrefix("beams_block_x_4"), "beams_block_x_4_");
  EXPECT_EQ(PartGroupKey("wall_block_x_4_z_2", 1), "wall_block_x_4_z_2_1");
  EXPECT_EQ(PartGroupKey("stairs_block_solo_floor", 3), "stairs_block_solo_floor_3");
}

TEST(TemplateBlocks, LookupsByExactNameAndByKind) {
  testing::TestWorld world;
  std::vector<TemplateBlocks> byName, byKind;
  std::vector<GameObject*> templates;
  for (int i = 0; i < kBlockKindCount; ++i) {
    GameObject& t = world.scene.CreateTemplate(std::string(BlockKindName(i)));
    templates.push_back(&t);
    byName.push_back({std::string(BlockKindName(i)), &t});
    byKind.push_back({"not read", &t});
  }
  EXPECT_EQ(FindTemplateBlock(byName, "wall_block_x_4"), templates[4]);
  EXPECT_EQ(FindTemplateBlock(byName, "wall_block_x_4(Clone)"), nullptr);  // exact names only
  EXPECT_EQ(FindTemplateBlock(byName, "stairs_block_solo_floor"), templates[11]);
  EXPECT_EQ(PlayTemplateFor(byKind, "wall_block_x_4_z_2"), templates[3]);
  EXPECT_EQ(PlayTemplateFor(byKind, "stairs_block_solo"), templates[10]);
  EXPECT_EQ(PlayTemplateFor(byKind, "house"), nullptr);
  byKind.resize(5);
  LogCapture log;
  EXPECT_EQ(PlayTemplateFor(byKind, "stairs_block_solo"), nullptr);  // short list: logged, no crash
  EXPECT_TRUE(log.Contains("too few for kind stairs_block_solo"));
}

}  // namespace
}  // namespace rubble
