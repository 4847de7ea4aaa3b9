// The showcase's cycle, its throws and its end, in a small physics scene: a two-block building
// template, a pool of two balls, two cameras and the points of each test.
#include "camera/MenuActions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

class MenuActionsTest : public ::testing::Test {
 protected:
  MenuActionsTest() {
    world.scene.AddSystem<PhysicsWorld>();
    Physics::SetGravity({0, -9.81f, 0});
    Time::SetTimeScale(1);
    building = &world.scene.CreateTemplate("menu building");
    for (float x : {-1.0f, 1.0f}) {
      GameObject& block = world.scene.CreateObject("block", &building->transform());
      block.transform().SetLocalPosition({x, 1, 20});
      block.AddComponent<BoxCollider>();
      block.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 2; ++i) {
      GameObject& ball = world.Create("ball");
      ball.AddComponent<SphereCollider>(0.5f);
      ball.AddComponent<Rigidbody>();
      ball.SetActive(false);
      balls.push_back(&ball);
    }
    menuCamera = &world.Create("menu camera").AddComponent<Camera>();
    mainCamera = &world.Create("Main Camera").AddComponent<Camera>();
    launch = &world.Create("launch");
    target = &world.Create("target");
    launch->transform().SetPosition({0, 50, 0});
    target->transform().SetPosition({0, 50, 10});

    holder = &world.Create("menuActions");
    holder->SetActive(false);
    menu = &holder->AddComponent<MenuActions>();
    menu->shotCoordList = {launch};
    menu->hitCoordList = {target};
    menu->MenuBuilding = building;
    menu->MenuCamera = menuCamera;
    menu->MainCamera = mainCamera;
    menu->shotIntervalMin = 3;
    menu->shotIntervalMax = 3;
    menu->poolGOScript.SpawnBall = [this](const Vector3& position, const Quaternion& rotation) {
      GameObject* ball = balls[size_t(spawned++ % 2)];
      ball->SetActive(false);
      ball->transform().SetPositionAndRotation(position, rotation);
      return ball;
    };
    menu->poolGOScript.ResetAll = [this] {
      ++resets;
      for (GameObject* ball : balls) ball->SetActive(false);
    };
  }
  ~MenuActionsTest() override {
    Physics::SetGravity({0, -9.81f, 0});
    Time::SetTimeScale(1);
  }

  // Steps until the next ball is handed out (at most `seconds`); false when none was.
  bool StepUntilThrown(double seconds = 10) {
    int before = spawned;
    for (int i = 0; i * world.clock.FrameSeconds() < seconds; ++i) {
      world.Step();
      if (spawned > before) return true;
    }
    return false;
  }

  int BuildingsStanding() const {
    int count = 0;
    for (GameObject* object : world.scene.FindGameObjectsWithTag("Untagged"))
      count += object->name == building->name + "(Clone)";
    return count;
  }

  testing::TestWorld world{0.02};
  GameObject* building = nullptr;
  std::vector<GameObject*> balls;
  Camera* menuCamera = nullptr;
  Camera* mainCamera = nullptr;
  GameObject* launch = nullptr;
  GameObject* target = nullptr;
  GameObject* holder = nullptr;
  MenuActions* menu = nullptr;
  int spawned = 0;
  int resets = 0;
};

TEST_F(MenuActionsTest, SwitchingOnStartsACycle) {
  Time::SetTimeScale(0.25f);
  menu->shotCount = 7;
  menu->readyForShot = false;
  holder->SetActive(true);
  EXPECT_TRUE(menu->menuBuildingInstance);
  EXPECT_EQ(BuildingsStanding(), 1);
  EXPECT_TRUE(menuCamera->gameObject().activeSelf());
  EXPECT_FALSE(mainCamera->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(menu->shotCount, 0);
  EXPECT_TRUE(menu->readyForShot);
  // The building stands at rest as authored.
  for (Rigidbody* body : menu->menuBuildingInstance->GetComponentsInChildren<Rigidbody>())
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(MenuActionsTest, EqualIntervalBoundsGiveThatDelayInRealTime) {
  holder->SetActive(true);
  world.Step();  // schedules the throw
  EXPECT_EQ(menu->shotDelay, 3);
  // Slow motion set after the start does not stretch the wait: it counts real seconds.
  Time::SetTimeScale(0.1f);
  world.Simulate(2.9);
  EXPECT_EQ(spawned, 0);
  world.Simulate(0.2);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(menu->shotCount, 1);
  // The next throw is scheduled in the following frame, the same delay ahead.
  world.Simulate(2.9);
  EXPECT_EQ(spawned, 1);
  world.Simulate(0.2);
  EXPECT_EQ(spawned, 2);
}

TEST_F(MenuActionsTest, DelaysAreWholeSecondsBelowTheUpperBound) {
  menu->shotIntervalMin = 1;
  menu->shotIntervalMax = 4;
  holder->SetActive(true);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 60; ++i) {
    menu->readyForShot = true;
    menu->StopAllTasks();
    world.Step();
    ASSERT_GE(menu->shotDelay, 1);
    ASSERT_LT(menu->shotDelay, 4);
    ++seen[size_t(menu->shotDelay)];
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

TEST_F(MenuActionsTest, ThrowIsOneStepOfForceTowardTheTarget) {
  Physics::SetGravity(Vector3::zero());
  holder->SetActive(true);
  ASSERT_TRUE(StepUntilThrown());
  ASSERT_TRUE(menu->menuBallBody);
  GameObject& ball = *menu->menuBall;
  EXPECT_TRUE(ball.activeSelf());
  EXPECT_GE(menu->ballSize, 1);
  EXPECT_LE(menu->ballSize, 10);
  EXPECT_FLOAT_EQ(ball.transform().localScale().x, menu->ballSize);
  EXPECT_GE(menu->ballMass, 500);
  EXPECT_LT(menu->ballMass, 99999);
  EXPECT_GE(menu->forceBase, 50);
  EXPECT_LT(menu->forceBase, 999);
  EXPECT_FLOAT_EQ(menu->launchForceFactor, float(menu->forceBase) * 10000);
  EXPECT_FLOAT_EQ(menu->menuBallBody->mass(), menu->ballMass);
  EXPECT_FLOAT_EQ(menu->menuBallBody->drag(), 0.03f);
  EXPECT_FLOAT_EQ(menu->menuBallBody->angularDrag(), 0.05f);
  EXPECT_EQ(menu->launchDirection, (Vector3{0, 0, 10}));

  // Speed after the step = F dt / m, slowed by the launch drag; an impulse would be 50 times
  // as fast, and a force kept on would go on speeding the ball up.
  world.Step();
  float expected = 10 * menu->launchForceFactor * Time::fixedDeltaTime() / menu->ballMass / (1 + 0.03f * 0.02f);
  Vector3 v = menu->menuBallBody->velocity();
  EXPECT_NEAR(v.z, expected, expected * 0.01f);
  EXPECT_NEAR(v.x, 0, 1e-3f);
  world.Step(3);
  EXPECT_LT(menu->menuBallBody->velocity().z, v.z);
}

TEST_F(MenuActionsTest, TargetOnTheLaunchPointDropsTheBall) {
  target->transform().SetPosition(launch->transform().position());
  // The ball handed out was left rolling by an earlier throw.
  balls[0]->GetComponent<Rigidbody>()->SetVelocity({30, 0, 0});
  holder->SetActive(true);
  ASSERT_TRUE(StepUntilThrown());
  world.Simulate(0.5);
  Vector3 v = menu->menuBallBody->velocity();
  EXPECT_NEAR(v.x, 0, 1e-3f);
  EXPECT_NEAR(v.z, 0, 1e-3f);
  EXPECT_LT(v.y, -3.0f);
}

TEST_F(MenuActionsTest, LeavingTheMenuCancelsThePendingThrow) {
  holder->SetActive(true);
  world.Simulate(1.0);
  menu->StopShowcase();
  world.Step();
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(menuCamera->gameObject().activeSelf());
  EXPECT_TRUE(mainCamera->gameObject().activeSelf());
  EXPECT_FALSE(menu->menuBuildingInstance);
  EXPECT_EQ(BuildingsStanding(), 0);
  EXPECT_EQ(resets, 1);
  world.Simulate(10.0);
  EXPECT_EQ(spawned, 0);
  EXPECT_FALSE(balls[0]->activeSelf());

  // Back to the menu: a new cycle schedules a new throw.
  holder->SetActive(true);
  world.Simulate(3.1);
  EXPECT_EQ(spawned, 1);
}

// Play's building is placed where the menu's stood: leaving the menu must take the menu's blocks
// out of the physics world before the next step, which may come before the end of this frame.
TEST_F(MenuActionsTest, LeavingTheMenuTakesItsBuildingOutOfTheWorldAtOnce) {
  holder->SetActive(true);
  world.Step();
  // A ray down through the block standing at x 1.
  const Vector3 above{1, 10, 20};
  ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), 20)) << "the menu's building stands";
  menu->StopShowcase();
  EXPECT_FALSE(Physics::Raycast(above, Vector3::down(), 20)) << "its blocks left the world before the frame ended";
}

TEST_F(MenuActionsTest, AfterMaxShotCountAFreshBuildingStandsAndTheMenuCameraShows) {
  menu->shotIntervalMin = menu->shotIntervalMax = 1;
  menu->maxShotCount = 2;
  holder->SetActive(true);
  Ref<GameObject> first = menu->menuBuildingInstance;
  ASSERT_TRUE(StepUntilThrown());
  ASSERT_TRUE(StepUntilThrown());
  ASSERT_EQ(menu->shotCount, 2);
  EXPECT_EQ(resets, 0);
  world.Step();  // the rebuild
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(menuCamera->gameObject().activeSelf());
  EXPECT_FALSE(mainCamera->gameObject().activeSelf());
  EXPECT_EQ(menu->shotCount, 0);
  EXPECT_FALSE(first);
  ASSERT_TRUE(menu->menuBuildingInstance);
  EXPECT_EQ(BuildingsStanding(), 1);
  // The new cycle throws again.
  world.Simulate(1.1);
  EXPECT_EQ(spawned, 3);
}

}  // namespace
}  // namespace rubble
