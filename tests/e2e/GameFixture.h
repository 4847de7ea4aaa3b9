#pragma once
// The whole game headless for whole-game tests: the real scene on in-memory record files with
// a manual clock, opened on the main menu with the consent question answered beforehand.
// Launch and Quit are a start and an end of the program on the same files.
#include <gtest/gtest.h>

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
#include "ui/UiController.h"

namespace rubble::test {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    AnswerConsentBeforehand(records);
    Launch();
  }
  ~GameFixture() override { Quit(); }

  void Launch() {
    Screen::SetSize(1280, 720);
    Time::SetTimeScale(1);
    world = std::make_unique<testing::TestWorld>(1.0 / 60.0, 20261230);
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
  // Clicks the shown button `name` `times` times, `frames` frames after each.
  void Press(const std::string& name, int times = 1, int frames = 1) {
    for (int i = 0; i < times; ++i) {
      Button* button = UiSystem::Of(world->scene)->FindShown<Button>(name);
      ASSERT_NE(button, nullptr) << name << " is not shown on " << ui().CurrentScreen();
      ASSERT_TRUE(button->Click()) << name;
      world->Step(frames);
    }
  }
  // One finger down and up again, unmoved, through the input the game reads.
  void Tap(Vector2 at, int frames = 3) {
    world->input.Tap(Time::frameCount() + 1, at);
    world->Step(frames);
  }

  RecordWorld records;
  std::unique_ptr<testing::TestWorld> world;
  std::unique_ptr<PlaySession> session;
};

}  // namespace rubble::test
