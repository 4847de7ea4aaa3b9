// The weapons against real built-in levels, as a player would use them: taps on the screen of
// the 1280 x 720 headless frame, the detonation button, the real scene and physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

#include "PlayFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "weapons/BrickCheck.h"
#include "weapons/CFourController.h"
#include "weapons/ContactObjects.h"
#include "weapons/PoolGO.h"
#include "weapons/RocketController.h"
#include "weapons/SlowTime.h"

namespace rubble {
namespace {

class WeaponsOnLevels : public testing::PlayTest {
 protected:
  WeaponsOnLevels() { Screen::SetSize(1280, 720); }
  // A point of the small house's front wall (level 1; x across, y up, world units) where the
  // play camera sees it now: the home pose is framed for each building.
  static Vector2 OnHouse(Vector2 wall) {
    Vector3 screen = Camera::main()->WorldToScreenPoint({wall.x, wall.y, kHouseFront});
    return {screen.x, screen.y};
  }
  static constexpr float kHouseFront = -3.5f;
  // The middle of the wall, a little below its windows.
  static constexpr Vector2 kHouse{0, 4.1f};
};

TEST_F(WeaponsOnLevels, TapAtTheBuildingLaunchesABallThatBreaksBlocks) {
  PlaySession& play = Play(1, "Sphere");
  // Every impact that passes a block's test breaks it, so the check does not hang on the rolls.
  for (GameObject* block : world.scene.FindGameObjectsWithTag("brick"))
    if (auto* check = block->GetComponent<BrickCheck>()) check->keepWholePercent = 0, check->partsOnePercent = 100;
  Tap(OnHouse({0, 3.3f}));  // the lower wall: struck there the house tears joints as well
  ASSERT_EQ(play.shots().shotsFired, 1);
  EXPECT_EQ(play.shots().projectile->tag, "sphere");
  StepUntil([&] { return play.blocksBroken() >= 1 && play.jointsBroken() > 0; }, 300);
  EXPECT_GE(play.blocksBroken(), 1);
  EXPECT_GT(play.jointsBroken(), 0u);
}

// The skyscraper is placed asleep, so nothing but its joints and the ground it stands on hold
// it up. A ball that lands on the ground beside it must leave it frozen: its first freeze once
// took every block for hanging in the air and woke all 1,008 for seconds.
TEST_F(WeaponsOnLevels, ABallOnTheGroundBesideTheSkyscraperLeavesItFrozen) {
  PlaySession& play = Play(9, "Sphere");
  const Vector3 beside = Camera::main()->WorldToScreenPoint({60, 0, 0});
  Tap({beside.x, beside.y});
  ASSERT_EQ(play.shots().shotsFired, 1);
  PhysicsWorld& physics = *world.scene.GetSystem<PhysicsWorld>();
  int mostAwake = 0;
  for (int frame = 0; frame < 180; ++frame) {
    world.Step(1);
    mostAwake = std::max(mostAwake, physics.stats().awakeBodies);
  }
  EXPECT_EQ(play.jointsBroken(), 0u);
  EXPECT_LT(mostAwake, 50) << "the building stayed frozen; only the ball and what it touched moved";
}

TEST_F(WeaponsOnLevels, SlowMotionLowersAndRestoresTheTimeScale) {
  PlaySession& play = Play(1, "Sphere");
  Tap(OnHouse(kHouse));
  float lowest = 1;
  for (int frame = 0; frame < 900; ++frame) {
    world.Step(1);
    lowest = std::min(lowest, Time::timeScale());
  }
  EXPECT_LT(lowest, 0.3f) << "the ball flew into the slow-motion zone";
  EXPECT_EQ(Time::timeScale(), 1.0f) << "and the episode ended at exactly the zone's timeMax";
  for (const auto& zone : play.game().slowMotionZones) EXPECT_FALSE(zone->GetComponent<SlowTime>()->slowMotionActive);
}

// A screen point whose ray meets a glass pane first and a block that is no glass right behind it.
struct GlassShot {
  Vector2 screen;
  float glassDistance = 0;
  Ref<GameObject> behind;
};

std::optional<GlassShot> FindGlassShot(const ShotController& shots) {
  Camera* camera = Camera::main();
  for (int y = 100; y < 700; y += 6) {
    for (int x = 400; x < 880; x += 6) {
      Ray ray = camera->ScreenPointToRay(Vector2{float(x), float(y)});
      RaycastHit first, second;
      if (!Physics::Raycast(ray, first, 1000, shots.brickLayer)) continue;
      GameObject* pane = BodyObjectOf(*first.collider);
      if (pane->name.find("glass_block") == std::string::npos) continue;
      Vector3 past = first.point + ray.direction * 0.3f;
      if (!Physics::Raycast(past, ray.direction, second, 3, shots.brickLayer)) continue;
      GameObject* next = BodyObjectOf(*second.collider);
      if (!next->CompareTag("brick") || next->name.find("glass") != std::string::npos) continue;
      return GlassShot{{float(x), float(y)}, first.distance, next};
    }
  }
  return std::nullopt;
}

TEST_F(WeaponsOnLevels, RocketPassesAGlassPaneAndBlastsTheNextBlock) {
  PlaySession& play = Play(7, "Rocket");  // the glass tower
  auto shot = FindGlassShot(play.shots());
  ASSERT_TRUE(shot) << "the glass tower shows a pane with a block behind it";
  Tap(shot->screen);
  ASSERT_EQ(play.shots().shotsFired, 1);
  Ref<GameObject> rocket = play.shots().projectile;
  auto* controller = rocket->GetComponent<RocketController>();
  const Vector3 eye = Camera::main()->transform().position();
  StepUntil([&] { return controller->exploding; }, 120);
  ASSERT_TRUE(controller->exploding);
  EXPECT_GT(Vector3::Distance(rocket->transform().position(), eye), shot->glassDistance + 0.1f)
      << "it exploded beyond the pane";
  world.Step(25);
  EXPECT_TRUE(!shot->behind || shot->behind->GetComponent<BrickCheck>()->settled)
      << "the block behind the pane was struck by the blast and judged";
  EXPECT_GE(play.blocksBroken() + int(play.jointsBroken() > 0), 1);
}

TEST_F(WeaponsOnLevels, ThreeStuckChargesGoOffInLaunchOrderAtTheDelays) {
  PlaySession& play = Play(1, "c4");  // C4Delay 0.1 by default
  std::vector<Ref<GameObject>> charges;
  for (Vector2 at : {Vector2{-1.8f, 2.9f}, Vector2{1.8f, 2.9f}, Vector2{0, 5.95f}}) {
    Tap(OnHouse(at));
    ASSERT_TRUE(play.shots().projectile);
    charges.push_back(play.shots().projectile);
    auto* controller = play.shots().projectile->GetComponent<CFourController>();
    StepUntil([&] { return controller->stuck; }, 120);
    world.Step(27);  // past the shot interval
  }
  ASSERT_EQ(play.shots().shotsFired, 3);
  for (auto& charge : charges) ASSERT_TRUE(charge->GetComponent<CFourController>()->stuck) << charge->name;
  ASSERT_TRUE(play.ui().WeaponBoomBtn->activeSelf());

  const double press = Time::timeAsDouble();
  ASSERT_TRUE(play.PressDetonation());
  std::vector<double> wentOff(3, -1);
  for (int frame = 0; frame < 40; ++frame) {
    world.Step(1);
    for (int i = 0; i < 3; ++i)
      if (wentOff[size_t(i)] < 0 && charges[size_t(i)]->GetComponent<CFourController>()->exploding)
        wentOff[size_t(i)] = Time::timeAsDouble() - press;
  }
  const double frame = 1.0 / 60;
  EXPECT_NEAR(wentOff[0], 0, frame + 1e-6) << "the first throw goes off in the next frame";
  EXPECT_NEAR(wentOff[1], 0.1, frame + 1e-6);
  EXPECT_NEAR(wentOff[2], 0.2, frame + 1e-6);
  EXPECT_LT(wentOff[0], wentOff[1]);
  EXPECT_LT(wentOff[1], wentOff[2]);
  world.Simulate(2);
  EXPECT_GE(play.blocksBroken(), 1);
}

// A default throw (the settings record's C4Velocity and C4ExplosionForce) at a spot of the small
// house: the charge sticks to the first block it strikes and is still held there, touching it, a
// second later, and the block it holds on to stays in its wall: the landing tears no joint. The
// tap points cover the walls' different blocks.
class DefaultThrownCharge : public WeaponsOnLevels, public ::testing::WithParamInterface<Vector2> {};

TEST_P(DefaultThrownCharge, StaysStuckToItsBlock) {
  PlaySession& play = Play(1, "c4");
  Tap(OnHouse(GetParam()));
  ASSERT_TRUE(play.shots().projectile);
  Ref<GameObject> charge = play.shots().projectile;
  auto* controller = charge->GetComponent<CFourController>();
  StepUntil([&] { return controller->stuck; }, 120);
  ASSERT_TRUE(controller->stuck) << "the charge struck a block";
  Ref<FixedJoint> joint = charge->GetComponent<FixedJoint>();
  ASSERT_TRUE(joint);
  Ref<GameObject> block = &joint->connectedBody()->gameObject();
  const Vector3 blockStart = block->transform().position();
  world.Step(5);  // the contact settles
  ASSERT_TRUE(joint) << "the joint held the arrival";
  ASSERT_TRUE(block) << "the block it struck is still whole";
  const Vector3 held = block->transform().InverseTransformPoint(charge->transform().position());
  world.Simulate(1);
  ASSERT_TRUE(joint) << "the joint still holds a second later";
  ASSERT_TRUE(block);
  EXPECT_LT(Vector3::Distance(block->transform().InverseTransformPoint(charge->transform().position()), held), 0.05f)
      << "the charge stays where it stuck";
  bool touching = false;
  // A charge may land on a corner: its reach is half its body's diagonal.
  const float reach = 0.5f * charge->transform().lossyScale().x * Vector3{0.6f, 0.35f, 0.2f}.magnitude() + 0.05f;
  for (Collider* near : Physics::OverlapSphere(charge->transform().position(), reach))
    touching = touching || BodyObjectOf(*near) == block.get();
  EXPECT_TRUE(touching) << "the charge still touches its block";
  // The block may sag a little under the charge's weight; hauled along, it went metres.
  EXPECT_LT(Vector3::Distance(block->transform().position(), blockStart), 1.2f)
      << "the charge did not drag its block out of the wall";
  EXPECT_EQ(play.jointsBroken(), 0u) << "landing tears no joint: neither its own nor the building's";
  EXPECT_EQ(play.blocksBroken(), 0) << "nor breaks a block";
  std::cout << "[ c4       ] block moved " << Vector3::Distance(block->transform().position(), blockStart)
            << ", joints torn " << play.jointsBroken() << "\n";
}

INSTANTIATE_TEST_SUITE_P(SmallHouse, DefaultThrownCharge,
                         ::testing::Values(Vector2{0, 4.1f}, Vector2{-1.8f, 2.9f}, Vector2{1.8f, 2.9f}, Vector2{0, 5.95f},
                                           Vector2{-2.4f, 0.5f}));

TEST_F(WeaponsOnLevels, EleventhRobotRemovesTheFirst) {
  PlaySession& play = Play(1, "robot");
  std::vector<Ref<GameObject>> robots;
  for (int i = 0; i < 11; ++i) {
    Tap(OnHouse(kHouse));
    robots.push_back(play.shots().projectile);
    world.Step(25);
  }
  EXPECT_EQ(play.shots().shotsFired, 11);
  EXPECT_EQ(play.shots().robotList.size(), 10u);
  EXPECT_FALSE(robots[0]);
  for (int i = 1; i < 11; ++i) EXPECT_TRUE(robots[size_t(i)]) << "robot " << i;
}

// The ragdoll flies as one piece: no limb trails behind its joint or stalls in mid-air while the
// others fly on. (Swept for tunnelling, limbs caught on their neighbour limbs every step and
// hung back, so one throw tore twenty joints and the next none, by the frame rate.)
TEST_F(WeaponsOnLevels, AThrownRobotFliesInOnePiece) {
  PlaySession& play = Play(6, "robot");  // the office block, thrown at from its farther home view
  world.Simulate(3);                     // the camera eases into that view
  Vector3 aim = Camera::main()->WorldToScreenPoint({-9.3f, 0.95f, -6.8f});
  Tap({aim.x, aim.y});
  ASSERT_EQ(play.shots().shotsFired, 1);
  Transform* limbs = play.shots().projectile->transform().Find("robot");
  ASSERT_NE(limbs, nullptr);
  const Transform& chest = *limbs->GetChild(0);
  float widest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    world.Step(1);
    for (Transform* limb : limbs->children()) widest = std::max(widest, Vector3::Distance(limb->position(), chest.position()));
  }
  // Half a second of flight, still short of the building. The farthest limb centre (a shin) sits
  // 1 from the chest's and the throw stretches the joints by about half that (measured 1.6); a
  // limb held back stayed 5 and more behind.
  EXPECT_LT(widest, 2.5f) << "a limb came apart from the ragdoll in flight";
}

// Blocks of the largest group among `blocks` still held together by their fixed joints.
size_t LargestJoinedPiece(const std::vector<Ref<GameObject>>& blocks) {
  std::map<const GameObject*, size_t> group;  // block -> its group's first block index
  std::vector<size_t> parent(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) parent[i] = i;
  for (size_t i = 0; i < blocks.size(); ++i) group[blocks[i].get()] = i;
  auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (size_t i = 0; i < blocks.size(); ++i)
    for (FixedJoint* joint : blocks[i]->GetComponents<FixedJoint>())
      if (Rigidbody* other = joint->connectedBody(); other && group.count(&other->gameObject()))
        parent[root(i)] = root(group[&other->gameObject()]);
  std::map<size_t, size_t> sizes;
  size_t largest = 0;
  for (size_t i = 0; i < blocks.size(); ++i) largest = std::max(largest, ++sizes[root(i)]);
  return largest;
}

// A default series (five shocks of 0.6 x 1.2e9) under the apartment block (level 5): the ground
// swings out along the epicentre and rocks across it, back and forth, and ends at its place and
// attitude; the building cracks through its storeys (no piece keeps most of it together, where
// a sliding ground only crushed the ground floor and the storeys above dropped in one piece),
// and nothing is thrown: the block lowest at rest is lifted and let down with the ground, no
// block is tossed a storey over the roof and every block ends on the platform's ground. (The
// lowest block may rise by more than a storey: the piece it belongs to can tip over.)
TEST_F(WeaponsOnLevels, EarthquakeRocksTheGroundAndCracksTheApartmentBlockThroughItsStoreys) {
  PlaySession& play = Play(5, "earthquake");
  ASSERT_TRUE(play.ui().earthquakePlatformInstance);
  EXPECT_FALSE(play.game().basePlatform->activeSelf());
  ASSERT_TRUE(play.ui().WeaponBoomBtn->activeSelf());
  world.Simulate(1);
  ASSERT_EQ(play.jointsBroken(), 0u) << "the building stands on the platform";
  Ref<GameObject> plate = play.ui().earthquakePlate;
  ASSERT_NEAR(plate->transform().position().y, -0.5f, 0.1f) << "the plate rests on its base";
  Ref<GameObject> platform = play.ui().earthquakePlatformInstance;
  const Vector3 home = plate->transform().position();
  const Quaternion attitude = plate->transform().rotation();
  // An epicentre a draw may give (21, -2, 9), mostly along the building's length: pushed along
  // its short side (the fixture's own draw, (0.08, -0.16, -0.98)) it tore 50 joints and kept 101
  // of its 108 blocks in one piece, as a building does along its stronger side (this one: 136
  // torn, 40 in the largest piece; with blocks seven times as heavy, 193 and 31).
  play.ui().earthquakeEpicenterDirection = Vector3{21, -2, 9}.normalized();
  // The axis the shocks rock the plate about: level, across the push.
  const Vector3 epicentre = play.ui().earthquakeEpicenterDirection;
  const Vector3 across = Vector3::Cross(Vector3::up(), {epicentre.x, 0, epicentre.z}).normalized();
  std::vector<Ref<GameObject>> blocks;
  Ref<GameObject> lowest;
  for (GameObject* block : world.scene.FindGameObjectsWithTag("brick"))
    if (block->activeInHierarchy() && block->GetComponent<Rigidbody>()) {
      blocks.emplace_back(block);
      if (!lowest || block->transform().position().y < lowest->transform().position().y) lowest = block;
    }
  ASSERT_TRUE(lowest);
  const float rest = lowest->transform().position().y;
  float roof = 0;
  for (const Ref<GameObject>& block : blocks) roof = std::max(roof, block->transform().position().y);
  ASSERT_TRUE(play.PressDetonation());
  float farthest = 0, risen = 0, fallenBack = 1e9f, tiltedOneWay = 0, tiltedOtherWay = 0, highest = 0;
  for (int frame = 0; frame < 360 && plate; ++frame) {
    world.Step(1);
    farthest = std::max(farthest, Vector3::Distance(plate->transform().position(), home));
    float degrees = 0;
    Vector3 axis;
    (plate->transform().rotation() * Quaternion::Inverse(attitude)).ToAngleAxis(degrees, axis);
    const float about = degrees * Vector3::Dot(axis, across);
    tiltedOneWay = std::max(tiltedOneWay, about);
    tiltedOtherWay = std::min(tiltedOtherWay, about);
    for (const Ref<GameObject>& block : blocks)
      if (block && block->activeInHierarchy()) highest = std::max(highest, block->transform().position().y);
    if (!lowest) continue;  // broken
    const float above = lowest->transform().position().y - rest;
    risen = std::max(risen, above);
    if (risen > 0.05f) fallenBack = std::min(fallenBack, above);
  }
  world.Simulate(4);
  EXPECT_EQ(play.quakesStarted(), 1);
  EXPECT_TRUE(platform) << "the plate stayed within its band: the same platform shook the building";
  // The plate was made twice as heavy when the blocks were made seven times, so it swings half
  // as far as it did.
  EXPECT_GT(farthest, 0.35f) << "the shocks moved the ground";
  EXPECT_GT(tiltedOneWay, 0.45f) << "the ground rocked";
  EXPECT_LT(tiltedOtherWay, -0.45f) << "back and forth";
  EXPECT_LT(std::max(tiltedOneWay, -tiltedOtherWay), 10.0f) << "a rocking ground, not a tipping one";
  EXPECT_LT(Vector3::Distance(plate->transform().position(), home), 0.2f) << "the ground swung back to its place";
  EXPECT_LT(Quaternion::Angle(plate->transform().rotation(), attitude), 0.1f) << "and lies level again";
  EXPECT_GT(risen, 0.05f) << "the ground lifted the building";
  EXPECT_LT(fallenBack, risen * 0.5f) << "and let it down again";
  EXPECT_LT(highest, roof + 3.5f) << "no block was thrown a storey up over the roof";
  std::vector<Ref<GameObject>> standing;
  for (const Ref<GameObject>& block : blocks) {
    if (!block) continue;
    const Vector3 at = block->transform().position();
    // The platform's floor, 2 under the plate's top, reaches far beyond it: a piece may tip over
    // the plate's edge (the block stands 23 high, 12 from the middle, on a plate 40 to its edge).
    EXPECT_TRUE(at.y > -2.5f && std::hypot(at.x, at.z) < 60)
        << block->name << " was thrown off the ground, to " << at.x << ", " << at.y << ", " << at.z;
    if (block->activeInHierarchy()) standing.push_back(block);
  }
  EXPECT_GT(play.jointsBroken(), 60u) << "the shaking tore the building";
  const size_t largest = LargestJoinedPiece(standing);
  EXPECT_LT(largest, blocks.size() * 6 / 10) << "the building cracked through its storeys, not only at the ground floor";
  std::cout << "[ quake    ] joints torn " << play.jointsBroken() << ", largest piece " << largest << " of " << blocks.size()
            << " blocks, ground swung up to " << farthest << " and tilted " << tiltedOneWay << " and " << tiltedOtherWay
            << " degrees, lowest block rose up to " << risen << " and came down to " << fallenBack
            << " above its rest, highest block at " << highest << " (roof " << roof << ")\n";
}

// One ball into the middle of the small house's front wall breaks the house up: no piece
// still joined keeps most of its blocks. With blocks a seventh as heavy, the ball tore the
// joints round the blocks it struck and shoved the rest over whole (16 of 19 in one piece): a
// light house loads its joints too little to tear as it is pushed, tipped and landed.
TEST_F(WeaponsOnLevels, OneBallBreaksTheSmallHouseUpInsteadOfShovingItOverWhole) {
  PlaySession& play = Play(1, "Sphere");
  std::vector<Ref<GameObject>> blocks;
  for (GameObject* block : world.scene.FindGameObjectsWithTag("brick")) blocks.emplace_back(block);
  Tap(OnHouse(kHouse));
  ASSERT_EQ(play.shots().shotsFired, 1);
  world.Simulate(6);
  std::vector<Ref<GameObject>> standing;
  for (const Ref<GameObject>& block : blocks)
    if (block && block->activeInHierarchy()) standing.push_back(block);
  const size_t largest = LargestJoinedPiece(standing);
  EXPECT_LT(largest, blocks.size() * 6 / 10) << "largest piece " << largest << " of " << blocks.size();
  EXPECT_GT(play.jointsBroken(), 16u);
}

// A built-in building woken whole, with nothing striking it, keeps every joint: its joint limits
// carry its own weight. It is placed frozen, so only something that wakes it (a quake wakes it
// all) loads its joints with that weight. The tallest and heaviest ones; the skyscraper, the
// stadium stands and the stair tower stand only on the stronger joints of their level files.
class WokenLevel : public testing::PlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(WokenLevel, StandsOnItsOwnJoints) {
  PlaySession& play = Play(GetParam(), "Sphere");
  world.Simulate(1);
  for (GameObject* block : world.scene.FindGameObjectsWithTag("brick"))
    if (auto* body = block->GetComponent<Rigidbody>()) body->WakeUp();
  world.Simulate(10);
  EXPECT_EQ(play.jointsBroken(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TallAndHeavy, WokenLevel, ::testing::Values(5, 6, 8, 9, 13, 14, 17),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "level_" + std::to_string(info.param);
                         });

TEST_F(WeaponsOnLevels, FragmentGroupOnTheKillFloorIsSwitchedOffWhole) {
  PlaySession& play = Play(1, "Sphere");
  // Past the edge of the ground, so the pieces fall to the kill floor.
  GameObject* group = play.pool().SpawnFromPool("base_block_1", {400, 5, 0}, Quaternion::identity());
  ASSERT_NE(group, nullptr);
  group->SetActive(true);
  StepUntil([&] { return !group->activeSelf(); }, 600);
  EXPECT_FALSE(group->activeSelf());
  for (Transform* piece : group->transform().children()) {
    EXPECT_TRUE(piece->gameObject().activeSelf()) << "the group goes, its pieces stay assembled inside it";
    EXPECT_GT(piece->position().y, -60) << "no piece kept falling past the floor";
  }
}

}  // namespace
}  // namespace rubble
