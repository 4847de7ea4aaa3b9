// The replay's ring of physics steps: compact poses, its two bounds (kept seconds, bytes),
// the base state the dropped steps fold into, and slots reused once nothing refers to them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "weapons/ReplayBuffer.h"

namespace rubble {
namespace {

float RotationError(const Quaternion& a, const Quaternion& b) {
  return 1.0f - std::fabs(Quaternion::Dot(a.normalized(), b.normalized()));
}

TEST(ReplayPoseTest, RotationSurvivesTheSixteenBitFormInEveryQuadrant) {
  const Quaternion cases[] = {
      Quaternion::identity(),
      Quaternion(0, 0, 0, -1),
      Quaternion::Euler(180, 0, 0),
      Quaternion::Euler(0, 180, 0),
      Quaternion::Euler(0, 0, 180),
      Quaternion::Euler(90, 45, -30),
      Quaternion::Euler(-170, 10, 95),
      Quaternion(0.5f, -0.5f, 0.5f, -0.5f),                 // four equal components
      Quaternion(0.7071068f, 0.7071068f, 0, 0),            // two largest tie
      Quaternion(-0.1f, -0.9f, 0.3f, -0.2f).normalized(),  // negative largest
  };
  for (const Quaternion& q : cases) {
    ReplayPose pose;
    pose.SetPose({1.5f, -2.25f, 1e6f}, q);
    EXPECT_LT(RotationError(pose.Rotation(), q), 1e-8f) << q.x << " " << q.y << " " << q.z << " " << q.w;
    EXPECT_EQ(pose.Position(), Vector3(1.5f, -2.25f, 1e6f));
    ReplayPose negated;
    negated.SetPose({1.5f, -2.25f, 1e6f}, {-q.x, -q.y, -q.z, -q.w});
    EXPECT_TRUE(pose.SamePose(negated)) << "q and -q are one rotation";
  }
  ReplayPose a, b;
  a.SetPose({0, 1, 0}, Quaternion::Euler(0, 30, 0));
  b.SetPose({0, 1, 0}, Quaternion::Euler(0, 31, 0));
  EXPECT_FALSE(a.SamePose(b));
  b.SetPose({0, 1.0001f, 0}, Quaternion::Euler(0, 30, 0));
  EXPECT_FALSE(a.SamePose(b));
}

ReplayPose Move(std::uint32_t slot, float x, std::uint16_t flags = 0) {
  ReplayPose pose;
  pose.slot = slot;
  pose.SetPose({x, 0, 0}, Quaternion::identity());
  pose.flags |= flags;
  return pose;
}

// Steps of `moving` random moves among `slots` slots, some hidden and shown again; the truth
// is every step applied in order, which the base plus the kept steps must equal at all times.
struct BoundCase {
  const char* name;
  double seconds;
  std::size_t budget;
  int slots;
  int moving;
  int steps;
};

class ReplayBufferBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ReplayBufferBounds, StaysWithinItsBoundsAndKeepsTheSameState) {
  const BoundCase& c = GetParam();
  ReplayBuffer buffer({c.seconds, c.budget});
  for (int i = 0; i < c.slots; ++i) buffer.AddSlot({});
  std::vector<ReplaySlotState> truth;
  std::mt19937 random(7);
  std::vector<ReplayPose> changes;
  bool boundHit = false;
  for (int step = 0; step < c.steps; ++step) {
    changes.clear();
    for (int i = 0; i < c.moving; ++i) {
      const auto slot = std::uint32_t(random() % std::uint32_t(c.slots));
      changes.push_back(random() % 10 == 0 ? Move(slot, 0, ReplayPose::kHides) : Move(slot, float(step) + 0.5f));
    }
    const double time = step * 0.02;
    buffer.AddStep(time, changes);
    for (const ReplayPose& change : changes) ReplayBuffer::Apply(truth, change);

    ASSERT_LE(buffer.bytesUsed(), c.budget) << "step " << step;
    ASSERT_LT(buffer.keptSeconds(), c.seconds) << "step " << step;
    ASSERT_FALSE(buffer.empty());
    EXPECT_EQ(buffer.step(buffer.stepCount() - 1).time, time);
    boundHit = boundHit || buffer.stepCount() < size_t(step + 1);
    if (step % 97 != 0 && step != c.steps - 1) continue;
    std::vector<ReplaySlotState> rebuilt = buffer.base();
    for (size_t s = 0; s < buffer.stepCount(); ++s)
      for (std::uint64_t i = 0; i < buffer.step(s).count; ++i)
        ReplayBuffer::Apply(rebuilt, buffer.change(buffer.step(s).first + i));
    rebuilt.resize(truth.size());
    for (size_t slot = 0; slot < truth.size(); ++slot) {
      ASSERT_EQ(rebuilt[slot].shown, truth[slot].shown) << "slot " << slot << " at step " << step;
      if (truth[slot].shown) {
        ASSERT_TRUE(rebuilt[slot].pose.SamePose(truth[slot].pose)) << "slot " << slot;
      }
    }
  }
  EXPECT_TRUE(boundHit) << "the case never reached a bound";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayBufferBounds,
    ::testing::Values(
        // 20 s of 50 steps a second with a roomy budget: time is the bound (1000 steps kept).
        BoundCase{"Seconds", 20, std::size_t(8) << 20, 300, 40, 3000},
        // A tight budget: bytes are the bound long before 20 s.
        BoundCase{"Budget", 20, std::size_t(1) << 20, 2000, 900, 400},
        // Steps with nothing moving cost their header only.
        BoundCase{"Still", 1, std::size_t(1) << 20, 10, 0, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayBufferTest, KeepsTheLastTwentySecondsOfFiftyStepsASecond) {
  ReplayBuffer buffer;
  buffer.AddSlot({});
  const ReplayPose moved = Move(0, 1);
  for (int step = 0; step < 5000; ++step) buffer.AddStep(step * 0.02, std::span(&moved, 1));
  EXPECT_EQ(buffer.stepCount(), 1000u);
  EXPECT_NEAR(buffer.keptSeconds(), 19.98, 1e-9);
}

TEST(ReplayBufferTest, RetiredSlotsAreReusedOnlyOnceNothingKeptShowsThem) {
  ReplayBuffer buffer({1, std::size_t(4) << 20});
  std::vector<ReplayPose> changes;
  std::uint32_t previous = 0;
  bool havePrevious = false;
  // A new thing every step, the one before it hidden and retired (a robot limb, a pool copy).
  for (int step = 0; step < 2000; ++step) {
    changes.clear();
    const std::uint32_t slot = buffer.AddSlot({});
    changes.push_back(Move(slot, float(step), ReplayPose::kAppears));
    if (havePrevious) {
      changes.push_back(Move(previous, 0, ReplayPose::kHides));
      buffer.RetireSlot(previous);
      ASSERT_NE(slot, previous);
    }
    buffer.AddStep(step * 0.02, changes);
    previous = slot;
    havePrevious = true;
    // Every kept step shows its own slot: none of those may have been handed out again.
    std::set<std::uint32_t> shownByKeptSteps;
    for (size_t s = 0; s < buffer.stepCount(); ++s) shownByKeptSteps.insert(buffer.change(buffer.step(s).first).slot);
    ASSERT_EQ(shownByKeptSteps.size(), buffer.stepCount()) << "step " << step;
  }
  // 50 steps kept plus at most one sweep's worth waiting to be freed.
  EXPECT_LE(buffer.slotCount(), 50u + 50u + 2u);
}

TEST(ReplayBufferTest, AStepLargerThanTheBudgetStartsOverWithALogLine) {
  ReplayBuffer buffer({20, 256 * 1024});
  buffer.AddSlot({});
  const ReplayPose one = Move(0, 1);
  buffer.AddStep(0, std::span(&one, 1));
  ASSERT_EQ(buffer.stepCount(), 1u);
  std::vector<ReplayPose> huge(10'000, one);
  LogCapture capture;
  buffer.AddStep(0.02, huge);
  EXPECT_TRUE(capture.Contains("replay: one physics step of 10000 changes does not fit")) << capture.Texts().size();
  EXPECT_TRUE(buffer.empty());
  EXPECT_LE(buffer.bytesUsed(), 256u * 1024u);
}

}  // namespace
}  // namespace rubble
