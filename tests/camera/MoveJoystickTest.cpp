// The single-stick mover: a finger on its stick moves the object along the object's own axes,
// a step each physics step, by the stick's reading x speed x the real length of the frame.
#include "camera/MoveJoystick.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UiTestWorld.h"
#include "engine/ui/VirtualJoystick.h"

namespace rubble::testing {
namespace {

struct StepCounter final : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST(MoveJoystickTest, AHeldStickMovesTheObjectAlongItsOwnAxesEachPhysicsStep) {
  Time::SetTimeScale(1);
  UiTestWorld world;
  auto& stick = world.Make<VirtualJoystick>("moveStick", {0, 0}, {400, 400}, {100, 100});
  GameObject& mover = world.Create("mover");
  mover.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // its forward is the world's +x
  auto& move = mover.AddComponent<MoveJoystick>();
  auto& counter = mover.AddComponent<StepCounter>();
  move.speed = 6;
  move.variableJoystick = &stick;
  world.Step(1);

  // The finger pulls the handle straight down by half the base's radius, and holds it there.
  const Vector2 centre = UiTestWorld::Centre(stick);
  const Vector2 held{centre.x, centre.y - stick.BaseRadius() * 0.5f};
  const int frame = Time::frameCount() + 1, frames = 60;
  world.input.AddTouch(frame, 0, centre, TouchPhase::Began);
  for (int i = 1; i < frames; ++i)
    world.input.AddTouch(frame + i, 0, held, i == 1 ? TouchPhase::Moved : TouchPhase::Stationary);
  world.input.AddTouch(frame + frames, 0, held, TouchPhase::Ended);
  world.Step(2);
  ASSERT_NEAR(stick.Vertical(), -0.5f, 1e-4f);
  const Vector3 start = mover.transform().position();
  const int stepsBefore = counter.steps;
  world.Step(frames - 2);
  const double steps = counter.steps - stepsBefore;
  ASSERT_GT(steps, 0);
  const Vector3 moved = mover.transform().position() - start;
  EXPECT_NEAR(moved.x, -0.5 * move.speed * steps / 60.0, 1e-4) << "backwards along its own forward axis";
  EXPECT_NEAR(moved.z, 0, 1e-5);

  world.Step(3);  // the finger is up: the stick reads 0 and nothing moves
  const Vector3 rest = mover.transform().position();
  world.Step(10);
  EXPECT_EQ(mover.transform().position(), rest);
}

}  // namespace
}  // namespace rubble::testing
