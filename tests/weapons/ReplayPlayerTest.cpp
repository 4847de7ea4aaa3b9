// The replay player on a recording of real physics: the picture of each step is what the
// scene showed then, speeds, pause, the hold at the end and the blend between two steps.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "content/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderRegistry.h"
#include "support/TestWorld.h"
#include "weapons/ReplayPlayer.h"
#include "weapons/ReplayRecorder.h"

namespace rubble {
namespace {

constexpr int kSteps = 60;  // recorded, one a frame

class ReplayPlayerTest : public ::testing::Test {
 protected:
  ReplayPlayerTest()
      : world(1.0 / 50.0),
        physics(world.scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings())),
        recorder(world.scene.AddSystem<ReplayRecorder>(world.scene)),
        player(world.Create("player").AddComponent<ReplayPlayer>()) {
    GameObject& ground = Shown({0, -1, 0});
    ground.transform().SetLocalScale({40, 2, 40});
    ground.AddComponent<BoxCollider>();
    for (int i = 0; i < 4; ++i) {
      GameObject& box = Shown({float(i) * 1.5f, 2.0f + float(i), 0});
      box.transform().SetRotation(Quaternion::Euler(10.0f * float(i), 20, 0));
      box.AddComponent<BoxCollider>();
      box.AddComponent<Rigidbody>();
    }
    recorder.SetRecording(true);
    for (int step = 0; step < kSteps; ++step) {
      world.Step(1);
      pictures.push_back(Picture());
    }
    recorder.SetRecording(false);  // the live frames between the cases below add nothing
    player.recorder = &recorder;
  }

  GameObject& Shown(const Vector3& at) {
    GameObject& object = world.Create("box");
    object.transform().SetPosition(at);
    object.AddComponent<MeshFilter>(Primitives::Cube());
    object.AddComponent<MeshRenderer>();
    return object;
  }
  // What the scene shows now, by slot.
  std::map<std::int64_t, Vector3> Picture() const {
    std::map<std::int64_t, Vector3> shown;
    for (MeshRenderer* r : RenderRegistry<MeshRenderer>::all())
      if (r->isActiveAndEnabled() && &r->scene() == &world.scene) shown[recorder.SlotOf(*r)] = r->transform().position();
    return shown;
  }
  std::vector<MeshInstance> Drawn() const {
    std::vector<MeshInstance> out;
    player.Fill(out);
    return out;
  }
  void ExpectDrawn(const std::map<std::int64_t, Vector3>& expected, const char* when) {
    std::vector<MeshInstance> drawn = Drawn();
    ASSERT_EQ(drawn.size(), expected.size()) << when;
    size_t i = 0;  // the player draws in slot order, as the map holds them
    for (const auto& [slot, position] : expected) {
      EXPECT_NEAR(Vector3::Distance(drawn[i].position, position), 0, 1e-4) << when << ", slot " << slot;
      EXPECT_EQ(drawn[i].mesh, recorder.buffer().look(std::uint32_t(slot)).mesh.get());
      ++i;
    }
  }
  void Play() {
    ASSERT_TRUE(player.Begin());
    world.scene.SuspendSimulation([this](const Component& c) { return &c == &player; });
  }

  testing::TestWorld world;
  PhysicsWorld& physics;
  ReplayRecorder& recorder;
  ReplayPlayer& player;
  std::vector<std::map<std::int64_t, Vector3>> pictures;  // after each recorded step
};

TEST_F(ReplayPlayerTest, EachFrameAtNormalSpeedShowsTheNextStepAsTheSceneShowedIt) {
  const std::uint64_t physicsSteps = physics.stats().steps;
  Play();
  ExpectDrawn(pictures[0], "at the start");
  for (int frame = 1; frame < kSteps; ++frame) {
    world.Step(1);
    ASSERT_EQ(player.stepShown(), size_t(frame));
    ExpectDrawn(pictures[size_t(frame)], "playing");
    if (HasFailure()) return;
  }
  EXPECT_EQ(physics.stats().steps, physicsSteps) << "playback runs no physics";
  EXPECT_EQ(recorder.buffer().stepCount(), size_t(kSteps)) << "and records nothing";
  EXPECT_EQ(player.framesDrawn(), kSteps - 1);
}

TEST_F(ReplayPlayerTest, EverySpeedReachesTheEndInItsTimeAndHoldsThere) {
  for (int speed = 0; speed < ReplayPlayer::kSpeedCount; ++speed) {
    Play();
    player.SetSpeedIndex(speed);
    // (kSteps - 1) steps of 0.02 s, each frame playing 0.02 s times the speed.
    const int expectedFrames = int(std::ceil((kSteps - 1) / ReplayPlayer::kSpeeds[speed] - 1e-6));
    int frames = 0;
    while (!player.atEnd() && frames < 1000) {
      world.Step(1);
      ++frames;
    }
    EXPECT_EQ(frames, expectedFrames) << "at " << ReplayPlayer::kSpeeds[speed] << "x";
    world.Step(20);
    EXPECT_TRUE(player.paused()) << "holds on the last step";
    EXPECT_EQ(player.stepShown(), size_t(kSteps - 1));
    ExpectDrawn(pictures.back(), "held at the end");
    player.SetPaused(false);
    EXPECT_EQ(player.stepShown(), 0u) << "resuming at the end starts again";
    player.End();
    world.scene.ResumeSimulation();
    world.Step(1);
  }
}

TEST_F(ReplayPlayerTest, PauseHoldsTheStepAndHalfSpeedBlendsBetweenSteps) {
  Play();
  world.Step(10);
  player.SetPaused(true);
  world.Step(30);
  EXPECT_EQ(player.stepShown(), 10u);
  ExpectDrawn(pictures[10], "paused");

  player.SetSpeedIndex(1);  // 0.5x: one frame is half a step
  player.SetPaused(false);
  world.Step(1);
  ASSERT_EQ(player.stepShown(), 10u);
  std::map<std::int64_t, Vector3> halfway;
  for (const auto& [slot, position] : pictures[10]) halfway[slot] = (position + pictures[11].at(slot)) * 0.5f;
  ExpectDrawn(halfway, "between steps 10 and 11");
  bool anyMoved = false;
  for (const auto& [slot, position] : pictures[10]) anyMoved = anyMoved || position != pictures[11].at(slot);
  EXPECT_TRUE(anyMoved) << "the boxes should still be falling at step 10";
}

TEST_F(ReplayPlayerTest, SeeksBackAndForthToTheStepOfThatTime) {
  Play();
  world.Step(40);
  player.SetPaused(true);
  struct Seek {
    double seconds;
    size_t step;
    bool onTheStep;  // no blend toward the next step: the picture is that step's
  };
  const Seek seeks[] = {{10 * 0.02, 10, true}, {50 * 0.02, 50, true}, {20.5 * 0.02, 20, false},
                        {-3, 0, true},         {99, kSteps - 1, true}, {0, 0, true}};
  for (const Seek& seek : seeks) {
    player.Seek(seek.seconds);
    EXPECT_EQ(player.stepShown(), seek.step) << seek.seconds << " s";
    if (seek.onTheStep) ExpectDrawn(pictures[seek.step], "after a seek");
  }
  world.Step(5);
  EXPECT_EQ(player.stepShown(), 0u) << "the pause holds after a seek";
}

TEST_F(ReplayPlayerTest, RefusesWithoutARecordingAndAnUnknownSpeed) {
  recorder.Clear();
  EXPECT_FALSE(player.Begin());
  EXPECT_FALSE(player.active());
  EXPECT_TRUE(Drawn().empty());
  LogCapture capture;
  player.SetSpeedIndex(7);
  EXPECT_TRUE(capture.Contains("replay: there is no speed 7"));
  EXPECT_EQ(player.speedIndex(), ReplayPlayer::kNormalSpeed);
}

}  // namespace
}  // namespace rubble
