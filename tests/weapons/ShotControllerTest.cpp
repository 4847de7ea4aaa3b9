#include "weapons/ShotController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/WeaponTemplates.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/physics/CharacterJoint.h"
#include "WeaponsFixture.h"

namespace rubble {
namespace {

TEST(ShotControllerRules, TapMustBeShortAndStill) {
  struct {
    double startMs, nowMs;
    float moved, frameSeconds;
    bool tap;
  } cases[] = {
      {1000, 1399, 0, 1 / 60.0f, true},      // 399 ms launches
      {1000, 1400, 0, 1 / 60.0f, false},     // 400 ms does not
      {1000, 1100, 1.5f, 1 / 60.0f, true},   // 90 pixels per second
      {1000, 1100, 1.6f, 1 / 60.0f, false},  // a swipe, however short
      {1000, 1100, 0, 0.0f, false},          // 0 / 0: no speed to judge
      {1000, 1100, std::numeric_limits<float>::quiet_NaN(), 1 / 60.0f, false},
  };
  for (auto& c : cases)
    EXPECT_EQ(ShotController::IsTap(c.nowMs, c.startMs, c.moved, c.frameSeconds), c.tap)
        << c.nowMs - c.startMs << " ms, moved " << c.moved;
}

TEST(ShotControllerRules, ForceFactorTruncatesThenScales) {
  struct {
    float setting;
    std::int32_t factor;
  } cases[] = {{2.9f, 20000}, {0.5f, 0}, {300, 3000000}, {-2.9f, -20000}, {1e30f, 2147480000},
               {-1e30f, -2147480000}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto& c : cases) EXPECT_EQ(ShotController::ForceFactorOf(c.setting), c.factor) << c.setting;
}

// A camera 20 units in front of a wall, with the shot controller, the game-flow controller and a
// pool of balls, rockets and charges; one frame is one physics step.
class ShotControllerTest : public testing::WeaponsTest {
 protected:
  ShotControllerTest() : WeaponsTest(0.02) {}

  void SetUp() override {
    Ground();
    MakeUi();
    pool = &MakePool({{"sphere", &MakeBallTemplate(world.scene), 2},
                      {"rocket", &MakeRocketTemplate(world.scene), 2},
                      {"c4", &MakeCFourTemplate(world.scene), 2}});
    wall = &world.Create("wall");
    wall->SetLayer(layers::kBricks);
    wall->transform().SetPosition({0, 5, 0});
    wall->AddComponent<BoxCollider>(Vector3{20, 10, 0.4f});
    camera = &MainCamera({0, 5, -20}, {0, 5, 0});
    shots = &camera->AddComponent<ShotController>();
    shots->pool = &pool->gameObject();
    shots->robot = &MakeRobotTemplate(world.scene);
    shots->brickLayer = BrickLayerMask();
    shots->shotInterval = 0.5f;
    shots->uiControllerScript = ui;
    shots->shotRight = true;
    ui->shotControllerScript = shots;
  }
  void TearDown() override { EventSystem::SetSelectedGameObject(nullptr); }

  int Next() const { return Time::frameCount() + 1; }
  Vector2 Centre() const { return {640, 360}; }
  GameObject* Ball(int i) const { return (*pool->GetQueue("sphere"))[size_t(i)].get(); }
  int ActiveBalls() const {
    int n = 0;
    for (auto& ball : *pool->GetQueue("sphere")) n += ball->activeSelf();
    return n;
  }

  PoolGO* pool = nullptr;
  GameObject* wall = nullptr;
  GameObject* camera = nullptr;
  ShotController* shots = nullptr;
};

TEST_F(ShotControllerTest, TapLaunchesTheBallTowardTheAimedPoint) {
  world.Step(1);
  shots->launchPosDown = -2;
  world.input.Tap(Next(), Centre());
  world.Step(3);
  ASSERT_EQ(shots->shotsFired, 1);
  EXPECT_FALSE(shots->canShoot);
  GameObject* ball = shots->projectile.get();
  ASSERT_TRUE(ball && ball->activeSelf());
  EXPECT_EQ(ball->transform().localScale(), Vector3::one() * 3);  // BallSize
  // Launched from 2 below the camera toward the wall's face, pushed by the un-normalised
  // direction x truncate(BallForce) x 10000 for one step.
  EXPECT_NEAR(shots->direction.x, 0, 1e-3);
  EXPECT_NEAR(shots->direction.y, 2, 1e-2);
  EXPECT_NEAR(shots->direction.z, 19.8f, 1e-2);
  world.Step(1);
  Vector3 v = ball->GetComponent<Rigidbody>()->velocity();
  const float expected = shots->direction.z * 3000000 * 0.02f / 35000;
  EXPECT_NEAR(v.z, expected, expected * 0.02f);
  EXPECT_EQ(services.analytics.Names().back(), "shot_sphere");
}

TEST_F(ShotControllerTest, TouchesThatAreNoTapsLaunchNothing) {
  world.Step(1);
  // Held for 30 frames (600 ms).
  world.input.AddTouch(Next(), 0, Centre(), TouchPhase::Began);
  world.input.AddTouch(Next() + 30, 0, Centre(), TouchPhase::Ended);
  world.Step(32);
  // A quick flick: the finger lifts 4 pixels from where it was a frame (0.02 s) before.
  world.input.AddTouch(Next(), 0, Centre(), TouchPhase::Began);
  world.input.AddTouch(Next() + 1, 0, Centre() + Vector2{4, 0}, TouchPhase::Ended);
  world.Step(4);
  // A tap while a widget is selected.
  GameObject& button = world.Create("button");
  EventSystem::SetSelectedGameObject(&button);
  world.input.Tap(Next(), Centre());
  world.Step(4);
  EventSystem::SetSelectedGameObject(nullptr);
  // A tap on touch 1 while touch 0 rests elsewhere (only touch 0 counts).
  for (int i = 0; i < 3; ++i) world.input.AddTouch(Next() + i, 0, {10, 10}, i ? TouchPhase::Stationary : TouchPhase::Began);
  world.input.Tap(Next(), Centre(), 1);
  world.Step(4);
  // A tap on the sky: the ray meets nothing on brickLayer.
  world.input.Tap(Next(), {640, 715});
  world.Step(4);
  EXPECT_EQ(shots->shotsFired, 0);
  EXPECT_EQ(ActiveBalls(), 0);
  EXPECT_TRUE(shots->canShoot);
}

// Through the real UI: a tap that begins on a button clicks it and launches nothing; the same
// tap beside the button launches.
TEST_F(ShotControllerTest, ATapOnAButtonClicksItAndOneBesideItShoots) {
  UiSystem* uiSystem = UiSystem::Of(world.scene);
  if (!uiSystem) uiSystem = &world.scene.AddSystem<UiSystem>(world.scene);
  GameObject& object = world.Create("DetonateButton");
  object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {300, 150});
  Button& button = object.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  world.Step(1);
  ASSERT_TRUE(button.ScreenRect().Contains(Centre()));
  world.input.Tap(Next(), Centre());
  world.Step(1);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &object);
  world.Step(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(shots->shotsFired, 0) << "the tap began on the button";
  const Vector2 beside = Centre() + Vector2{200, 0};
  ASSERT_FALSE(button.ScreenRect().Contains(beside));
  world.input.Tap(Next(), beside);
  world.Step(4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(shots->shotsFired, 1) << "beside the button the tap belongs to the game";
}

TEST_F(ShotControllerTest, ShotIntervalRunsInGameTime) {
  world.Step(1);
  world.input.Tap(Next(), Centre());
  world.Step(3);
  ASSERT_EQ(shots->shotsFired, 1);
  // A touch that begins during the interval and ends after it is measured from the first tap's
  // start, so it is no tap.
  world.input.AddTouch(Next(), 0, Centre(), TouchPhase::Began);
  world.input.AddTouch(Next() + 30, 0, Centre(), TouchPhase::Ended);
  world.Step(31);
  EXPECT_TRUE(shots->canShoot);
  EXPECT_EQ(shots->shotsFired, 1);

  world.input.Tap(Next(), Centre());
  world.Step(3);
  ASSERT_EQ(shots->shotsFired, 2);
  Time::SetTimeScale(0);
  world.Step(100);
  EXPECT_FALSE(shots->canShoot) << "a stopped clock never ends the interval";
  Time::SetTimeScale(1);
  world.Step(26);
  EXPECT_TRUE(shots->canShoot);
}

TEST_F(ShotControllerTest, PushGrowsWithTheDistanceAndATruncatedForceMayBeZero) {
  world.Step(1);
  // Each launch alone: the pool's reset puts the other ball away first.
  auto launchSpeed = [&](float z) {
    pool->ResetAll();
    shots->aimHitPoint = {0, 5, z};
    shots->AimAndLaunch();
    Rigidbody* body = shots->projectileBody.get();
    world.Step(1);
    return body->velocity().z;
  };
  float near = launchSpeed(0), far = launchSpeed(20);
  EXPECT_NEAR(far / near, 2.0f, 0.02f);

  pool->ResetAll();
  shots->data->BallForce = 0.5f;
  shots->aimHitPoint = {0, 5, 0};
  shots->AimAndLaunch();
  EXPECT_EQ(shots->forceFactor, 0);
  Rigidbody* dropped = shots->projectileBody.get();
  world.Step(1);
  EXPECT_NEAR(dropped->velocity().z, 0, 1e-3);
  EXPECT_LT(dropped->velocity().y, 0) << "it falls from the launch point";
}

TEST_F(ShotControllerTest, EarthquakeTapOnlyStartsTheIntervalAndUnknownWeaponsDoNothing) {
  world.Step(1);
  shots->data->WeaponType = "earthquake";
  shots->changeData = false;
  world.input.Tap(Next(), Centre());
  world.Step(3);
  EXPECT_FALSE(shots->canShoot);
  EXPECT_EQ(shots->shotsFired, 0);
  EXPECT_EQ(ActiveBalls(), 0);
  world.Step(30);
  ASSERT_TRUE(shots->canShoot);

  for (const char* weapon : {"", "laser", "sphere"}) {
    shots->data->WeaponType = weapon;
    world.input.Tap(Next(), Centre());
    world.Step(3);
    EXPECT_TRUE(shots->canShoot) << "'" << weapon << "'";
  }
  EXPECT_EQ(shots->shotsFired, 0);
}

TEST_F(ShotControllerTest, ChangedSettingsReachTheNextLaunchOnlyWhenFlagged) {
  world.Step(1);
  EditSettings([](GameData& d) {
    d.WeaponType = "Rocket";
    d.RocketSize = 2;
  });
  shots->aimHitPoint = {0, 5, 0};
  shots->AimAndLaunch();  // the flag is set at start: the first launch reads the record again
  ASSERT_EQ(shots->projectile->tag, "rocket");
  EXPECT_FALSE(shots->changeData);
  EXPECT_FLOAT_EQ(shots->rocketSize, 1.3f);
  EXPECT_FLOAT_EQ(shots->projectile->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(shots->projectileBody->mass(), 500 * 1.3f);
  EXPECT_LT(Vector3::Angle(shots->projectile->transform().forward(), shots->direction), 0.1f);

  EditSettings([](GameData& d) { d.WeaponType = "Sphere"; });
  shots->AimAndLaunch();
  EXPECT_EQ(shots->projectile->tag, "rocket") << "without the flag the old copy is used";
  shots->changeData = true;
  shots->AimAndLaunch();
  EXPECT_EQ(shots->projectile->tag, "sphere");
}

TEST_F(ShotControllerTest, RobotsAreThrownByTheirLaunchColliderAndAtMostTenLive) {
  world.Step(1);
  shots->data->WeaponType = "robot";
  shots->changeData = false;
  ui->data->RobotMass = 200;  // limbs of 20, read from the game-flow controller's record
  std::vector<Ref<GameObject>> robots;
  for (int i = 0; i < 11; ++i) {
    shots->aimHitPoint = {0, 5, 0};
    shots->AimAndLaunch();
    robots.push_back(shots->projectile);
    world.Step(1);
  }
  EXPECT_EQ(shots->robotList.size(), 10u);
  EXPECT_FALSE(robots[0]) << "the eleventh robot removed the first";
  EXPECT_TRUE(robots[1]);
  EXPECT_EQ(shots->robotList.front(), robots[1]);
  EXPECT_EQ(shots->robotList.back(), robots[10]);

  GameObject& last = *robots[10];
  for (Transform* limb : last.transform().Find("robot")->children())
    EXPECT_FLOAT_EQ(limb->gameObject().GetComponent<Rigidbody>()->mass(), 20);
  Transform* launch = last.transform().Find("launchCol");
  EXPECT_GT(launch->gameObject().GetComponent<Rigidbody>()->velocity().z, 1);
  world.Step(6);
  EXPECT_FALSE(launch->gameObject().activeSelf()) << "the launch collider goes 0.1 s after the throw";
  EXPECT_GT(last.transform().Find("robot/chest")->gameObject().GetComponent<Rigidbody>()->velocity().z, 1)
      << "the limbs fly on";
}

TEST_F(ShotControllerTest, LimbMassWalkStopsAtTheFirstLimbThatAlreadyHasIt) {
  world.Step(1);
  shots->data->WeaponType = "robot";
  shots->changeData = false;
  ui->data->RobotMass = 100;  // 10: the template's first limb already weighs that
  shots->robot->transform().Find("robot")->GetChild(1)->gameObject().GetComponent<Rigidbody>()->SetMass(3);
  shots->aimHitPoint = {0, 5, 0};
  shots->AimAndLaunch();
  EXPECT_FLOAT_EQ(shots->robotBody->transform().GetChild(1)->gameObject().GetComponent<Rigidbody>()->mass(), 3);
}

}  // namespace
}  // namespace rubble
