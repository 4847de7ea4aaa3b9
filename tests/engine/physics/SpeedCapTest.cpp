#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"

namespace rubble::testing {
namespace {

class SpeedCapTest : public PhysicsTest {};

// The cap acts on what the solver leaves, before the body moves: a capped body thrown fast
// covers no more than its cap allows in that very step and keeps its heading; an uncapped one
// beside it keeps its speed.
TEST_F(SpeedCapTest, ACappedBodyMovesAtMostItsCapInTheStepItWasThrown) {
  GameObject& capped = Box("capped", {0, 50, 0}, {1, 1, 1}, 1);
  GameObject& free = Box("free", {10, 50, 0}, {1, 1, 1}, 1);
  for (GameObject* g : {&capped, &free}) g->GetComponent<Rigidbody>()->SetUseGravity(false);
  capped.GetComponent<Rigidbody>()->SetMaxLinearVelocity(20);
  const Vector3 throwAt{30, 40, 0};  // 50 units a second
  capped.GetComponent<Rigidbody>()->SetVelocity(throwAt);
  free.GetComponent<Rigidbody>()->SetVelocity(throwAt);
  Steps(1);
  const Vector3 moved = capped.transform().position() - Vector3{0, 50, 0};
  EXPECT_NEAR(moved.magnitude(), 20 * 0.02f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(moved, throwAt), 0, 0.1f) << "slowed, not turned";
  EXPECT_NEAR(capped.GetComponent<Rigidbody>()->velocity().magnitude(), 20, 1e-3f);
  EXPECT_NEAR(free.GetComponent<Rigidbody>()->velocity().magnitude(), 50, 1e-3f);
  EXPECT_EQ(physics.stats().speedsCapped, 1u);
}

}  // namespace
}  // namespace rubble::testing
