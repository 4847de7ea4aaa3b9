// A suspended simulation (what the instant replay runs on): what still runs, what waits, when a
// request takes effect, and that the resumed run is the run that was never suspended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

using testing::TestWorld;

// Counts its moments and runs a task of each kind of wait, counting their resumptions.
class Counter : public Component {
 public:
  int fixed = 0, updates = 0, lates = 0, nextFrames = 0, gameSeconds = 0, realSeconds = 0;
  double gameTimeSum = 0;  // what game-time code read in Update

  void Start() override {
    StartTask(EveryFrame());
    StartTask(EveryGameSecond());
    StartTask(EveryRealSecond());
  }
  void FixedUpdate() override { ++fixed; }
  void Update() override {
    ++updates;
    gameTimeSum += Time::deltaTime();
  }
  void LateUpdate() override { ++lates; }

 private:
  Task EveryFrame() {
    for (;;) {
      co_await NextFrame();
      ++nextFrames;
    }
  }
  Task EveryGameSecond() {
    for (;;) {
      co_await Seconds(1);
      ++gameSeconds;
    }
  }
  Task EveryRealSecond() {
    for (;;) {
      co_await RealSeconds(1);
      ++realSeconds;
    }
  }
};

struct Counts {
  int fixed, updates, lates, nextFrames, gameSeconds, realSeconds;
  static Counts Of(const Counter& c) { return {c.fixed, c.updates, c.lates, c.nextFrames, c.gameSeconds, c.realSeconds}; }
  Counts operator-(const Counts& o) const {
    return {fixed - o.fixed,         updates - o.updates,         lates - o.lates,
            nextFrames - o.nextFrames, gameSeconds - o.gameSeconds, realSeconds - o.realSeconds};
  }
};

class SceneSuspendTest : public ::testing::Test {
 protected:
  SceneSuspendTest() { world.Step(1); }
  TestWorld world{0.02};  // one fixed step per frame
  Counter& simulation = world.Create("simulation").AddComponent<Counter>();
  Counter& interface = world.Create("interface").AddComponent<Counter>();
  void Suspend() {
    world.scene.SuspendSimulation([this](const Component& c) { return &c == &interface; });
  }
};

TEST_F(SceneSuspendTest, OnlyTheKeptComponentsRunAndGameTimeStandsStill) {
  world.Step(60);
  const Counts simBefore = Counts::Of(simulation), uiBefore = Counts::Of(interface);
  const double gameTime = Time::timeAsDouble(), realTime = Time::unscaledTimeAsDouble();
  const double gameTimeRead = interface.gameTimeSum;
  Suspend();
  world.Step(100);  // two real seconds
  ASSERT_TRUE(world.scene.simulationSuspended());
  const Counts sim = Counts::Of(simulation) - simBefore, ui = Counts::Of(interface) - uiBefore;
  struct Row {
    const char* what;
    int simulation, interface;
  };
  const Row rows[] = {
      {"FixedUpdate", sim.fixed, ui.fixed},           {"Update", sim.updates, ui.updates},
      {"LateUpdate", sim.lates, ui.lates},            {"NextFrame task", sim.nextFrames, ui.nextFrames},
      {"game-second task", sim.gameSeconds, ui.gameSeconds}, {"real-second task", sim.realSeconds, ui.realSeconds},
  };
  const int expected[][2] = {{0, 0}, {0, 100}, {0, 100}, {0, 100}, {0, 0}, {0, 2}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].simulation, expected[i][0]) << rows[i].what << " of the suspended simulation";
    EXPECT_EQ(rows[i].interface, expected[i][1]) << rows[i].what << " of a component kept running";
  }
  EXPECT_EQ(Time::timeAsDouble(), gameTime);
  EXPECT_EQ(interface.gameTimeSum, gameTimeRead) << "deltaTime reads 0 while suspended";
  EXPECT_NEAR(Time::unscaledTimeAsDouble() - realTime, 2.0, 1e-9);
}

TEST_F(SceneSuspendTest, RequestsTakeEffectAtTheNextFrameAndTheResumedRunIsTheUnsuspendedOne) {
  // Asked from inside a frame (a button's listener, a key): that frame stays what it began as.
  struct Asker : Component {
    std::function<void()> ask;
    void Update() override {
      if (ask) std::exchange(ask, nullptr)();
    }
  };
  Asker& asker = world.Create("asker").AddComponent<Asker>();
  auto keep = [&](const Component& c) { return &c == &interface || &c == &asker; };
  world.Step(1);
  const int fixedBefore = simulation.fixed;
  asker.ask = [&] { world.scene.SuspendSimulation(keep); };
  world.Step(1);
  EXPECT_FALSE(world.scene.simulationSuspended()) << "the frame that asked stays live";
  EXPECT_EQ(simulation.fixed, fixedBefore + 1);
  world.Step(1);
  EXPECT_TRUE(world.scene.simulationSuspended());
  world.Step(30);
  asker.ask = [&] { world.scene.ResumeSimulation(); };
  world.Step(1);
  EXPECT_TRUE(world.scene.simulationSuspended()) << "the frame that asked to resume stays suspended";
  EXPECT_EQ(simulation.fixed, fixedBefore + 1);
  world.Step(1);
  EXPECT_FALSE(world.scene.simulationSuspended());
  EXPECT_EQ(simulation.fixed, fixedBefore + 2);
  world.Step(7);

  // The same number of live frames without any suspension gives the same counts and game time.
  const int liveFrames = Counts::Of(simulation).updates;
  const double gameTime = Time::timeAsDouble();  // a new scene starts the clock again
  const Counts suspendedRun = Counts::Of(simulation);
  TestWorld reference(0.02);
  Counter& alone = reference.Create("simulation").AddComponent<Counter>();
  reference.Step(liveFrames);
  const Counts plain = Counts::Of(alone);
  EXPECT_EQ(plain.fixed, suspendedRun.fixed);
  EXPECT_EQ(plain.updates, suspendedRun.updates);
  EXPECT_EQ(plain.nextFrames, suspendedRun.nextFrames);
  EXPECT_EQ(plain.gameSeconds, suspendedRun.gameSeconds);
  EXPECT_EQ(Time::timeAsDouble(), gameTime);
}

}  // namespace
}  // namespace rubble
