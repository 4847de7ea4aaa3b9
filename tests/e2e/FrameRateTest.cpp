// The same shot played at different frame rates does the same damage: physics runs in fixed
// steps only, and a shot's forces and impulses do not hang on how many steps a frame runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/PlaySession.h"
#include "weapons/ShotController.h"
#include "records/GameData.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

// One robot thrown at the office block (level 6) from the home view, the game running at `fps`:
// the joints it tears in the 6 s after the throw.
std::uint64_t JointsTornByARobotAt(int fps) {
  GameData::data.reset();
  Time::SetTimeScale(1);
  Screen::SetSize(1280, 720);
  test::RecordWorld services;
  testing::TestWorld world(1.0 / fps, 20261229);
  world.scene.AddSystem<PhysicsWorld>();
  world.scene.AddSystem<AudioSystem>();
  auto play = std::make_unique<PlaySession>(world.scene, services.context);
  std::string error;
  PlayOptions options;
  options.level = 6;
  options.weapon = "robot";
  EXPECT_TRUE(play->Start(options, error)) << error;
  // The camera eases into its home view and the building settles until everything sleeps.
  world.Simulate(3);
  auto* physics = world.scene.GetSystem<PhysicsWorld>();
  for (int i = 0; i < 70 && physics->stats().awakeBodies > 0; ++i) world.Simulate(0.1);
  EXPECT_EQ(physics->stats().awakeBodies, 0) << "at " << fps << " fps the building came to rest";
  // Effects draw from the one random source every frame; the throw's own draws (its spin) start
  // from the same state at every rate.
  Random::InitState(11);
  // Aimed at the lower left of the block's front, wherever the framed home view shows it.
  Vector3 aim = Camera::main()->WorldToScreenPoint({-9.3f, 0.95f, -6.8f});
  world.input.Tap(Time::frameCount() + 1, {aim.x, aim.y});
  world.Simulate(6);
  EXPECT_EQ(play->shots().shotsFired, 1);
  const std::uint64_t torn = play->jointsBroken();
  play.reset();
  GameData::data.reset();
  return torn;
}

TEST(FrameRate, ARobotTearsAsManyJointsAt30And144FramesASecond) {
  const std::uint64_t slow = JointsTornByARobotAt(30), fast = JointsTornByARobotAt(144);
  ASSERT_GT(std::min(slow, fast), 0u) << "the robot reached the building";
  const double spread = double(std::max(slow, fast)) / double(std::min(slow, fast));
  EXPECT_LE(spread, 1.3) << "joints torn: " << slow << " at 30 fps, " << fast << " at 144 fps";
}

}  // namespace
}  // namespace rubble
