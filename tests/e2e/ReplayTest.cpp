// The instant replay in the whole game: what play records and how long, restart and menu
// forgetting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/app/KeyRouter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/GameProgram.h"
#include "game/GameScript.h"
#include "weapons/ReplayPlayer.h"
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

// ---- replay, then play again: the same simulation as a run that never replayed ----

struct BodyState {
  Vector3 position, velocity, angularVelocity;
  Quaternion rotation;
  bool sleeping = false, active = false;
};

struct RunEnd {
  std::vector<BodyState> bodies;
  double gameTime = 0;
  int shots = 0;
  std::uint64_t joints = 0;
  int replayFramesDrawn = 0;
};

enum class Leave { LiveButton, KeyR, Escape };

struct ContinueCase {
  const char* name;
  int level;
  const char* weapon;
  std::vector<int> tapFrames;  // live frames at which the player taps the building
  int detonateFrame;           // live frame of the detonation button (0: none)
  int replayFrame;             // live frame after which the replay is watched
  Leave leave;
};

// One session of `liveFrames` live frames; with `replay`, the replay is watched through the
// play screen's buttons at the case's frame: 1x, then 0.25x, paused, resumed, 2x, and left.
RunEnd PlayCase(const ContinueCase& c, bool replay, int liveFrames) {
  test::RecordWorld services;
  testing::TestWorld world(1.0 / 60.0, 20261230);
  AddGameSystems(world.scene, GameSound::Silent);
  GameRun run;
  run.session = std::make_unique<PlaySession>(world.scene, services.context);
  KeyRouter keys;
  BindGameKeys(keys, run);
  PlaySession& play = *run.session;
  std::string error;
  PlayOptions options;
  options.level = c.level;
  options.weapon = c.weapon;
  EXPECT_TRUE(play.Start(options, error)) << error;
  auto press = [&](const char* name, int frames) {
    Button* button = UiSystem::Of(world.scene)->FindShown<Button>(name);
    EXPECT_NE(button, nullptr) << name << " is not shown on " << play.ui().CurrentScreen();
    if (button) {
      EXPECT_TRUE(button->Click()) << name;
    }
    world.Step(frames);
  };
  for (int frame = 1; frame <= liveFrames; ++frame) {
    for (int tap : c.tapFrames)
      if (frame == tap) world.input.Tap(Time::frameCount() + 1, {640.0f + float(tap % 7) * 9, 300.0f + float(tap % 5) * 8});
    if (frame == c.detonateFrame) {
      Button* boom = UiSystem::Of(world.scene)->FindShown<Button>("WeaponBoomBtn");
      EXPECT_NE(boom, nullptr) << "the detonation button is not shown";
      if (boom) boom->Click();
    }
    world.Step(1);
    if (!replay || frame != c.replayFrame) continue;
    EXPECT_GT(world.scene.GetSystem<PhysicsWorld>()->stats().awakeBodies, 0) << "the replay should cut into motion";
    press("replayBtn", 30);
    EXPECT_EQ(play.ui().CurrentScreen(), "replay");
    press("replaySpeedQuarterBtn", 20);
    press("replayPauseBtn", 10);
    press("replayPauseBtn", 10);
    press("replaySpeedDoubleBtn", 25);
    Slider* progress = UiSystem::Of(world.scene)->FindShown<Slider>("replayProgressSlider");
    EXPECT_NE(progress, nullptr);
    if (progress) {
      progress->SetValue(0.25f);  // the player drags it back to a quarter
      world.Step(1);
      const ReplayPlayer& player = *play.ui().replayPlayer;
      EXPECT_NEAR(player.elapsedSeconds(), 0.25 * player.lengthSeconds(), 2.0 / 60 * 2 + 0.02);
    }
    world.Step(10);
    switch (c.leave) {
      case Leave::LiveButton: press("replayLiveBtn", 0); break;
      case Leave::KeyR: keys.Press({"R"}); break;
      case Leave::Escape: keys.Press({"Escape"}); break;
    }
    EXPECT_EQ(play.ui().CurrentScreen(), "play");
    world.Step(1);  // the frame after leaving is live again: it counts as this loop's next
    ++frame;
  }
  RunEnd end;
  for (Rigidbody* body : world.scene.FindObjectsOfType<Rigidbody>())
    end.bodies.push_back({body->position(), body->velocity(), body->angularVelocity(), body->rotation(),
                          body->IsSleeping(), body->gameObject().activeInHierarchy()});
  end.gameTime = Time::timeAsDouble();
  end.shots = play.shots().shotsFired;
  end.joints = play.jointsBroken();
  end.replayFramesDrawn = int(play.ui().replayPlayer->framesDrawn());
  return end;
}

void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

class ReplayContinues : public ::testing::TestWithParam<ContinueCase> {
 protected:
  ReplayContinues() { Screen::SetSize(1280, 720); }
};

TEST_P(ReplayContinues, BitForBitAsIfNoReplayHadHappened) {
  const ContinueCase& c = GetParam();
  constexpr int kLiveFrames = 320;
  const RunEnd plain = PlayCase(c, false, kLiveFrames);
  const RunEnd watched = PlayCase(c, true, kLiveFrames);
  EXPECT_EQ(plain.replayFramesDrawn, 0);
  EXPECT_GT(watched.replayFramesDrawn, 90);
  ASSERT_GT(plain.shots, 0);
  EXPECT_EQ(watched.shots, plain.shots);
  EXPECT_EQ(watched.joints, plain.joints);
  EXPECT_EQ(watched.gameTime, plain.gameTime);
  ASSERT_EQ(watched.bodies.size(), plain.bodies.size());
  for (size_t i = 0; i < plain.bodies.size(); ++i) {
    const BodyState &a = plain.bodies[i], &b = watched.bodies[i];
    ASSERT_EQ(a.active, b.active) << "body " << i;
    ASSERT_EQ(a.sleeping, b.sleeping) << "body " << i;
    ASSERT_EQ(a.position, b.position) << "body " << i;
    ASSERT_EQ(a.velocity, b.velocity) << "body " << i;
    ASSERT_EQ(a.angularVelocity, b.angularVelocity) << "body " << i;
    ASSERT_TRUE(a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
                a.rotation.w == b.rotation.w)
        << "body " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayContinues,
    ::testing::Values(
        // The ball crosses the slow-motion zone: time scale and its waits in game seconds.
        ContinueCase{"BallInSlowMotion", 1, "Sphere", {10}, 0, 70, Leave::LiveButton},
        // Three charges, set off: the replay cuts into the chain and its blasts.
        ContinueCase{"ChargesGoingOff", 2, "c4", {10, 40, 70}, 110, 118, Leave::KeyR},
        // A robot in flight, its limbs jointed.
        ContinueCase{"RobotInFlight", 1, "robot", {10}, 0, 40, Leave::Escape}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what playback does not do ----

TEST_F(ReplayPlay, PlaybackRunsNoPhysicsFiresNothingAndLeavesTheCameraToThePlayer) {
  PlaySession& play = Play(2, "c4");
  // The game's keys, bound to this session (the binding keeps the session, not the run).
  KeyRouter keys;
  {
    GameRun run;
    run.session.reset(&play);
    BindGameKeys(keys, run);
    (void)run.session.release();
  }
  Tap({640, 300});
  world.Step(40);
  ASSERT_EQ(play.shots().shotsFired, 1);
  PhysicsWorld& physics = *world.scene.GetSystem<PhysicsWorld>();
  UiController& ui = play.ui();
  const bool sticksShown = ui.FreeJoystickControlPanel && ui.FreeJoystickControlPanel->activeInHierarchy();
  const bool buttonsShown = ui.JoystickGO && ui.JoystickGO->activeInHierarchy();
  ASSERT_TRUE(sticksShown || buttonsShown) << "the free camera's sticks show in play";
  UiSystem::Of(world.scene)->FindShown<Button>("replayBtn")->Click();
  world.Step(1);
  const std::uint64_t steps = physics.stats().steps;
  const double gameTime = Time::timeAsDouble();
  const std::string weapon = play.ui().data->WeaponType;
  const Vector3 cameraAt = Camera::main()->transform().position();
  const Quaternion cameraTurn = Camera::main()->transform().rotation();

  struct Try {
    const char* what;
    std::function<void()> act;
  };
  const Try tries[] = {
      {"a tap at the building", [&] { Tap({640, 300}); }},
      {"Space (detonation)", [&] { keys.Press({"Space"}); }},
      {"key 2 (the rocket)", [&] { keys.Press({"2"}); }},
      {"W held (the free camera forward)", [&] { world.input.HoldKey(Time::frameCount() + 1, Key::W, 12); }},
  };
  for (const Try& t : tries) {
    t.act();
    world.Step(15);
    EXPECT_EQ(physics.stats().steps, steps) << t.what;
    EXPECT_EQ(Time::timeAsDouble(), gameTime) << t.what;
    EXPECT_EQ(play.shots().shotsFired, 1) << t.what;
    EXPECT_EQ(play.ui().data->WeaponType, weapon) << t.what;
    EXPECT_EQ(play.ui().CurrentScreen(), "replay") << t.what;
  }
  EXPECT_TRUE(Camera::main()->transform().position() != cameraAt ||
              Quaternion::Dot(Camera::main()->transform().rotation(), cameraTurn) < 0.9999f)
      << "the player's camera keys move the view during the replay";
  for (const char* hidden : {"ChangeRightWeaponBtn", "restartPlayBtn", "goToMenuBtn", "PhysicsOptionBtn", "replayBtn"})
    EXPECT_EQ(UiSystem::Of(world.scene)->FindShown<Button>(hidden), nullptr) << hidden << " stays shown";
  EXPECT_EQ(ui.FreeJoystickControlPanel && ui.FreeJoystickControlPanel->activeInHierarchy(), sticksShown)
      << "the camera's sticks stay for the player";
  EXPECT_EQ(ui.JoystickGO && ui.JoystickGO->activeInHierarchy(), buttonsShown);
  keys.Press({"R"});
  world.Step(2);
  EXPECT_EQ(play.ui().CurrentScreen(), "play");
  EXPECT_GT(physics.stats().steps, steps);
  EXPECT_NE(UiSystem::Of(world.scene)->FindShown<Button>("ChangeRightWeaponBtn"), nullptr) << "the selector is back";
  EXPECT_EQ(play.shots().shotsFired, 1) << "nothing tapped during the replay fires afterwards";
}

TEST_F(ReplayPlay, TheReplayButtonWaitsForARecordingAndPlayAndRestartOrMenuEndIt) {
  PlaySession& play = Play(1, "Sphere");
  play.ui().PhysicsPanelOpen();
  EXPECT_FALSE(play.ui().StartReplay()) << "not over the physics panel";
  play.ui().ClosePhysicsPanel();
  ReplayRecorder::Of(world.scene)->Clear();
  EXPECT_FALSE(play.ui().StartReplay()) << "nothing recorded";
  world.Step(1);
  // A restart or the way to the menu, which a script or another panel could still call, ends
  // the replay before the round's own controls are set.
  UiController& ui = play.ui();
  ASSERT_TRUE(ui.StartReplay());
  ui.ResetCurrentLvl();
  EXPECT_EQ(ui.CurrentScreen(), "play");
  EXPECT_TRUE(ui.ChangeWeaponPanel->activeInHierarchy());
  world.Step(2);
  EXPECT_FALSE(world.scene.simulationSuspended());
  world.Step(5);
  ASSERT_TRUE(ui.StartReplay());
  ui.GoToMenu();
  world.Step(2);
  EXPECT_EQ(ui.CurrentScreen(), "menu");
  EXPECT_FALSE(world.scene.simulationSuspended());
  for (const Ref<GameObject>& hidden : {ui.ChangeWeaponPanel, ui.ControlPanel, ui.replayPanel, ui.meterPanel})
    EXPECT_FALSE(hidden->activeInHierarchy()) << hidden->name << " over the menu";
}

// ---- the headless program: R in a script and the summary's count ----

class ReplayProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("rubble-replay-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The summary line of a 200-frame run of level 1 playing `script`.
  std::string Run(const std::string& script) {
    const std::string path = (folder / "script.txt").string();
    std::ofstream(path) << script;
    std::vector<std::string> all = {"rubble", "--headless", "--frames", "200", "--level", "1", "--data-dir",
                                    (folder / "data").string(), "--script", path};
    std::vector<const char*> argv;
    for (const std::string& a : all) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGameProgram(int(argv.size()), argv.data()), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return out.substr(out.rfind('{'));
  }
  std::filesystem::path folder;
};

TEST_F(ReplayProgram, TheSummaryCountsTheFramesDrawnInPlayback) {
  struct Case {
    const char* script;
    const char* replayFrames;
    const char* screen;
  };
  const Case cases[] = {
      {"30 tap 640,300\n", "\"replayFrames\":0", "\"screen\":\"play\""},
      // R in frame 60 starts it from frame 61; R in frame 150 ends it before that frame is drawn.
      {"30 tap 640,300\n60 key R\n100 press replaySpeedHalfBtn\n120 press replayPauseBtn\n150 key R\n",
       "\"replayFrames\":89", "\"screen\":\"play\""},
      // Still playing at the end of the run.
      {"30 tap 640,300\n170 key R\n", "\"replayFrames\":30", "\"screen\":\"replay\""},
  };
  for (const Case& c : cases) {
    const std::string summary = Run(c.script);
    EXPECT_NE(summary.find(c.replayFrames), std::string::npos) << c.script << summary;
    EXPECT_NE(summary.find(c.screen), std::string::npos) << c.script << summary;
  }
}

}  // namespace
}  // namespace rubble
