// The authored masses, shapes, colliders and joint limits behave: blocks stand, fragments fall
// apart and settle, a ten-storey stack stands on its joints, the ragdoll holds together, the
// earthquake plate rests and jolts, template blocks see what they overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "buildings/BlockCatalogue.h"
#include "content/BuildingTunables.h"
#include "content/SceneObjects.h"
#include "ContentFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/RobotController.h"
#include "weapons/WeaponsHost.h"

namespace rubble {
namespace {

using testing::ContentWorld;

float Height(int kind) { return tunables::kBlockKinds[size_t(kind)].size.y; }

class StandingBlockTest : public ::testing::TestWithParam<int> {};

TEST_P(StandingBlockTest, StaysStillOnTheGroundForTenSeconds) {
  ContentWorld content;
  MakeGround(content.world.scene);
  int kind = GetParam();
  Vector3 start{0, Height(kind) * 0.5f + 0.001f, 0};
  GameObject& block = content.Place(*content.Templates().blocks[size_t(kind)].breakableBlock, start);
  content.world.Simulate(10.0);
  EXPECT_LT(Vector3::Distance(block.transform().position(), start), 0.02f);
  EXPECT_LT(Quaternion::Angle(block.transform().rotation(), Quaternion::identity()), 0.5f);
  EXPECT_TRUE(block.GetComponent<Rigidbody>()->IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, StandingBlockTest, ::testing::Range(0, kBlockKindCount),
                         [](const auto& info) { return std::string(BlockKindName(info.param)); });

struct GroupCase {
  int kind;
  int variant;
};

class FallingGroupTest : public ::testing::TestWithParam<GroupCase> {};

// Dropped a little tilted, as a struck block is, the pieces part company and come to rest on the
// ground.
TEST_P(FallingGroupTest, FallsApartAndComesToRest) {
  ContentWorld content;
  MakeGround(content.world.scene);
  auto [kind, variant] = GetParam();
  GameObject& group = content.Place(*content.Templates().blocks[size_t(kind)].partGroups[size_t(variant - 1)],
                                    {0, Height(kind) * 0.5f + 1.0f, 0}, Quaternion::Euler(12, 0, 8));
  group.SetActive(true);
  std::vector<Vector3> assembled;
  for (Transform* part : group.transform().children()) assembled.push_back(part->localPosition());
  content.world.Simulate(15.0);
  float largestShift = 0;
  size_t i = 0;
  for (Transform* part : group.transform().children()) {
    auto* body = part->gameObject().GetComponent<Rigidbody>();
    EXPECT_LT(body->velocity().magnitude(), 0.1f);
    EXPECT_GT(part->position().y, -0.05f) << "fell through the ground";
    // Relative to the group root, which does not move: how far each piece left its place.
    largestShift = std::max(largestShift, Vector3::Distance(group.transform().InverseTransformPoint(part->position()), assembled[i++]));
  }
  EXPECT_GT(largestShift, 0.3f) << "the pieces stayed together";
}

std::vector<GroupCase> AllGroups() {
  std::vector<GroupCase> all;
  for (int kind = 0; kind < kBlockKindCount; ++kind)
    for (int variant = 1; variant <= 3; ++variant) all.push_back({kind, variant});
  return all;
}

INSTANTIATE_TEST_SUITE_P(AllGroups, FallingGroupTest, ::testing::ValuesIn(AllGroups()), [](const auto& info) {
  return std::string(BlockKindName(info.param.kind)) + "_" + std::to_string(info.param.variant);
});

// Two walls and a floor slab per storey, each slab jointed to the walls under and over it with
// the probes' joint limits (those of played user buildings too), the walls holding the joints:
// nine storeys keep every joint and come to rest upright. A joint's torque is read at the block
// that holds it, so where the walls hold them the load passes under the pivot. Held by the slab
// instead, the pivot sits 3.3 from the wall and the torque read there is the whole load times
// 3.3: such a stack tears its lowest slab's joints from four storeys up at today's masses. The
// probes join blocks in either order, and the built-in levels, woken whole, stand (e2e).
TEST(WallAndSlabStack, NineStoreysStandOnTheirJoints) {
  ContentWorld content;
  MakeGround(content.world.scene);
  const auto& kinds = content.Templates().blocks;
  const GameObject& wall = *kinds[4].breakableBlock;   // wall_block_x_4: 8 x 3.5 x 0.4
  const GameObject& floor = *kinds[11].breakableBlock; // stairs_block_solo_floor: 8 x 0.4 x 7
  float wallH = Height(4), floorH = Height(11), gap = 0.001f;
  std::vector<GameObject*> blocks;
  Rigidbody* below[2] = {nullptr, nullptr};
  Rigidbody* slabBelow = nullptr;
  auto join = [](GameObject& a, Rigidbody* b) {
    if (!b) return;  // the ground floor's walls stand on the ground
    auto& joint = a.AddComponent<FixedJoint>();
    joint.SetBreakTorque(float(tunables::kProbeBreakTorque));
    joint.SetBreakForce(float(tunables::kProbeBreakForce));
    joint.SetEnablePreprocessing(false);
    joint.SetConnectedBody(b);
  };
  float y = 0;
  for (int storey = 0; storey < 9; ++storey) {
    for (int side = 0; side < 2; ++side) {
      GameObject& w = content.Place(wall, {0, y + wallH * 0.5f + gap, side ? 3.3f : -3.3f});
      join(w, slabBelow);
      blocks.push_back(&w);
      below[side] = w.GetComponent<Rigidbody>();
    }
    y += wallH + gap;
    GameObject& slab = content.Place(floor, {0, y + floorH * 0.5f + gap, 0});
    for (Rigidbody* w : below) join(w->gameObject(), slab.GetComponent<Rigidbody>());
    blocks.push_back(&slab);
    slabBelow = slab.GetComponent<Rigidbody>();
    y += floorH + gap;
  }
  Vector3 topStart = blocks.back()->transform().position();
  content.world.Simulate(10.0);
  EXPECT_EQ(content.physics->stats().jointsBroken, 0u);
  EXPECT_EQ(content.physics->stats().awakeBodies, 0) << "still moving after 10 s";
  // The solver lets a tall stack settle a few centimetres per storey; it must not lean over.
  Vector3 moved = blocks.back()->transform().position() - topStart;
  EXPECT_LT(std::hypot(moved.x, moved.z), 0.02f * topStart.y) << "leans";
  EXPECT_GT(moved.y, -0.03f * topStart.y) << "sinks";
}


// Dropped from a little height, the ragdoll lands in one piece: its limbs stay on the ground,
// close to the chest, and come to rest.
TEST(RobotRagdoll, FallsAndLiesTogether) {
  ContentWorld content;
  MakeGround(content.world.scene);
  GameObject& robot = content.Place(*content.Templates().robot, {0, 2, 0});
  auto* controller = robot.GetComponent<RobotController>();
  ASSERT_NE(controller, nullptr);
  content.world.Simulate(0.1);
  robot.transform().Find("launchCol")->gameObject().SetActive(false);  // as the launch does after 0.1 s
  content.world.Simulate(8.0);
  Vector3 chest = controller->robotChest->transform().position();
  for (Transform* limb : controller->robotChest->transform().parent()->children()) {
    Vector3 p = limb->position();
    EXPECT_GT(p.y, 0.0f) << limb->gameObject().name;
    EXPECT_LT(Vector3::Distance(p, chest), 1.2f) << limb->gameObject().name << " came loose";
    EXPECT_LT(limb->gameObject().GetComponent<Rigidbody>()->velocity().magnitude(), 0.2f) << limb->gameObject().name;
  }
}

// The platform lies on its own floor with the plate's top at ground level, and stays there.
TEST(EarthquakePlatform, RestsWithThePlateAtGroundLevel) {
  ContentWorld content;
  GameObject& platform = content.world.scene.Instantiate(*content.Templates().earthquakePlatform);
  Transform* plate = platform.transform().Find("earthquake/plane_block");
  ASSERT_NE(plate, nullptr);
  content.world.Simulate(3.0);
  EXPECT_NEAR(plate->position().y + plate->lossyScale().y * 0.5f, 0.0f, 0.05f);
  EXPECT_LT(std::hypot(plate->position().x, plate->position().z), 0.05f);
  EXPECT_LT(plate->gameObject().GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}


// A shock of the default strength (EarthquakePower 6: 0.6 x 1.2e9 along a nearly horizontal
// direction), pushed as the game pushes it (from under the plate), swings the ground out along
// it, its small vertical part included, and back, and rocks it back and forth across the push
// without tipping it: it is home again, level and at rest within six seconds, so a series shakes
// the building in place rather than sliding it away.
TEST(EarthquakePlatform, DefaultShockSwingsAndRocksTheGroundAndItComesBack) {
  ContentWorld content;
  GameObject& platform = content.world.scene.Instantiate(*content.Templates().earthquakePlatform);
  Transform* plate = platform.transform().Find("earthquake/plane_block");
  ASSERT_NE(plate, nullptr);
  content.world.Simulate(0.5);  // the set-up object hinges the plate and goes
  const Vector3 home = plate->position();
  const Quaternion level = plate->rotation();
  const Vector3 along = Vector3{20, 2, -7}.normalized();
  const Vector3 across = Vector3::Cross(Vector3::up(), {along.x, 0, along.z}).normalized();
  auto& body = *plate->gameObject().GetComponent<Rigidbody>();
  const Vector3 push = WeaponsHost::ShockPush(along, 6);
  body.AddForce(push, ForceMode::Impulse);
  body.AddTorque(WeaponsHost::RockingImpulse(push), ForceMode::Impulse);
  float out = 0, up = 0, back = 1e9f, tiltOneWay = 0, tiltOtherWay = 0, tiltAlong = 0;
  for (int step = 0; step < 300; ++step) {
    content.world.Step(1);
    const Vector3 moved = plate->position() - home;
    out = std::max(out, Vector3::Dot(moved, along));
    up = std::max(up, moved.y);
    back = std::min(back, Vector3::Dot(moved, along));
    float degrees = 0;
    Vector3 axis;
    (plate->rotation() * Quaternion::Inverse(level)).ToAngleAxis(degrees, axis);
    tiltOneWay = std::max(tiltOneWay, degrees * Vector3::Dot(axis, across));
    tiltOtherWay = std::min(tiltOtherWay, degrees * Vector3::Dot(axis, across));
    tiltAlong = std::max(tiltAlong, std::fabs(degrees * Vector3::Dot(axis, along)));
  }
  RecordProperty("out", std::to_string(out));
  RecordProperty("tilt", std::to_string(tiltOneWay) + " " + std::to_string(tiltOtherWay));
  EXPECT_GT(out, 0.4f) << "the ground moved out along the shock";
  EXPECT_LT(out, 1.5f) << "and not off with it";
  EXPECT_GT(up, 0.01f) << "the shock's vertical part lifted it";
  EXPECT_LT(back, -0.1f) << "it swung back past its place";
  EXPECT_GT(std::max(tiltOneWay, -tiltOtherWay), 1.0f) << "it rocked across the push";
  EXPECT_GT(std::min(tiltOneWay, -tiltOtherWay), 0.2f) << "back and forth";
  EXPECT_LT(std::max(tiltOneWay, -tiltOtherWay), 10.0f) << "without tipping";
  EXPECT_LT(tiltAlong, 0.01f) << "about the axis across the push only";
  EXPECT_LT(Vector3::Distance(plate->position(), home), 0.1f);
  EXPECT_LT(Quaternion::Angle(plate->rotation(), level), 0.05f) << "it lies level again";
  EXPECT_LT(body.velocity().magnitude(), 0.1f);
  EXPECT_LT(body.angularVelocity().magnitude(), 0.002f);
}

// Notes which tags a template block's triggers meet while it stands somewhere.
class OverlapLog : public Component {
 public:
  std::vector<std::string> tags;
  void OnTriggerStay(Collider& other) override { tags.push_back(other.gameObject().tag); }
  bool Saw(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }
};

// The overlap trigger of a template block meets other template blocks and the ground, but not a
// neighbour one side-by-side step away, nor the ground it was placed on with its correction.
TEST(TemplateBlockOverlap, MeetsOverlappingBlocksAndGroundOnly) {
  ContentWorld content;
  MakeGround(content.world.scene);
  const GameObject& wall = *content.Templates().blocks[4].templateBlock;  // wall_block_x_4
  float lift = SceneBuilder::MakeConstructionLists(content.Templates()).blocksCorrectionList[4];
  GameObject& placed = content.Place(wall, {0, lift, 0});
  GameObject& neighbour = content.Place(wall, {SnapStep("wall_block_x_4", "x", true), lift, 0});
  GameObject& copy = content.Place(wall, {0, lift, 0});  // a duplicate on the same spot
  GameObject& sunk = content.Place(wall, {30, lift - 0.5f, 0});
  auto& placedLog = placed.AddComponent<OverlapLog>();
  auto& neighbourLog = neighbour.AddComponent<OverlapLog>();
  auto& sunkLog = sunk.AddComponent<OverlapLog>();
  (void)copy;
  content.world.Step(3);
  EXPECT_TRUE(placedLog.Saw("buildTag"));
  EXPECT_FALSE(placedLog.Saw("base"));
  EXPECT_FALSE(neighbourLog.Saw("buildTag")) << "one step apart is free";
  EXPECT_FALSE(neighbourLog.Saw("base"));
  EXPECT_TRUE(sunkLog.Saw("base"));
  // Template blocks are held by their kinematic bodies: nothing moved.
  EXPECT_EQ(placed.transform().position(), Vector3(0, lift, 0));
}

}  // namespace
}  // namespace rubble
