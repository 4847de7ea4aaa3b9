// The fixed steps a frame runs: as many as its game time is due, up to the 1/3 s cap, and one
// a frame while the steps take longer on the clock than the game time they advance.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace rubble {
namespace {

// A physics stand-in whose every step costs `cost` seconds on the manual clock.
class CostlySteps final : public SceneSystem {
 public:
  explicit CostlySteps(ManualClock& clock) : clock_(clock) {}
  void PhysicsStep(float) override {
    ++steps;
    clock_.Advance(cost);
  }
  double cost = 0;
  int steps = 0;

 private:
  ManualClock& clock_;
};

class FixedStepsTest : public ::testing::Test {
 protected:
  FixedStepsTest() : clock(0.1), scene(&clock), physics(scene.AddSystem<CostlySteps>(clock)) { Time::SetTimeScale(1); }
  ~FixedStepsTest() override { Time::SetTimeScale(1); }

  // Steps run in each of `frames` frames, and whether game time kept with the fixed steps.
  std::vector<int> Frames(int frames) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
      const int before = physics.steps;
      scene.RunFrame();
      counts.push_back(physics.steps - before);
      EXPECT_NEAR(Time::time(), Time::fixedTime(), Time::fixedDeltaTime()) << "frame " << Time::frameCount();
    }
    return counts;
  }

  ManualClock clock;  // frames of 0.1 s: five steps of 0.02 s are due each frame
  Scene scene;
  CostlySteps& physics;
};

TEST_F(FixedStepsTest, StepsFasterThanRealTimeRunAllThatIsDue) {
  physics.cost = 0.015;  // 75 ms of steps in a 100 ms frame
  EXPECT_EQ(Frames(4), (std::vector<int>{5, 5, 5, 5}));
}

TEST_F(FixedStepsTest, StepsSlowerThanRealTimeRunOneAFrameUntilTheyAreFastAgain) {
  physics.cost = 0.03;
  EXPECT_EQ(Frames(4), (std::vector<int>{5, 1, 1, 1})) << "the first frame cannot know; then one step a frame, no backlog";
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime()) << "game time advances by the one step";
  physics.cost = 0.005;
  EXPECT_EQ(Frames(3), (std::vector<int>{1, 5, 5})) << "fast steps again: the game catches up with real time";
}

TEST_F(FixedStepsTest, InSlowMotionAStepHasMoreRealTimeToTake) {
  Time::SetTimeScale(0.5f);  // a step of 0.02 s of game time spans 0.04 s of real time
  physics.cost = 0.03;       // slower than its game time, faster than its real time
  int total = 0;
  for (int n : Frames(4)) total += n;
  EXPECT_EQ(total, 10) << "0.4 s of real time at half speed, none of it dropped";
}

}  // namespace
}  // namespace rubble
