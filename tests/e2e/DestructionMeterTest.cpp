// The destruction meter and the round's result card, played on the real game scene headless.
#include <cmath>

#include "e2e/GameFixture.h"
#include "ui/BestResults.h"
#include "weapons/ShotController.h"

namespace rubble {
namespace {

class DestructionMeterTest : public test::GameFixture {};

TEST_F(DestructionMeterTest, ReadsZeroUntouchedRisesAfterAHitAndTheBestHoldsAfterARestart) {
  Press("startBtn");
  Press("startlvlPanelBtn");
  world->Simulate(2);
  EXPECT_EQ(ui().destroyedShare(), 0) << "a standing level is not destroyed by standing";
  EXPECT_TRUE(ui().meterPanel->activeSelf());
  EXPECT_EQ(records.localization.Token("DestroyedPercent"), "0");

  Tap({640, 260});
  ASSERT_EQ(session->shots().shotsFired, 1);
  world->Simulate(8);  // the house has come down and lies still: the meter's last reading holds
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
