#include "engine/physics/Joint.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/Scene.h"

namespace rubble::testing {
namespace {

constexpr float kG = 9.81f;

// Breaking under a steady load, just below and just above the limit, with one and with four
// physics steps per frame.
struct BreakCase {
  const char* name;
  bool lever;          // the weight hangs 2 units off the pivot: torque m·g·2 at the pivot
  float limitFactor;   // limit = factor × the load
  double frameSeconds;
  bool breaks;
};

class JointBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(JointBreakTest, BreaksOnlyWhenTheLoadPassesTheLimit) {
  const BreakCase& c = GetParam();
  TestWorld world(c.frameSeconds);
  world.scene.AddSystem<PhysicsWorld>();
  std::vector<std::string> log;
  constexpr float mass = 10, lever = 2;
  GameObject& body = world.Create("weight");
  body.transform().SetPosition({0, 10, 0});
  body.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f}, Vector3{c.lever ? lever : 0, 0, 0});
  body.AddComponent<Rigidbody>().SetMass(mass);
  auto& recorder = body.AddComponent<PhysicsRecorder>(&log, "weight");
  auto& joint = body.AddComponent<FixedJoint>();  // to the world, pivot at the object's origin
  float load = c.lever ? mass * kG * lever : mass * kG;
  if (c.lever)
    joint.SetBreakTorque(load * c.limitFactor);
  else
    joint.SetBreakForce(load * c.limitFactor);

  world.Simulate(2);
  if (c.breaks) {
    EXPECT_EQ(log, (std::vector<std::string>{"weight:JointBreak"}));
    EXPECT_NEAR(recorder.breakForce, mass * kG, 0.05f * mass * kG) << "the moment gets the joint's force";
    EXPECT_EQ(body.GetComponent<FixedJoint>(), nullptr) << "a broken joint is destroyed";
    EXPECT_LT(body.transform().position().y, 0) << "and the weight falls";
  } else {
    EXPECT_TRUE(log.empty());
    ASSERT_NE(body.GetComponent<FixedJoint>(), nullptr);
    EXPECT_NEAR(body.transform().position().y, 10, 0.01f);
    EXPECT_NEAR(joint.currentForce().y, mass * kG, 0.01f * mass * kG);
    if (c.lever) {
      EXPECT_NEAR(joint.currentTorque().magnitude(), load, 0.01f * load) << "torque about the pivot";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, JointBreakTest,
    ::testing::Values(BreakCase{"ForceBelow1", false, 1.1f, 0.02, false}, BreakCase{"ForceAbove1", false, 0.9f, 0.02, true},
                      BreakCase{"ForceBelow4", false, 1.1f, 0.08, false}, BreakCase{"ForceAbove4", false, 0.9f, 0.08, true},
                      BreakCase{"TorqueBelow1", true, 1.1f, 0.02, false}, BreakCase{"TorqueAbove1", true, 0.9f, 0.02, true},
                      BreakCase{"TorqueBelow4", true, 1.1f, 0.08, false}, BreakCase{"TorqueAbove4", true, 0.9f, 0.08, true}),
    [](const auto& info) { return std::string(info.param.name); });

class JointTest : public PhysicsTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(JointTest, OnlyTheOverloadedJointOfAChainBreaks) {
  GameObject& upper = Box("upper", {0, 10, 0}, {1, 1, 1}, 10);
  upper.AddComponent<FixedJoint>().SetBreakForce(200);  // carries 15 g = 147
  GameObject& lower = Box("lower", {0, 9, 0}, {1, 1, 1}, 5);
  lower.AddComponent<PhysicsRecorder>(&log, "lower");
  upper.AddComponent<PhysicsRecorder>(&log, "upper");
  auto& link = lower.AddComponent<FixedJoint>();
  link.SetConnectedBody(upper.GetComponent<Rigidbody>());
  link.SetBreakForce(40);  // carries 5 g = 49
  world.Simulate(1);
  std::vector<std::string> breaks;
  for (auto& entry : log)
    if (entry.ends_with("JointBreak")) breaks.push_back(entry);
  EXPECT_EQ(breaks, (std::vector<std::string>{"lower:JointBreak"}));
  EXPECT_NEAR(upper.transform().position().y, 10, 0.01f);
  EXPECT_LT(lower.transform().position().y, 5);
}

TEST_F(JointTest, RelationSurvivesSwitchingABodyOffAndOn) {
  GameObject& a = Box("a", {0, 0, 0}, {1, 1, 1}, 1);
  GameObject& b = Box("b", {0, 2, 0}, {1, 1, 1}, 1);
  for (GameObject* g : {&a, &b}) g->GetComponent<Rigidbody>()->SetUseGravity(false);
  b.AddComponent<FixedJoint>().SetConnectedBody(a.GetComponent<Rigidbody>());
  Steps(2);
  b.SetActive(false);
  a.transform().SetPosition({0.5f, 0, 0});
  Steps(2);
  b.SetActive(true);
  world.Simulate(2);
  Vector3 offset = a.transform().InverseTransformPoint(b.transform().position());
  EXPECT_NEAR(offset.x, 0, 0.01f);
  EXPECT_NEAR(offset.y, 2, 0.01f);
  EXPECT_NEAR(Quaternion::Angle(a.transform().rotation(), b.transform().rotation()), 0, 0.5f);
}

TEST_F(JointTest, AJointGoesWithTheBodyItIsConnectedTo) {
  Ground();
  GameObject& post = Box("post", {0, 1, 0}, {1, 2, 1}, 10);
  // Hangs beside the post's top, held by its joint alone.
  GameObject& arm = Box("arm", {1.001f, 1.5f, 0}, {1, 1, 1}, 1);
  arm.AddComponent<PhysicsRecorder>(&log, "arm");
  arm.AddComponent<FixedJoint>().SetConnectedBody(post.GetComponent<Rigidbody>());
  world.Simulate(1.5);
  ASSERT_NEAR(arm.transform().position().y, 1.5f, 0.05f) << "the joint holds the arm up";
  world.scene.Destroy(post);
  world.Simulate(1.5);
  EXPECT_LT(arm.transform().position().y, 0.6f) << "the arm is not left pinned where the post was";
  EXPECT_EQ(arm.GetComponent<FixedJoint>(), nullptr) << "the joint component went with the post";
  for (const std::string& entry : log) EXPECT_FALSE(entry.ends_with("JointBreak")) << "a joint that went is not a break";
  EXPECT_EQ(physics.stats().jointsBroken, 0u);
}

TEST_F(JointTest, CopiesOfATemplateAreJoinedWithinThemselves) {
  GameObject& original = world.scene.CreateTemplate("pair");
  GameObject& first = world.scene.CreateObject("first", &original.transform());
  first.AddComponent<BoxCollider>();
  auto& firstBody = first.AddComponent<Rigidbody>();
  GameObject& second = world.scene.CreateObject("second", &original.transform());
  second.transform().SetLocalPosition({1, 0, 0});
  second.AddComponent<BoxCollider>();
  second.AddComponent<Rigidbody>();
  second.AddComponent<FixedJoint>().SetConnectedBody(&firstBody);
  GameObject& copyA = world.scene.Instantiate(original, {0, 20, 0}, Quaternion::identity());
  GameObject& copyB = world.scene.Instantiate(original, {10, 20, 0}, Quaternion::identity());
  auto* jointA = copyA.transform().Find("second")->gameObject().GetComponent<FixedJoint>();
  ASSERT_NE(jointA, nullptr);
  EXPECT_EQ(jointA->connectedBody(), copyA.transform().Find("first")->gameObject().GetComponent<Rigidbody>());
  // Pushed along the line through both: no spin, so the joint can be checked tightly.
  copyA.transform().Find("first")->gameObject().GetComponent<Rigidbody>()->AddForce({-40, 0, 0}, ForceMode::Impulse);
  world.Simulate(0.5);
  Vector3 a1 = copyA.transform().Find("first")->position(), a2 = copyA.transform().Find("second")->position();
  Vector3 b1 = copyB.transform().Find("first")->position(), b2 = copyB.transform().Find("second")->position();
  EXPECT_NEAR(Vector3::Distance(a1, a2), 1, 0.01f) << "the joined pair moves as one";
  EXPECT_LT(a2.x, -5) << "the joined block was carried along";
  EXPECT_NEAR(b1.x, 10, 1e-3f) << "the other copy is not touched";
  EXPECT_NEAR(b2.x, 11, 1e-3f);
}

TEST_F(JointTest, JoiningABodyToItselfIsRefusedWithALogLine) {
  LogCapture capture;
  GameObject& a = Box("a", {0, 5, 0}, {1, 1, 1}, 1);
  a.AddComponent<FixedJoint>().SetConnectedBody(a.GetComponent<Rigidbody>());
  Steps(5);
  EXPECT_TRUE(capture.Contains("its own body"));
  EXPECT_LT(a.transform().position().y, 5) << "no joint: it falls";
}

TEST_F(JointTest, HingeStopsAtItsLimitsAndTurnsFreelyWithout) {
  auto door = [&](const std::string& name, float x, bool limits) -> Rigidbody& {
    GameObject& go = Box(name, {x, 5, 0}, {2, 3, 0.2f}, 1);
    auto& hinge = go.AddComponent<HingeJoint>();
    hinge.SetAxis({0, 1, 0});
    hinge.SetAnchor({-1, 0, 0});  // the door's edge
    hinge.SetLimits({-30, 30, 0, 1});
    hinge.SetUseLimits(limits);
    return *go.GetComponent<Rigidbody>();
  };
  Rigidbody& limited = door("limited", 0, true);
  Rigidbody& free = door("free", 10, false);
  for (int i = 0; i < 75; ++i) {  // 2 N·m on an inertia of 4/3 about the edge: ~95 degrees in 1.5 s
    limited.AddTorque({0, 2, 0});
    free.AddTorque({0, 2, 0});
    Steps(1);
  }
  float limitedAngle = limited.gameObject().GetComponent<HingeJoint>()->angle();
  EXPECT_NEAR(std::fabs(limitedAngle), 30, 2);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), limited.transform().rotation()), 30, 2);
  EXPECT_NEAR(limited.transform().position().y, 5, 0.01f) << "held up by the hinge";
  EXPECT_GT(Quaternion::Angle(Quaternion::identity(), free.transform().rotation()), 60) << "no limits: it keeps turning";
}

TEST_F(JointTest, HingeLimitBouncesOnlyFromItsMinimumSpeedUp) {
  auto door = [&](float x, float bounceMinVelocity) -> Rigidbody& {
    GameObject& go = Box("door", {x, 5, 0}, {2, 3, 0.2f}, 1);
    go.GetComponent<Rigidbody>()->SetUseGravity(false);
    go.GetComponent<Rigidbody>()->SetAngularDrag(0);
    auto& hinge = go.AddComponent<HingeJoint>();
    hinge.SetAxis({0, 1, 0});
    hinge.SetLimits({-30, 30, 1, bounceMinVelocity});
    hinge.SetUseLimits(true);
    return *go.GetComponent<Rigidbody>();
  };
  Rigidbody& bouncy = door(0, 10);     // hits at ~170 deg/s: bounces
  Rigidbody& dull = door(10, 1000);    // too slow for its threshold: stops
  Steps(1);
  bouncy.SetAngularVelocity({0, 3, 0});
  dull.SetAngularVelocity({0, 3, 0});
  world.Simulate(0.5);
  EXPECT_LT(bouncy.angularVelocity().y, -0.5f) << "sent back";
  EXPECT_NEAR(dull.angularVelocity().y, 0, 0.3f) << "held at the limit";
}

TEST_F(JointTest, CharacterJointLimitsTheSwingOfALimb) {
  auto limb = [&](float x, bool joint) -> GameObject& {
    GameObject& go = world.Create("limb");
    go.transform().SetPosition({x, 10, 0});
    go.AddComponent<CapsuleCollider>(0.2f, 2.0f);
    go.AddComponent<Rigidbody>().SetMass(2);
    if (joint) {
      auto& cj = go.AddComponent<CharacterJoint>();
      cj.SetAnchor({0, 1, 0});  // the top end
      cj.SetAxis({0, -1, 0});   // twist along the limb
      cj.SetSwingAxis({0, 0, 1});
    } else {
      go.AddComponent<FixedJoint>().SetBreakForce(0);  // falls: breaks at once
    }
    return go;
  };
  GameObject& held = limb(0, true);
  for (int i = 0; i < 50; ++i) {
    held.GetComponent<Rigidbody>()->AddForce({30, 0, 0});  // pushes the limb sideways
    Steps(1);
  }
  Vector3 down = held.transform().TransformDirection({0, -1, 0});
  float swing = Vector3::Angle(down, Vector3::down());
  EXPECT_GT(swing, 20) << "it swings";
  EXPECT_LT(swing, 44) << "but not past its 40 degree limit";
  Vector3 top = held.transform().TransformPoint({0, 1, 0});
  EXPECT_NEAR(Vector3::Distance(top, {0, 11, 0}), 0, 0.02f) << "the top end stays on the pivot";
}

}  // namespace
}  // namespace rubble::testing

namespace rubble::testing {
namespace {

// A hollow tower of jointed walls (8 × 3.5 × 0.4, mass 50) standing on the ground: each wall
// is joined to the wall below it and, for the walls along x, to the two walls it meets at
// the corners, with the game's limits (22,000 N, 18,000 N·m). The bottom joints carry 19
// walls, about 9,300 N; while the tower settles in its first steps they peak about a third
// higher.
class JoinedTowerTest : public PhysicsTest {
 protected:
  static constexpr int kStoreys = 20;
  static constexpr float kHeight = 3.5f;
  static constexpr float kMass = 50;

  void Build() {
    Ground();
    std::vector<std::array<GameObject*, 4>> storeys;
    for (int s = 0; s < kStoreys; ++s) {
      float y = kHeight * (float(s) + 0.5f);
      std::array<GameObject*, 4> walls = {
          &Box("north", {0, y, 3.8f}, {8, kHeight, 0.4f}, kMass), &Box("south", {0, y, -3.8f}, {8, kHeight, 0.4f}, kMass),
          &Box("east", {3.8f, y, 0}, {0.4f, kHeight, 7.2f}, kMass), &Box("west", {-3.8f, y, 0}, {0.4f, kHeight, 7.2f}, kMass)};
      for (int w = 0; w < 4; ++w) {
        if (s > 0) Join(*walls[w], *storeys.back()[w]);
        blocks.push_back(walls[w]);
      }
      for (int w = 0; w < 2; ++w)
        for (int c = 2; c < 4; ++c) Join(*walls[w], *walls[c]);
      storeys.push_back(walls);
    }
  }
  void Join(GameObject& a, GameObject& b) {
    auto& joint = a.AddComponent<FixedJoint>();
    joint.SetBreakForce(22000);
    joint.SetBreakTorque(18000);
    joint.SetConnectedBody(b.GetComponent<Rigidbody>());
    joints.push_back(&joint);
  }
  std::vector<GameObject*> blocks;
  std::vector<FixedJoint*> joints;
};

TEST_F(JoinedTowerTest, StandsStillAndWholeUnderItsOwnWeight) {
  Build();
  float top = blocks.back()->transform().position().y;
  float maxForce = 0;
  for (int step = 0; step < 3000; ++step) {  // 60 s
    Steps(1);
    for (FixedJoint* j : joints) maxForce = std::max(maxForce, j->currentForce().magnitude());
  }
  EXPECT_EQ(physics.stats().jointsBroken, 0u) << "largest joint force " << maxForce;
  EXPECT_LT(top - blocks.back()->transform().position().y, 0.05f) << "sag of the top storey";
  EXPECT_EQ(physics.stats().awakeBodies, 0) << "the whole tower sleeps";
  RecordProperty("maxJointForce", std::to_string(maxForce));
}

}  // namespace
}  // namespace rubble::testing
