#pragma once
// A headless game on a manual clock at 60 frames a second, with scripted touches, a seeded
// random source, record files in memory and one built-in level being played.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/GameData.h"
#include "records/RecordStorage.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "ui/UiController.h"
#include "weapons/ShotController.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"

namespace rubble::testing {

class PlayTest : public ::testing::Test {
 protected:
  PlayTest() : world(1.0 / 60.0, 20261229) {
    GameData::data.reset();
    Time::SetTimeScale(1);
    AddGameSystems(world.scene, GameSound::Silent);
  }
  ~PlayTest() override {
    session.reset();
    Time::SetTimeScale(1);
    GameData::data.reset();
  }

  // Builds the game scene and starts level `level` (from 1) with `weapon`; `beforeStart` acts
  // on the built game first, as a player's earlier choices would (a camera mode, a setting).
  PlaySession& Play(int level, const std::string& weapon,
                    const std::function<void(PlaySession&)>& beforeStart = {}) {
    session = std::make_unique<PlaySession>(world.scene, context);
    if (beforeStart) beforeStart(*session);
    std::string error;
    PlayOptions options;
    options.level = level;
    options.weapon = weapon;
    EXPECT_TRUE(session->Start(options, error)) << error;
    world.Step(1);
    return *session;
  }

  int Next() const { return Time::frameCount() + 1; }
  // A tap at a screen point, then the frames until the finger has lifted.
  void Tap(Vector2 at) {
    world.input.Tap(Next(), at);
    world.Step(3);
  }
  int StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return frame;
      world.Step(1);
    }
    return maxFrames;
  }

  test::RecordWorld services;  // record files in memory
  RecordContext& context = services.context;
  TestWorld world;
  std::unique_ptr<PlaySession> session;
};

}  // namespace rubble::testing
