#include "weapons/EarthquakeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/SceneObjects.h"
#include "engine/physics/HingeJoint.h"
#include "weapons/GroundSpring.h"
#include "WeaponsFixture.h"

namespace rubble {
namespace {

// The game-flow controller with the ordinary ground, the platform template and the button.
class EarthquakeTest : public testing::WeaponsTest {
 protected:
  EarthquakeTest() : WeaponsTest(0.02) {}

  void SetUp() override {
    MakeUi();
    ui->basePlatform = &Ground();
    GameObject& platform = MakeEarthquakePlatformTemplate(world.scene);
    // Lighter than authored: these tests are about the schedule, not about very heavy bodies.
    for (const char* piece : {"earthquake/plane_block", "earthquake/quakeBase"})
      platform.transform().Find(piece)->gameObject().GetComponent<Rigidbody>()->SetMass(1e7f);
    ui->earthquakePlatform = &platform;
    button = &world.Create("WeaponBoomBtn");
    button->SetActive(false);
    ui->WeaponBoomBtn = button;
    ui->data->WeaponType = "earthquake";
  }

  Rigidbody& Plate() { return *ui->earthquakePlate->GetComponent<Rigidbody>(); }

  GameObject* button = nullptr;
};

TEST_F(EarthquakeTest, PlatformReplacesTheGroundAndHingesItsPlate) {
  ui->SetUpEarthquakePlatform();
  ASSERT_TRUE(ui->earthquakePlatformInstance);
  ASSERT_TRUE(ui->earthquakePlate);
  EXPECT_FALSE(ui->basePlatform->activeSelf());
  EXPECT_TRUE(button->activeSelf());
  const Vector3 e = ui->earthquakeEpicenterDirection;
  EXPECT_TRUE(std::fabs(e.magnitude() - 1) < 1e-4f || e == Vector3::zero());
  world.Step(2);
  EXPECT_EQ(ui->earthquakePlatformInstance->transform().Find("earthquake/earthquakeGenerator"), nullptr)
      << "the set-up object is gone";
  Transform* base = ui->earthquakePlatformInstance->transform().Find("earthquake/quakeBase");
  HingeJoint* hinge = ui->earthquakePlate->GetComponent<HingeJoint>();
  if (!hinge) hinge = base->gameObject().GetComponent<HingeJoint>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_FLOAT_EQ(hinge->limits().min, 0.1f);
  EXPECT_FLOAT_EQ(hinge->limits().max, 0.5f);
  EXPECT_FLOAT_EQ(hinge->limits().bounceMinVelocity, 5);
  Rigidbody* other = hinge->gameObject().CompareTag("earthquake") && &hinge->gameObject() == ui->earthquakePlate.get()
                         ? base->gameObject().GetComponent<Rigidbody>()
                         : &Plate();
  EXPECT_EQ(hinge->connectedBody(), other);

  // A fresh platform on the next call, with the old one gone; another weapon removes it.
  Ref<GameObject> first = ui->earthquakePlatformInstance;
  ui->SetUpEarthquakePlatform();
  world.Step(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(ui->earthquakePlatformInstance);
  ui->data->WeaponType = "Sphere";
  Ref<GameObject> second = ui->earthquakePlatformInstance;
  ui->SetUpEarthquakePlatform();
  world.Step(1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(ui->basePlatform->activeSelf());
}

TEST_F(EarthquakeTest, ShocksFollowTheScheduleAndTheLastOneCancelsTheBuiltUpMotion) {
  // A free plate floating at height 0 with nothing around, so every change of its speed is a shock.
  ui->basePlatform->SetActive(false);
  GameObject& plate = world.Create("plane_block");
  plate.AddComponent<BoxCollider>(Vector3{80, 1, 80});  // as wide as the authored plate, so its spin stays below the cap
  auto& body = plate.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetMass(1e7f);
  body.SetAngularDrag(0);
  ui->earthquakePlate = &plate;
  ui->earthquakeEpicenterDirection = {1, 0, 0};
  world.Step(1);
  ui->BoomButtonPressed();  // defaults: 5 shocks over 5 s, power 6
  EXPECT_EQ(services.analytics.Names().back(), "shot_earthquake");
  EXPECT_FLOAT_EQ(ui->shockInterval, 1.0f);
  const double press = Time::timeAsDouble();
  const float push = 0.6f * 1.2e9f / 1e7f;
  std::vector<double> shockTimes;
  std::vector<float> speeds;
  std::vector<Vector3> spins;  // the plate's spin 0.1 s after each shock began: its rocking part has acted
  float previous = 0;
  bool pushed = false;  // the plate's speed changed in the frame before
  for (int frame = 0; frame < 300; ++frame) {
    world.Step(1);
    float now = body.velocity().x;
    const bool jump = std::fabs(now - previous) > 1;
    if (jump && !pushed) shockTimes.push_back(Time::timeAsDouble() - press);
    pushed = jump;
    const double since = shockTimes.empty() ? 0 : Time::timeAsDouble() - press - shockTimes.back();
    if (!shockTimes.empty() && spins.size() < shockTimes.size() && since > 0.1) spins.push_back(body.angularVelocity());
    // A shock pushes over a fifth of a second; its whole push has acted a quarter of a second in.
    if (!shockTimes.empty() && speeds.size() < shockTimes.size() && since > 0.25) speeds.push_back(now);
    previous = now;
  }
  ASSERT_EQ(shockTimes.size(), 5u);
  ASSERT_EQ(speeds.size(), 5u);
  const double expected[5] = {0, 1.05, 2.1, 3.15, 4.2};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(shockTimes[size_t(i)], expected[i], 0.021) << "shock " << i;
  EXPECT_NEAR(speeds[3], 4 * push, 0.01f);
  EXPECT_NEAR(speeds[4], push, 0.01f) << "the last shock leaves the plate moving with its own push alone";
  // Pushed from below, each shock also turns the plate about the level axis across the push.
  ASSERT_EQ(spins.size(), 5u);
  EXPECT_GT(spins[0].z, 0.01f) << "the shock rocked the plate";
  EXPECT_NEAR(spins[0].x, 0, 1e-4f);
  EXPECT_NEAR(spins[0].y, 0, 1e-4f);
  EXPECT_NEAR(spins[3].z, 4 * spins[0].z, 1e-3f);
  EXPECT_NEAR(spins[4].z, spins[0].z, 1e-3f) << "and the last one leaves it turning with its own rocking alone";
}

// Notes the fixed-step time of every step that starts with the body's speed along x changed by a
// jump since the step before, when the step before had none: the first step of each push.
class SpeedJumps : public Component {
 public:
  std::vector<double> at;
  float previous = 0;
  bool pushed = false;
  void FixedUpdate() override {
    const float now = GetComponent<Rigidbody>()->velocity().x;
    const bool jump = std::fabs(now - previous) > 1;
    if (jump && !pushed) at.push_back(Time::timeAsDouble());
    pushed = jump;
    previous = now;
  }
};

// The shocks of a series land before the same physics steps after the press whatever the frame
// rate, so a quake shakes a building alike in the window and headless.
class EarthquakeAtFrameRate : public testing::WeaponsTest, public ::testing::WithParamInterface<double> {
 protected:
  EarthquakeAtFrameRate() : WeaponsTest(1.0 / GetParam()) {}
};

TEST_P(EarthquakeAtFrameRate, ShocksLandBeforeTheSameStepsAfterThePress) {
  MakeUi();
  GameObject& plate = world.Create("plane_block");
  plate.AddComponent<BoxCollider>(Vector3{80, 1, 80});
  auto& body = plate.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetMass(1e7f);
  auto& jumps = plate.AddComponent<SpeedJumps>();
  ui->earthquakePlate = &plate;
  ui->earthquakeEpicenterDirection = {1, 0, 0};
  ui->data->WeaponType = "earthquake";
  world.Simulate(1);
  const double press = Time::fixedTime();  // the last step before the press
  ui->BoomButtonPressed();
  world.Simulate(5);
  // Shock i acts in the step round(i x 1.05 / 0.02) steps after the first step after the press.
  const int after[5] = {0, 53, 105, 158, 210};
  ASSERT_EQ(jumps.at.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(jumps.at[size_t(i)] - press, after[i] * 0.02, 1e-4) << "shock " << i;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, EarthquakeAtFrameRate, ::testing::Values(30.0, 60.0, 144.0));

TEST_F(EarthquakeTest, PlateOutOfItsBandGetsAFreshPlatformAndTheSeriesEnds) {
  ui->SetUpEarthquakePlatform();
  world.Step(5);
  ui->BoomButtonPressed();
  world.Step(2);
  Ref<GameObject> old = ui->earthquakePlatformInstance;
  // The plate and its base broken loose (no longer held to their place), fallen below the ground.
  for (const char* piece : {"earthquake/plane_block", "earthquake/quakeBase"}) {
    GameObject& loose = old->transform().Find(piece)->gameObject();
    if (auto* spring = loose.GetComponent<GroundSpring>()) spring->SetEnabled(false);
    loose.GetComponent<Rigidbody>()->SetPosition({0, -9, 0});
  }
  world.Simulate(1.1);
  EXPECT_FALSE(old);
  ASSERT_TRUE(ui->earthquakePlatformInstance);
  Rigidbody& fresh = Plate();
  world.Simulate(0.2);
  const Vector3 calm = fresh.velocity();
  world.Simulate(4);
  EXPECT_LT((fresh.velocity() - calm).magnitude(), 1.0f) << "the old series pushes nothing any more";
}

}  // namespace
}  // namespace rubble
