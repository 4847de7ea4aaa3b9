#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "support/TestWorld.h"

namespace rubble::testing {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() : world(1.0 / 50.0) {}
  ~ParticleSystemTest() override { Time::SetTimeScale(1); }

  // A one-shot burst of `count` particles living `lifetime` seconds.
  ParticleSystem& AddBurst(GameObject& go, int count, float lifetime) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.duration = 0.1f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = lifetime;
    return ps;
  }
  TestWorld world;
};

TEST_F(ParticleSystemTest, BurstComesOutInTheFirstFrameAndDiesAfterItsLifetime) {
  ParticleSystem& ps = AddBurst(world.Create("boom"), 30, 0.5f);
  EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
  EXPECT_TRUE(ps.IsAlive());
  EXPECT_EQ(ps.particleCount(), 0);
  world.Step();
  EXPECT_EQ(ps.particleCount(), 30);
  world.Simulate(0.44);
  EXPECT_EQ(ps.particleCount(), 30);
  EXPECT_TRUE(ps.IsAlive());
  world.Simulate(0.1);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondOfGameTime) {
  auto& ps = world.Create("smoke").AddComponent<ParticleSystem>();
  ps.loop = true;
  ps.rateOverTime = 40;
  ps.startLifetime = 100;
  world.Simulate(1.0);
  EXPECT_NEAR(ps.particleCount(), 40, 1);
  // Frozen time freezes the effect; half speed halves it.
  Time::SetTimeScale(0);
  world.Simulate(1.0);
  EXPECT_NEAR(ps.particleCount(), 40, 1);
  Time::SetTimeScale(0.5f);
  world.Simulate(1.0);
  EXPECT_NEAR(ps.particleCount(), 60, 1);
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEachCycle) {
  auto& ps = AddBurst(world.Create("pulse"), 5, 100);
  ps.loop = true;
  ps.duration = 0.5f;
  world.Simulate(1.2);  // cycles start at 0, 0.5 and 1.0
  EXPECT_EQ(ps.particleCount(), 15);
  ps.maxParticles = 12;
  ps.Clear();
  world.Simulate(1.6);
  EXPECT_EQ(ps.particleCount(), 12) << "capped at maxParticles";
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
  GameObject& go = world.Create("drop");
  go.transform().SetPosition({0, 10, 0});
  go.transform().SetRotation(Quaternion::LookRotation(Vector3::right()));
  ParticleSystem& ps = AddBurst(go, 1, 10);
  ps.startSpeed = 2;
  ps.shape = ParticleShape::Cone;
  ps.coneAngle = 0;
  ps.gravityModifier = 1;
  world.Step();
  world.Simulate(1.0);
  const Particle& p = ps.particles().at(0);
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.05f);
  EXPECT_NEAR(p.position.x, 2, 0.05f) << "flies along the object's forward axis";
  EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.81f, 0.25f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutUnlessCleared) {
  ParticleSystem& ps = AddBurst(world.Create("boom"), 10, 1);
  world.Step();
  ps.Stop();
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.IsAlive()) << "live particles keep it alive";
  world.Simulate(0.5);
  EXPECT_EQ(ps.particleCount(), 10);
  ps.Stop(true, true);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, AliveCountsChildSystems) {
  GameObject& parent = world.Create("explosion");
  ParticleSystem& main = AddBurst(parent, 3, 0.2f);
  GameObject& child = world.scene.CreateObject("sparks", &parent.transform());
  ParticleSystem& sparks = AddBurst(child, 3, 1.0f);
  world.Simulate(0.5);
  EXPECT_EQ(main.particleCount(), 0);
  EXPECT_GT(sparks.particleCount(), 0);
  EXPECT_FALSE(main.IsAlive(false));
  EXPECT_TRUE(main.IsAlive());
  world.Simulate(0.6);
  EXPECT_FALSE(main.IsAlive());
  // Play reaches the children too.
  main.Play();
  EXPECT_TRUE(sparks.isPlaying());
  world.Step();
  EXPECT_EQ(sparks.particleCount(), 3);
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsAndOnPlaysAgain) {
  GameObject& go = world.Create("pooled");
  ParticleSystem& ps = AddBurst(go, 8, 5);
  world.Step();
  go.SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
  // The blast code sets the size after switching the effect on: the burst uses it.
  go.SetActive(true);
  ps.startSize = 7;
  go.transform().SetLocalScale({2, 2, 2});
  world.Step();
  ASSERT_EQ(ps.particleCount(), 8);
  EXPECT_FLOAT_EQ(ps.particles()[0].size, 14) << "start size times the object's scale";
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheParticleAge) {
  ParticleSystem& ps = AddBurst(world.Create("puff"), 1, 1);
  ps.startSize = 2;
  ps.endSizeMultiplier = 3;
  ps.startColor = {1, 0.5f, 0, 1};
  world.Step();
  Particle p = ps.particles()[0];
  p.age = 0.5f;
  EXPECT_FLOAT_EQ(ps.SizeOf(p), 4);
  Color c = ps.ColorOf(p);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f) << "fades out by default";
}

}  // namespace
}  // namespace rubble::testing

namespace rubble::testing {
namespace {

// Lower quality levels thin out bursts, steady emission and the cap by the level's share.
TEST_F(ParticleSystemTest, QualityLevelThinsEmissionAndTheCap) {
  struct Case {
    int level;
    int burst, rate, cap;  // particles after the burst, after a second of emission, when capped
  };
  const Case cases[] = {{5, 40, 100, 60}, {3, 32, 80, 48}, {0, 10, 25, 15}};
  for (const Case& c : cases) {
    QualitySettings::SetQualityLevel(c.level);
    ParticleSystem& burst = AddBurst(world.Create("burst"), 40, 10);
    auto& steady = world.Create("steady").AddComponent<ParticleSystem>();
    steady.loop = true;
    steady.rateOverTime = 100;
    steady.startLifetime = 100;
    auto& capped = world.Create("capped").AddComponent<ParticleSystem>();
    capped.loop = true;
    capped.rateOverTime = 1000;
    capped.startLifetime = 100;
    capped.maxParticles = 60;
    world.Step();
    EXPECT_EQ(burst.particleCount(), c.burst) << "level " << c.level;
    world.Simulate(1.0 - 0.02);
    EXPECT_NEAR(steady.particleCount(), c.rate, 1) << "level " << c.level;
    EXPECT_EQ(capped.particleCount(), c.cap) << "level " << c.level;
    for (ParticleSystem* ps : {&burst, &steady, &capped}) ps->gameObject().SetActive(false);
  }
  QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
}

}  // namespace
}  // namespace rubble::testing
