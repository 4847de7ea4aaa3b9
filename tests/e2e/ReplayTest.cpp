// The instant replay in the whole game: what play records and how long, restart and menu
// forgetting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "weapons/ReplayRecorder.h"

namespace rubble {
namespace {

class ReplayPlay : public testing::PlayTest {
 protected:
  ReplayPlay() { Screen::SetSize(1280, 720); }
  const ReplayBuffer& Buffer() { return ReplayRecorder::Of(world.scene)->buffer(); }
  // The small house's wall (level 1) where the play camera sees it.
  static Vector2 OnHouse() {
    Vector3 screen = Camera::main()->WorldToScreenPoint({0, 3.3f, -3.5f});
    return {screen.x, screen.y};
  }
};

TEST_F(ReplayPlay, FiveMinutesOfShootingStayWithinTheBoundsAndKeepTheLastTwentySeconds) {
  PlaySession& play = Play(1, "Sphere");
  const ReplayBuffer::Limits limits = Buffer().limits();
  const double start = Time::timeAsDouble();
  std::size_t mostBytes = 0;
  int frame = 0;
  // Game time, not frames: the slow-motion zones stretch some of it.
  while (Time::timeAsDouble() - start < 300) {
    if (frame % 150 == 0) world.input.Tap(Next(), OnHouse());
    world.Step(1);
    ++frame;
    mostBytes = std::max(mostBytes, Buffer().bytesUsed());
    ASSERT_LE(Buffer().bytesUsed(), limits.budgetBytes) << "frame " << frame;
    ASSERT_LT(Buffer().keptSeconds(), limits.seconds) << "frame " << frame;
  }
  EXPECT_GT(play.shots().shotsFired, 50);
  EXPECT_GT(play.blocksBroken(), 0);
  // Full: 20 s of 0.02 s steps (the last drop leaves 999 or 1000 of them).
  EXPECT_GE(Buffer().stepCount(), 999u);
  EXPECT_GT(Buffer().keptSeconds(), limits.seconds - 0.05);
  std::cout << "replay: 5 min of play, at most " << mostBytes / 1024 << " KiB held, " << Buffer().slotCount()
            << " slots\n";
}

TEST_F(ReplayPlay, RestartStartsTheRecordingOverAndTheMenuStopsIt) {
  Play(1, "Sphere");
  world.Step(120);
  ASSERT_GE(Buffer().stepCount(), 90u);
  session->ui().ResetCurrentLvl();
  world.Step(10);
  EXPECT_LE(Buffer().stepCount(), 9u) << "only the steps since the restart";
  EXPECT_TRUE(ReplayRecorder::Of(world.scene)->recording());
  session->ui().GoToMenu();
  world.Step(120);  // the menu's attract scene throws balls: not recorded
  EXPECT_TRUE(Buffer().empty());
  EXPECT_FALSE(ReplayRecorder::Of(world.scene)->recording());
}

}  // namespace
}  // namespace rubble
