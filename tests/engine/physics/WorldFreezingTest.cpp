// Frozen still bodies: they hold as static bodies, and wake when something can move them.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace rubble {
namespace {

using testing::PhysicsTest;

class FreezingTest : public PhysicsTest {
 protected:
  // Steps until every listed body reads as asleep (at most `seconds`); false if one never does.
  bool SettleUntilAsleep(std::initializer_list<GameObject*> objects, double seconds = 5) {
    for (int step = 0; step < int(seconds / 0.02); ++step) {
      bool all = true;
      for (GameObject* o : objects) all = all && o->GetComponent<Rigidbody>()->IsSleeping();
      if (all) return true;
      Steps(1);
    }
    return false;
  }
  static FixedJoint& Join(GameObject& a, GameObject& b, float limit) {
    auto& joint = a.AddComponent<FixedJoint>();
    joint.SetConnectedBody(b.GetComponent<Rigidbody>());
    joint.SetBreakForce(limit);
    joint.SetBreakTorque(limit);
    return joint;
  }
};

// A post on the ground and a two-block arm held out sideways from its top by joints alone.
TEST_F(FreezingTest, AnArmWhoseLastJointToTheGroundGoesWakesAndFalls) {
  Ground();
  GameObject& post = Box("post", {0, 1, 0}, {1, 2, 1}, 10);
  GameObject& inner = Box("inner", {1.001f, 1.5f, 0}, {1, 1, 1}, 1);
  GameObject& outer = Box("outer", {2.002f, 1.5f, 0}, {1, 1, 1}, 1);
  FixedJoint& toPost = Join(inner, post, 5000);
  Join(outer, inner, 5000);
  ASSERT_TRUE(SettleUntilAsleep({&post, &inner, &outer})) << "still bodies freeze";
  world.Simulate(2);
  EXPECT_TRUE(outer.GetComponent<Rigidbody>()->IsSleeping()) << "a held arm stays frozen";
  EXPECT_NEAR(outer.transform().position().y, 1.5f, 0.05f);

  world.scene.Destroy(toPost);
  Steps(2);
  EXPECT_FALSE(inner.GetComponent<Rigidbody>()->IsSleeping()) << "nothing ties the arm to the ground now";
  EXPECT_FALSE(outer.GetComponent<Rigidbody>()->IsSleeping()) << "joined only to the loose block, it wakes too";
  world.Simulate(1.5);
  EXPECT_LT(inner.transform().position().y, 0.6f) << "the arm fell";
  EXPECT_LT(outer.transform().position().y, 0.6f);
  EXPECT_NEAR(post.transform().position().y, 1, 0.01f) << "the post stands where it stood";
}

// A building is placed asleep, block on block with hairline gaps, so no contact tells that its
// bottom stands on the ground. Its first freeze (here while a ball bounces elsewhere) must not
// take it for hanging in the air and wake it whole; once its ground block is gone it falls.
TEST_F(FreezingTest, AColumnPlacedAsleepStaysFrozenUntilItsSupportGoes) {
  Ground();
  GameObject& bottom = Box("bottom", {0, 0.501f, 0}, {1, 1, 1}, 10);
  GameObject& middle = Box("middle", {0, 1.502f, 0}, {1, 1, 1}, 10);
  GameObject& top = Box("top", {0, 2.503f, 0}, {1, 1, 1}, 10);
  Join(middle, bottom, 1e6f);
  Join(top, middle, 1e6f);
  physics.SyncTransforms();  // placed as a level is: in the world, then put to sleep
  for (GameObject* block : {&bottom, &middle, &top}) block->GetComponent<Rigidbody>()->Sleep();
  Box("ball", {10, 3, 0}, {1, 1, 1}, 1);  // awake: the world keeps stepping
  Steps(2);
  world.Simulate(2);
  for (GameObject* block : {&bottom, &middle, &top})
    EXPECT_TRUE(block->GetComponent<Rigidbody>()->IsSleeping()) << block->name << " stands on the ground";
  EXPECT_NEAR(top.transform().position().y, 2.503f, 0.01f);

  world.scene.Destroy(bottom);
  world.Simulate(1.5);
  EXPECT_LT(top.transform().position().y, 2.0f) << "without its ground block the column falls";
}

// A frozen block counted as resting on the ground falls when that ground leaves the world.
TEST_F(FreezingTest, AFrozenBlockFallsWhenTheGroundItRestsOnGoes) {
  GameObject& ground = Ground();
  GameObject& block = Box("block", {0, 0.501f, 0}, {1, 1, 1}, 10);
  physics.SyncTransforms();
  block.GetComponent<Rigidbody>()->Sleep();
  Box("ball", {10, 3, 0}, {1, 1, 1}, 1);  // awake: the world keeps stepping
  world.Simulate(1);
  ASSERT_TRUE(block.GetComponent<Rigidbody>()->IsSleeping());

  world.scene.Destroy(ground);
  world.Simulate(1);
  EXPECT_LT(block.transform().position().y, 0) << "nothing holds it up now";
}

// What strikes a frozen body moves it in the very step it arrives: it is woken before the
// solver, so it takes its share of the push instead of acting as a fixed wall for one step.
struct StrikeCase {
  const char* name;
  bool blast;  // a sphere switched on around the block; else a ball thrown at it
};

class FrozenStrikeTest : public FreezingTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FrozenStrikeTest, TheFrozenBodyMovesInTheStepItIsStruck) {
  Ground();
  GameObject& block = Box("block", {0, 0.5f, 0}, {1, 1, 1}, 5);
  // The blast is held in place like a bursting rocket; the ball waits far away.
  GameObject& striker = Ball("striker", {-3, 0.5f, 0}, 0.1f, 50);
  auto* strikerBody = striker.GetComponent<Rigidbody>();
  strikerBody->SetUseGravity(false);
  if (GetParam().blast) strikerBody->SetConstraints(RigidbodyConstraints::FreezeAll);
  ASSERT_TRUE(SettleUntilAsleep({&block}));
  auto* body = block.GetComponent<Rigidbody>();
  if (GetParam().blast) {
    striker.transform().SetPosition({-0.9f, 0.5f, 0});
    striker.GetComponent<SphereCollider>()->SetRadius(1.0f);  // 0.6 deep into the block
    Steps(1);
  } else {
    strikerBody->SetVelocity({40, 0, 0});
    for (int step = 0; step < 20 && body->velocity().x < 0.1f; ++step) Steps(1);
    EXPECT_GT(strikerBody->velocity().x, 0) << "the ball is not thrown back as if from a fixed wall";
  }
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_GT(body->velocity().x, 1) << "pushed in the step it was struck";
}

INSTANTIATE_TEST_SUITE_P(Strikes, FrozenStrikeTest,
                         ::testing::Values(StrikeCase{"BlastSwitchedOn", true}, StrikeCase{"BallThrown", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frozen block held up only through a body that fails wakes, so its weight comes onto that
// body. Here the body is a ball hinged to the block above and to the block below, free to spin
// between them. It fails when it lost a joint and moves, or, however still, while that loss is
// fresh (within freshDamageTime): a stump just cut is tested with the weight above it. Held up
// through a ball that spins but is whole, through one whose damage is old and that holds
// still, or by a still post as well, the block stays frozen.
struct HeldUpCase {
  const char* name;
  bool ballLosesAJoint;
  bool topOnThePost;
  float spin;            // radians a second given to the ball
  bool damageIsOld;      // the ball is woken only after freshDamageTime has passed
  bool topWakes;
};

class HeldUpByAFailingBodyTest : public FreezingTest, public ::testing::WithParamInterface<HeldUpCase> {};

TEST_P(HeldUpByAFailingBodyTest, AFrozenBodyWakesWhenAllThatHoldsItUpFails) {
  const HeldUpCase& c = GetParam();
  Ground();
  GameObject& bottom = Box("bottom", {0, 0.5f, 0}, {1, 1, 1}, 10);
  GameObject& ball = Ball("ball", {0, 1.501f, 0}, 0.5f, 10);
  GameObject& top = Box("top", {0, 2.502f, 0}, {1, 1, 1}, 10);
  GameObject& post = Box("post", {1.001f, 1.5f, 0}, {1, 3, 1}, 10);
  for (GameObject* other : {&bottom, &top}) {
    auto& hinge = ball.AddComponent<HingeJoint>();  // about x, through the ball's centre
    hinge.SetConnectedBody(other->GetComponent<Rigidbody>());
    hinge.SetBreakForce(1e6f);
    hinge.SetBreakTorque(1e6f);
  }
  FixedJoint* spare = c.ballLosesAJoint ? &Join(ball, post, 1e6f) : nullptr;
  if (c.topOnThePost) Join(top, post, 1e6f);
  ASSERT_TRUE(SettleUntilAsleep({&bottom, &ball, &top, &post}));
  if (spare) {
    world.scene.Destroy(*spare);
    Steps(1);  // the joint goes at the end of the frame
  }
  if (c.damageIsOld) Steps(int((physics.settings().freshDamageTime + 0.5f) / 0.02f));
  ASSERT_TRUE(top.GetComponent<Rigidbody>()->IsSleeping()) << "a frozen ball holds it up meanwhile";
  Rigidbody& ballBody = *ball.GetComponent<Rigidbody>();
  ballBody.WakeUp();
  ballBody.SetAngularVelocity({c.spin, 0, 0});
  Steps(1);
  ASSERT_FALSE(ballBody.IsSleeping());
  if (c.spin > 0) {
    EXPECT_GT(ballBody.angularVelocity().magnitude(), 1.0f) << "it spins on its hinges";
  }
  EXPECT_EQ(!top.GetComponent<Rigidbody>()->IsSleeping(), c.topWakes);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldUpByAFailingBodyTest,
                         ::testing::Values(HeldUpCase{"ThroughADamagedMovingBall", true, false, 3, false, true},
                                           HeldUpCase{"ThroughAWholeMovingBall", false, false, 3, false, false},
                                           HeldUpCase{"AlsoByAStillPost", true, true, 3, false, false},
                                           HeldUpCase{"ThroughAFreshlyDamagedStillBall", true, false, 0, false, true},
                                           HeldUpCase{"ThroughAStillBallDamagedLongAgo", true, false, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A block resting on the ground carries a wheel on a hinge through its centre, so nothing
// but the wheel's spin and its drag moves them. The block is still from the first step on.
class TurningWheelTest : public FreezingTest {
 protected:
  void Build(float spin, float drag) {
    Ground();
    base = &Box("base", {0, 0.5f, 0}, {1, 1, 1}, 50);
    wheel = &Box("wheel", {1.2f, 0.5f, 0}, {0.2f, 0.5f, 0.5f}, 1);  // clear of the ground as it turns
    auto& hinge = wheel->AddComponent<HingeJoint>();
    hinge.SetAxis({1, 0, 0});
    hinge.SetConnectedBody(base->GetComponent<Rigidbody>());
    Rigidbody& body = *wheel->GetComponent<Rigidbody>();
    body.SetAngularDrag(drag);
    body.SetAngularVelocity({spin, 0, 0});
  }
  // Steps until both bodies read as asleep (at most `seconds`); the seconds each took.
  std::pair<double, double> SecondsUntilAsleep(double seconds) {
    double baseAt = -1, wheelAt = -1;
    for (int step = 1; step <= int(seconds / 0.02) && (baseAt < 0 || wheelAt < 0); ++step) {
      Steps(1);
      if (baseAt < 0 && base->GetComponent<Rigidbody>()->IsSleeping()) baseAt = step * 0.02;
      if (wheelAt < 0 && wheel->GetComponent<Rigidbody>()->IsSleeping()) wheelAt = step * 0.02;
    }
    return {baseAt, wheelAt};
  }
  GameObject* base = nullptr;
  GameObject* wheel = nullptr;
};

// A still body joined to one that moves does not freeze on its own (it would stop the other
// within one step); both freeze in the same step once the wheel has slowed to a stop.
TEST_F(TurningWheelTest, AStillBodyFreezesOnlyWithTheMovingBodyJoinedToIt) {
  Build(2.0f, 1.0f);  // the spin falls under the sleep speed after about 2 s
  auto [baseAt, wheelAt] = SecondsUntilAsleep(6);
  ASSERT_GT(wheelAt, 2.0) << "the wheel turns for about 2 s";
  EXPECT_DOUBLE_EQ(baseAt, wheelAt) << "the base froze at " << baseAt << " s, the wheel at " << wheelAt << " s";
}

// A joined group with one member that never quite stops (a wheel turning on without drag,
// slower than slowGroupSpeedFactor x the sleep speed) freezes whole once the base has been
// still for slowGroupFreezeTime; one turning faster keeps it awake.
TEST_F(TurningWheelTest, AGroupThatOnlyCreepsFreezesWholeAfterItsLongWait) {
  Build(0.5f, 0.0f);
  const double wait = physics.settings().slowGroupFreezeTime;
  auto [baseAt, wheelAt] = SecondsUntilAsleep(wait + 1);
  EXPECT_GE(baseAt, wait) << "not before the wait";
  EXPECT_DOUBLE_EQ(baseAt, wheelAt) << "the group freezes whole";
}

TEST_F(TurningWheelTest, AGroupWithAFastMemberStaysAwake) {
  Build(2.0f, 0.0f);
  auto [baseAt, wheelAt] = SecondsUntilAsleep(physics.settings().slowGroupFreezeTime + 1);
  EXPECT_LT(baseAt, 0) << "the base froze at " << baseAt << " s";
  EXPECT_LT(wheelAt, 0);
}

}  // namespace
}  // namespace rubble
