/*
 * Tests how a block decides to break and what the break leaves behind. The first part calls the
 * rules directly: impact thresholds, the outcome of a roll, the smoke rolls and the turn given to
 * a block. BrickBreakTest then runs the whole path in a physics scene, where a ball hits a wall,
 * the wall rolls once, and it either stays whole and settled or is replaced by a pooled part
 * group. The shares come from the UI record or are set on the component, so a test can force the
 * outcome.
 */
#include "weapons/BrickCheck.h"

#include <gtest/gtest.h>

#include <cmath>

#include "buildings/BlockCatalogue.h"
#include "content/BlockTemplates.h"
#include "content/FragmentGroups.h"
#include "content/SceneObjects.h"
#include "engine/core/Random.h"
#include "engine/render/QualitySettings.h"
#include "WeaponsFixture.h"

namespace rubble {
namespace {

using Outcome = BrickCheck::Outcome;

struct ImpactCase {
  const char* tag;
  float speedShare;  // of minMagnitude
  bool blastSphere;
  bool breaks;
};

class ImpactTable : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(ImpactTable, ThresholdByWhatStruck) {
  const ImpactCase& c = GetParam();
  constexpr float m = 10.0f;
  EXPECT_EQ(BrickCheck::ImpactBreaks(c.tag, c.speedShare * m, m, c.blastSphere), c.breaks)
      << c.tag << " at " << c.speedShare << " m";
}

INSTANTIATE_TEST_SUITE_P(
    BrickCheck, ImpactTable,
    ::testing::Values(ImpactCase{"sphere", 1.0f, false, true}, ImpactCase{"sphere", 0.999f, false, false},
                      ImpactCase{"brick", 0.65f, false, true}, ImpactCase{"brick", 0.64f, false, false},
                      ImpactCase{"rocket", 0.01f, false, true}, ImpactCase{"rocket", 0.009f, false, false},
                      ImpactCase{"c4", 0.0f, true, true}, ImpactCase{"c4", 50.0f, false, false},
                      ImpactCase{"brickPart", 1.7f, false, true}, ImpactCase{"brickPart", 1.69f, false, false},
                      ImpactCase{"base", 1.5f, false, true}, ImpactCase{"base", 1.49f, false, false},
                      ImpactCase{"robot", 100.0f, true, false}, ImpactCase{"Untagged", 100.0f, false, false}),
    [](const ::testing::TestParamInfo<ImpactCase>& info) { return std::to_string(info.index) + "_" + info.param.tag; });

TEST(BrickCheckRoll, DefaultSharesGiveTheDocumentedOutcomes) {
  struct {
    int roll;
    Outcome outcome;
  } rolls[] = {{1, Outcome::WholeWithKnock},  {64, Outcome::WholeWithKnock}, {65, Outcome::WholeSilent},
               {66, Outcome::Variant1},       {84, Outcome::Variant1},       {85, Outcome::WholeSilent},
               {86, Outcome::Variant2},       {94, Outcome::Variant2},       {95, Outcome::WholeSilent},
               {96, Outcome::Variant3},       {100, Outcome::Variant3}};
  // The shares add up to limits at 65, 85 and 95. A roll strictly between two limits picks a
  // variant, while a roll equal to a limit leaves the block whole and silent: 84 gives Variant1,
  // 85 nothing, 86 Variant2.
  for (auto [roll, outcome] : rolls) EXPECT_EQ(BrickCheck::OutcomeOf(roll, 65, 20, 10), outcome) << "roll " << roll;

  int counts[5] = {};
  // Each limit takes one roll from the share below it, so 65, 20 and 10 yield 64, 19 and 9. Three
  // rolls are silent, and Variant3 gets the remaining 5.
  for (int roll = 1; roll <= 100; ++roll) ++counts[int(BrickCheck::OutcomeOf(roll, 65, 20, 10))];
  EXPECT_EQ(counts[int(Outcome::WholeWithKnock)], 64);
  EXPECT_EQ(counts[int(Outcome::WholeSilent)], 3);
  EXPECT_EQ(counts[int(Outcome::Variant1)], 19);
  EXPECT_EQ(counts[int(Outcome::Variant2)], 9);
  EXPECT_EQ(counts[int(Outcome::Variant3)], 5);
}

TEST(BrickCheckRoll, SmokeOnlyWithRollsTwentyThreeToTwentyNine) {
  for (int roll = 1; roll <= 100; ++roll) EXPECT_EQ(BrickCheck::RollReleasesSmoke(roll), roll >= 23 && roll <= 29);
}

struct FlipCase {
  const char* kind;
  int roll;
  Vector3 turn;  // expected turn about the block's own axes
};

// WithParamInterface adds just the parameter, since WeaponsTest already brings the test base class
// that TestWithParam would add a second time.
class FlipTable : public testing::WeaponsTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTable, TurnsAboutOwnAxes) {
  const FlipCase& c = GetParam();
  GameObject& block = world.Create(std::string(c.kind) + "(Clone)");
  // A tilted start tells the block's own axes from the world's: after a yaw of 30 degrees, a half
  // turn about its own x or z ends differently from one about the world's.
  const Quaternion start = Quaternion::Euler(0, 30, 0);
  block.transform().SetRotation(start);
  auto& check = block.AddComponent<BrickCheck>();
  check.brickTag = std::string(c.kind) + "_";
  world.Step(1);
  check.partKey = check.brickTag;
  check.FlipForVariant(c.roll);
  Quaternion expected = start * Quaternion::Euler(c.turn);
  // Compared by angle, because a quaternion and its negative are the same rotation.
  EXPECT_LT(Quaternion::Angle(block.transform().rotation(), expected), 0.01f) << c.kind << " roll " << c.roll;
}

// For walls, roll 1 turns about z, roll 2 about y and roll 3 about x. stairs_block_solo is the
// beginning of stairs_block_solo_floor, yet only the floor turns, so a match on the shorter name
// must not catch the longer one.
INSTANTIATE_TEST_SUITE_P(
    BrickCheck, FlipTable,
    ::testing::Values(FlipCase{"wall_block_x_4", 1, {0, 0, 180}}, FlipCase{"wall_block_x_4", 2, {0, 180, 0}},
                      FlipCase{"wall_block_x_4", 3, {180, 0, 0}}, FlipCase{"beams_block_x_4", 1, {0, 180, 0}},
                      FlipCase{"window_2_block", 2, {0, 180, 0}}, FlipCase{"glass_2_block", 3, {0, 0, 0}},
                      FlipCase{"column_support_block", 3, {0, 0, 0}},
                      FlipCase{"stairs_block_solo", 1, {0, 0, 0}},  // stairs are never turned
                      FlipCase{"stairs_block_solo_floor", 3, {180, 0, 0}}),
    [](const ::testing::TestParamInfo<FlipCase>& info) {
      return std::string(info.param.kind) + "_roll" + std::to_string(info.param.roll);
    });

// One breakable wall on the ground, the pool holding its three part groups and the smoke.
class BrickBreakTest : public testing::WeaponsTest {
 protected:
  const int kWall = Kind("wall_block_x_4");

  void SetUp() override {
    Ground();
    MakeUi();
    std::vector<PoolClass> entries;
    for (int variant = 1; variant <= 3; ++variant)
      entries.push_back({PartGroupKey("wall_block_x_4", variant), &MakePartGroup(world.scene, kWall, variant), 1});
    entries.push_back({"building_parts_with_smoke", &MakeSmokeEffectTemplate(world.scene), 1});
    pool = &MakePool(entries);
  }

  // The name can differ from the wall kind, which lets the smoke test pass the same wall off as
  // glass.
  GameObject& Wall(const std::string& name = "wall_block_x_4(Clone)") {
    GameObject& wall = world.scene.Instantiate(MakeBreakableBlock(world.scene, kWall, false), {0, 1.76f, 0},
                                               Quaternion::Euler(0, 90, 0));
    wall.name = name;
    return wall;
  }

  // A ball tagged "sphere" flying at the wall's face at `speed`.
  GameObject& Ball(float speed) {
    GameObject& ball = world.Create("ball");
    ball.tag = "sphere";
    ball.transform().SetPosition({-3, 1.76f, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetMass(500);
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);  // as the game's ball
    // Without gravity the ball keeps its height and reaches the wall at the speed given.
    body.SetUseGravity(false);
    body.SetVelocity({speed, 0, 0});
    return ball;
  }

  PoolGO* pool = nullptr;
};

TEST_F(BrickBreakTest, FastBallReplacesTheBlockByItsPartGroup) {
  ui->data->PartsLvlZero = 0;  // every roll but 100 breaks into part group 1
  ui->data->PartsLvlOne = 100;
  ui->data->PartsLvlTwo = 0;
  GameObject& wall = Wall();
  // The Ref turns empty when the block is destroyed, while the plain reference would dangle. That
  // is why the position is copied before the hit.
  Ref<GameObject> wallRef = wall;
  world.Step(2);
  const Vector3 where = wall.transform().position();
  // The counter is shared by all blocks of the run, so only its growth is checked.
  const std::int64_t before = BrickCheck::breaksSinceStart();
  Ball(40);
  StepUntil([&] { return !wallRef; }, 60);
  ASSERT_FALSE(wallRef) << "the struck block is destroyed";
  EXPECT_EQ(BrickCheck::breaksSinceStart(), before + 1);
  const GameObject* group = pool->GetQueue("wall_block_x_4_1")->back().get();
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->activeSelf());
  EXPECT_LT(Vector3::Distance(group->transform().position(), where), 0.5f);
  for (int variant : {2, 3}) EXPECT_FALSE(pool->GetQueue(PartGroupKey("wall_block_x_4", variant))->front()->activeSelf());
}

TEST_F(BrickBreakTest, SlowBallLeavesTheBlockUnjudged) {
  GameObject& wall = Wall();
  world.Step(2);
  Ball(3);  // well below minMagnitude 10
  // From x = -3 with radius 0.5, a ball at speed 3 needs at most 0.83 seconds to touch the wall,
  // so one second covers the hit.
  world.Simulate(1);
  auto* check = wall.GetComponent<BrickCheck>();
  EXPECT_FALSE(check->settled);
  // Rolls run from 1 to 100, so 0 means that none was made.
  EXPECT_EQ(check->breakRoll, 0);
}

TEST_F(BrickBreakTest, BlockThatSurvivedItsRollIgnoresLaterHits) {
  ui->data->PartsLvlZero = 100;  // every roll keeps the block whole
  GameObject& wall = Wall();
  world.Step(2);
  Ball(40);
  auto* check = wall.GetComponent<BrickCheck>();
  StepUntil([&] { return check->settled; }, 60);
  ASSERT_TRUE(check->settled);
  const int firstRoll = check->breakRoll;
  check->keepWholePercent = 0;  // a later roll would now break it
  check->partsOnePercent = 100;
  GameObject& rocket = Ball(40);
  // A rocket needs only a hundredth of minMagnitude, so this hit is strong enough and the settled
  // state alone holds it off.
  rocket.tag = "rocket";
  world.Simulate(1);
  EXPECT_EQ(check->breakRoll, firstRoll) << "no second roll";
  EXPECT_TRUE(wall.activeSelf());
  EXPECT_EQ(wall.GetComponent<BrickCheck>(), check);
}

// A seed whose first roll of 1..100 releases smoke when it breaks.
std::uint64_t SmokeSeed() {
  // Tries seeds until the first draw lands in 23 to 29, which 7 of 100 values do. The search
  // leaves the generator one draw further on, so the caller has to seed again with the result.
  for (std::uint64_t seed = 1;; ++seed) {
    Random::InitState(seed);
    if (BrickCheck::RollReleasesSmoke(Random::Range(1, 101))) return seed;
  }
}

TEST_F(BrickBreakTest, SmokeNeedsHighQualityAndNoGlass) {
  struct {
    int quality;
    const char* name;
    bool smoke;
  } cases[] = {{5, "wall_block_x_4(Clone)", true}, {3, "wall_block_x_4(Clone)", false}, {5, "glass_wall(Clone)", false}};
  // The quality level is global. The checks in the loop do not end the test on failure, so the
  // restoring line at the end is reached.
  const int savedQuality = QualitySettings::GetQualityLevel();
  for (auto& c : cases) {
    QualitySettings::SetQualityLevel(c.quality);
    GameObject& wall = Wall(c.name);
    world.Step(1);
    auto* check = wall.GetComponent<BrickCheck>();
    // With shares 0 and 100, a roll of 23 to 29 breaks into part group 1 and would also release
    // smoke. Quality and name are then all that differs between the cases.
    check->keepWholePercent = 0;
    check->partsOnePercent = 100;
    // Seeded right before the break, so that its roll is the first draw.
    Random::InitState(SmokeSeed());
    check->BreakIntoParts();
    EXPECT_TRUE(check->breaking);
    EXPECT_EQ(bool(check->smokeEffect), c.smoke) << "quality " << c.quality << ", " << c.name;
    if (check->smokeEffect) {
      EXPECT_TRUE(check->smokeEffect->activeSelf());
    }
    world.Step(1);
    // Returns the part group and the smoke, which the next case needs again.
    pool->ResetAll();
  }
  QualitySettings::SetQualityLevel(savedQuality);
}

}  // namespace
}  // namespace rubble
