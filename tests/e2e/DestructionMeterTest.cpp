// The destruction meter and the round's result card, played on the real game scene headless.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "e2e/ConsentAnswered.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "records/GameData.h"
#include "records/PrefabData.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "ui/BestResults.h"
#include "ui/UiController.h"
#include "weapons/ShotController.h"

namespace rubble {
namespace {

using testing::TestWorld;

class DestructionMeterTest : public ::testing::Test {
 protected:
  DestructionMeterTest() {
    test::AnswerConsentBeforehand(records);
    Launch();
  }
  ~DestructionMeterTest() override { Quit(); }

  void Launch() {
    Screen::SetSize(1280, 720);
    Time::SetTimeScale(1);
    world = std::make_unique<TestWorld>(1.0 / 60.0, 20261230);
    AddGameSystems(world->scene, GameSound::Silent);
    session = std::make_unique<PlaySession>(world->scene, records.context, "1.0");
    world->Step(1);
  }
  void Quit() {
    session.reset();
    world.reset();
    GameData::data.reset();
    PrefabData::data.reset();
    Time::SetTimeScale(1);
  }
  UiController& ui() { return session->ui(); }
  void Press(const std::string& name) {
    Button* button = UiSystem::Of(world->scene)->FindShown<Button>(name);
    ASSERT_NE(button, nullptr) << name << " is not shown on " << ui().CurrentScreen();
    ASSERT_TRUE(button->Click()) << name;
    world->Step(1);
  }
  void Tap(Vector2 at) {
    world->input.Tap(Time::frameCount() + 1, at);
    world->Step(3);
  }

  test::RecordWorld records;
  std::unique_ptr<TestWorld> world;
  std::unique_ptr<PlaySession> session;
};

TEST_F(DestructionMeterTest, ReadsZeroUntouchedRisesAfterAHitAndTheBestHoldsAfterARestart) {
  Press("startBtn");
  Press("startlvlPanelBtn");
  world->Simulate(2);
  EXPECT_EQ(ui().destroyedShare(), 0) << "a standing level is not destroyed by standing";
  EXPECT_TRUE(ui().meterPanel->activeSelf());
  EXPECT_EQ(records.localization.Token("DestroyedPercent"), "0");

  Tap({640, 260});
  ASSERT_EQ(session->shots().shotsFired, 1);
  world->Simulate(3);
  const float share = ui().destroyedShare();
  EXPECT_GT(share, 0.05f);
  EXPECT_LE(share, 1.0f);
  EXPECT_EQ(records.localization.Token("DestroyedPercent"), std::to_string(int(std::lround(share * 100))));

  Press("restartPlayBtn");
  EXPECT_TRUE(ui().resultCardPanel->activeSelf()) << "the round's card shows on restart";
  EXPECT_EQ(records.localization.Token("ResultShots"), "1");
  EXPECT_EQ(ui().destroyedShare(), 0) << "the new round starts at nothing destroyed";
  world->Simulate(5);
  EXPECT_FALSE(ui().resultCardPanel->activeSelf()) << "the card goes after a few seconds";

  Quit();
  Launch();
  EXPECT_NEAR(BestResults(&records.storage).Best(1), share, 0.05f) << "kept in its own file";
}

}  // namespace
}  // namespace rubble
