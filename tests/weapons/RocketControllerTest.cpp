#include "weapons/RocketController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/BlockTemplates.h"
#include "content/FragmentGroups.h"
#include "content/WeaponTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/QualitySettings.h"
#include "weapons/BrickCheck.h"
#include "weapons/ShotController.h"
#include "WeaponsFixture.h"

namespace rubble {
namespace {

// A glass pane 6 units in front of a wall, the camera 20 units before the wall at their middle
// height; one frame is one physics step.
class RocketTest : public testing::WeaponsTest, public ::testing::WithParamInterface<int> {
 protected:
  RocketTest() : WeaponsTest(0.02) {}

  void SetUp() override {
    savedQuality = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(GetParam());
    Ground();
    MakeUi();
    ui->data->PartsLvlZero = 0;  // a judged block breaks (into part group 1)
    ui->data->PartsLvlOne = 100;
    std::vector<PoolClass> entries{{"rocket", &MakeRocketTemplate(world.scene), 1}};
    for (const char* kind : {"glass_block_x_4", "wall_block_x_4"})
      for (int variant = 1; variant <= 3; ++variant)
        entries.push_back({PartGroupKey(kind, variant), &MakePartGroup(world.scene, Kind(kind), variant), 1});
    pool = &MakePool(entries);
    glass = world.scene.Instantiate(MakeBreakableBlock(world.scene, Kind("glass_block_x_4"), false), {0, 1.76f, -6},
                                    Quaternion::identity());
    wall = world.scene.Instantiate(MakeBreakableBlock(world.scene, Kind("wall_block_x_4"), false), {0, 1.76f, 0},
                                   Quaternion::identity());
    GameObject& camera = MainCamera({0, 1.76f, -20}, {0, 1.76f, 0});
    shots = &camera.AddComponent<ShotController>();
    shots->uiControllerScript = ui;
    shots->pool = &pool->gameObject();
    world.Step(2);
    shots->data->WeaponType = "Rocket";
    shots->changeData = false;
  }
  void TearDown() override { QualitySettings::SetQualityLevel(savedQuality); }

  void Launch() {
    shots->aimHitPoint = {0, 1.76f, 0};
    shots->AimAndLaunch();
    rocket = shots->projectile;
    controller = rocket->GetComponent<RocketController>();
  }

  int savedQuality = 5;
  PoolGO* pool = nullptr;
  ShotController* shots = nullptr;
  Ref<GameObject> glass, wall, rocket;
  RocketController* controller = nullptr;
};

TEST_P(RocketTest, PassesTheGlassBlastsTheWallForTwentyStepsAndReturnsToThePool) {
  Launch();
  bool passedGlass = false, debrisSeen = false;
  float impactZ = 0, blastDrift = 0;
  Vector3 burstAt;
  std::vector<int> blastTrace;
  SphereCollider* sphere = rocket->GetComponent<SphereCollider>();
  for (int frame = 0; frame < 400 && rocket->activeSelf(); ++frame) {
    world.Step(1);
    if (controller->blastSteps == 0 && !controller->exploding && rocket->transform().position().z > -5.5f) passedGlass = true;
    if (controller->exploding || controller->blastSteps != 0) {
      if (blastTrace.empty()) impactZ = rocket->transform().position().z, burstAt = rocket->transform().position();
      blastTrace.push_back(controller->blastSteps);
      const bool live = controller->blastSteps >= 1 && controller->blastSteps <= RocketController::kBlastSteps;
      if (live) blastDrift = std::max(blastDrift, Vector3::Distance(rocket->transform().position(), burstAt));
      if (controller->blastSteps != 0) {
        EXPECT_EQ(sphere->enabled(), live) << "blast step " << controller->blastSteps;
      }
      debrisSeen |= controller->rocketPartsExplossion->gameObject().activeSelf();
    }
  }
  EXPECT_TRUE(passedGlass) << "the rocket flew on through the glass";
  EXPECT_GT(impactZ, -1.5f) << "it blew up at the wall, not at the pane";
  EXPECT_LT(blastDrift, 0.01f) << "the blast stays where the rocket burst";
  ASSERT_GE(blastTrace.size(), 22u);
  EXPECT_EQ(blastTrace[0], 0) << "the impact step itself";
  for (int i = 1; i <= RocketController::kBlastSteps; ++i) EXPECT_EQ(blastTrace[size_t(i)], i);
  EXPECT_EQ(blastTrace[size_t(RocketController::kBlastSteps) + 1], -1);
  EXPECT_FALSE(wall) << "the wall was hit by a rocket and broke";
  EXPECT_EQ(debrisSeen, GetParam() > 3) << "debris only above quality level 3";

  EXPECT_FALSE(rocket->activeSelf()) << "back in the pool once the explosion died";
  EXPECT_EQ(controller->blastSteps, 0);
  EXPECT_TRUE(controller->rocketBody->activeSelf());
  EXPECT_FALSE(controller->rocketExplossion->gameObject().activeSelf());
  EXPECT_FALSE(sphere->enabled());
  EXPECT_EQ(rocket->transform().rotation(), Quaternion::identity());

  // Frozen by its blast, the pooled rocket still flies its next launch.
  shots->aimHitPoint = {0, 40, 0};
  shots->AimAndLaunch();
  ASSERT_EQ(shots->projectile.get(), rocket.get());
  world.Step(3);
  EXPECT_GT(rocket->GetComponent<Rigidbody>()->velocity().magnitude(), 30);
}

INSTANTIATE_TEST_SUITE_P(Quality, RocketTest, ::testing::Values(3, 5));

class RocketFlightTest : public RocketTest {};

TEST_P(RocketFlightTest, RocketThatHitsNothingFliesOnEverFaster) {
  shots->aimHitPoint = {0, 40, 0};  // over the wall
  shots->AimAndLaunch();
  rocket = shots->projectile;
  Rigidbody* body = rocket->GetComponent<Rigidbody>();
  world.Step(1);
  float first = body->velocity().magnitude();
  world.Step(50);
  EXPECT_NEAR(body->velocity().magnitude() - first, 50 * 0.2f, 0.05f);
  EXPECT_EQ(rocket->GetComponent<RocketController>()->blastSteps, 0);
  EXPECT_NEAR(Vector3::Angle(body->velocity(), shots->direction), 0, 0.1f) << "straight along its launch";
}

TEST_P(RocketFlightTest, BiggerRocketsBlastWiderWithBiggerEffects) {
  shots->data->RocketSize = 8;  // rocketSize 2.8, scale 1.8
  Launch();
  const float authoredExplosion = controller->rocketExplossion->startSize;
  const float authoredFlash = controller->rocketBoom->startSize;
  StepUntil([&] { return controller->exploding; }, 200);
  ASSERT_TRUE(controller->exploding);
  EXPECT_FLOAT_EQ(rocket->GetComponent<SphereCollider>()->radius(), 2.8f * 1.5f);
  EXPECT_FLOAT_EQ(rocket->transform().localScale().x, 1.8f);
  EXPECT_NEAR(controller->rocketExplossion->startSize, authoredExplosion * 2.8f / 1.8f, 1e-4);
  EXPECT_NEAR(controller->rocketBoom->startSize, authoredFlash * 2.8f / 1.8f, 1e-4);
  EXPECT_NEAR(controller->rocketExplossion->startSize / controller->rocketBoom->startSize, 25.0f / 8.0f, 1e-3)
      << "the fireball is drawn at 25 times the blast size, the flash at 8 times";
  EXPECT_FLOAT_EQ(controller->blastScale, 0.5f + 2.8f * 0.065f);
  EXPECT_FLOAT_EQ(controller->blastSound->minDistance, 8 * 15);
  EXPECT_FLOAT_EQ(controller->blastSound->maxDistance, 8 * 100);
}

INSTANTIATE_TEST_SUITE_P(Quality, RocketFlightTest, ::testing::Values(5));

}  // namespace
}  // namespace rubble
