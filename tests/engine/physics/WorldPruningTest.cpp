// Pruned contacts: touching bodies held in place through a common fixed-joined body skip their
// contacts, and collide again as soon as either loses a joint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace rubble {
namespace {

using testing::PhysicsRecorder;
using testing::PhysicsTest;

enum class Tie { CommonFixed, CommonHinge, SeparateTops, Direct };

struct PruneCase {
  const char* name;
  Tie tie;
  int pruned;  // pairs left out once the blocks touch
};

class PruneTest : public PhysicsTest {
 protected:
  // Two unit blocks side by side on the ground, touching: "left" at x 0, "right" at x 1.
  void Blocks() {
    Ground();
    left = &Box("left", {0, 0.5f, 0}, {1, 1, 1}, 1);
    right = &Box("right", {1, 0.5f, 0}, {1, 1, 1}, 1);
  }
  template <class J>
  static J& Join(GameObject& a, GameObject& b, float limit = 1e9f) {
    auto& joint = a.AddComponent<J>();
    joint.SetConnectedBody(b.GetComponent<Rigidbody>());
    joint.SetBreakForce(limit);
    joint.SetBreakTorque(limit);
    return joint;
  }
  // A beam lying across both blocks, joined to each.
  GameObject& Beam() { return Box("beam", {0.5f, 1.5f, 0}, {2, 1, 1}, 1); }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  GameObject* left = nullptr;
  GameObject* right = nullptr;
  std::vector<std::string> log;
};

class PrunedPairsTest : public PruneTest, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(PrunedPairsTest, OnlyNeighboursHeldThroughACommonFixedJoinedBodyArePruned) {
  Blocks();
  switch (GetParam().tie) {
    case Tie::CommonFixed: {
      GameObject& beam = Beam();
      Join<FixedJoint>(*left, beam), Join<FixedJoint>(*right, beam);
      break;
    }
    case Tie::CommonHinge: {
      GameObject& beam = Beam();
      Join<HingeJoint>(*left, beam), Join<HingeJoint>(*right, beam);
      break;
    }
    case Tie::SeparateTops: {  // each block has a cap of its own; the caps touch but are not joined
      Join<FixedJoint>(*left, Box("capL", {0, 1.5f, 0}, {1, 1, 1}, 1));
      Join<FixedJoint>(*right, Box("capR", {1, 1.5f, 0}, {1, 1, 1}, 1));
      break;
    }
    case Tie::Direct: {
      GameObject& beam = Beam();
      Join<FixedJoint>(*left, beam), Join<FixedJoint>(*right, beam), Join<FixedJoint>(*left, *right);
      break;
    }
  }
  Steps(5);
  EXPECT_EQ(physics.stats().prunedPairs, GetParam().pruned);
  world.Simulate(1);
  EXPECT_NEAR(left->transform().position().y, 0.5f, 0.02f) << "the blocks stand as they stood";
  EXPECT_NEAR(right->transform().position().x - left->transform().position().x, 1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Ties, PrunedPairsTest,
                         ::testing::Values(PruneCase{"CommonFixedBlock", Tie::CommonFixed, 1},
                                           PruneCase{"CommonHingedBlock", Tie::CommonHinge, 0},
                                           PruneCase{"NoCommonBlock", Tie::SeparateTops, 0},
                                           PruneCase{"JoinedToEachOther", Tie::Direct, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// How the left block loses its joint to the beam.
enum class Loss { JointDestroyed, JointBrokenByLoad, BeamDestroyed };

struct LossCase {
  const char* name;
  Loss loss;
};

class LostJointTest : public PruneTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostJointTest, ABlockThatLosesAJointCollidesWithItsNeighbourAgain) {
  Blocks();
  GameObject& beam = Beam();
  const bool byLoad = GetParam().loss == Loss::JointBrokenByLoad;
  FixedJoint& held = Join<FixedJoint>(*left, beam, byLoad ? 40.0f : 1e9f);
  Join<FixedJoint>(*right, beam);
  left->AddComponent<PhysicsRecorder>(&log, "left");
  world.Simulate(1);
  ASSERT_EQ(physics.stats().prunedPairs, 1);
  EXPECT_FALSE(Logged("left:CollisionStay:right")) << "pruned neighbours report no contact";

  switch (GetParam().loss) {
    case Loss::JointDestroyed: world.scene.Destroy(held); break;
    case Loss::JointBrokenByLoad: left->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3}); break;
    case Loss::BeamDestroyed: world.scene.Destroy(beam); break;
  }
  Steps(3);
  ASSERT_TRUE(!byLoad || Logged("left:JointBreak")) << "the pull along z tears the left block's joint";
  EXPECT_EQ(physics.stats().prunedPairs, 0);
  // The loose block is driven into its neighbour: it must meet it, not pass into it.
  log.clear();
  auto* body = left->GetComponent<Rigidbody>();
  const float rightStart = right->transform().position().x;
  for (int step = 0; step < 25; ++step) {
    body->SetVelocity({2, body->velocity().y, 0});
    Steps(1);
  }
  EXPECT_TRUE(Logged("left:CollisionEnter:right") || Logged("left:CollisionStay:right"));
  EXPECT_GT(right->transform().position().x - left->transform().position().x, 0.95f) << "no overlap";
  EXPECT_GT(right->transform().position().x, rightStart + 0.3f) << "the neighbour was pushed";
}

INSTANTIATE_TEST_SUITE_P(Losses, LostJointTest,
                         ::testing::Values(LossCase{"JointDestroyed", Loss::JointDestroyed},
                                           LossCase{"JointBrokenByLoad", Loss::JointBrokenByLoad},
                                           LossCase{"CommonBlockDestroyed", Loss::BeamDestroyed}),
                         [](const auto& info) { return std::string(info.param.name); });

// A piece of intact blocks that falls onto another intact block shares no joined block with
// it: it lands on it instead of passing through.
TEST_F(PruneTest, AFallingIntactPieceLandsOnIntactBlocks) {
  Blocks();
  GameObject& beam = Beam();
  Join<FixedJoint>(*left, beam), Join<FixedJoint>(*right, beam);
  GameObject& top = Box("top", {0.5f, 5, 0}, {1, 1, 1}, 1);
  GameObject& topCap = Box("topCap", {0.5f, 6, 0}, {1, 1, 1}, 1);
  Join<FixedJoint>(top, topCap);
  world.Simulate(2);
  EXPECT_NEAR(top.transform().position().y, 2.5f, 0.05f) << "it rests on the beam";
  EXPECT_EQ(physics.stats().prunedPairs, 1);
}

}  // namespace
}  // namespace rubble
