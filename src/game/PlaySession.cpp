#include "game/PlaySession.h"

#include <charconv>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "ui/LevelList.h"
#include "ui/UiController.h"
#include "weapons/BrickCheck.h"
#include "weapons/CheckFallingParts.h"
#include "weapons/PoolGO.h"
#include "weapons/ShotController.h"
#include "game/DetonationScript.h"

namespace rubble {

namespace {

// Authored values of the shot controller on the play camera.
constexpr std::int32_t kLaunchPosDown = -1;  // launch a little below the eye, so the ball is seen leaving
constexpr float kShotInterval = 0.4f;        // game seconds between shots
constexpr float kGravity = -9.81f;

bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool ParseFloat(std::string_view text, float& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

PlaySession::PlaySession(Scene& scene, RecordContext& services) : scene_(scene), services_(services) {
  game_ = SceneBuilder::BuildGameScene(scene);

  // The game-flow controller: its record is loaded when it is switched on, after its parts.
  GameObject& holder = scene.CreateObject("uiController");
  holder.tag = "uiController";
  holder.SetActive(false);
  auto& ui = holder.AddComponent<UiController>(&services);
  GameObject& button = scene.CreateObject("WeaponBoomBtn", &holder.transform());
  button.SetActive(false);
  ui.WeaponBoomBtn = &button;
  ui.basePlatform = game_.basePlatform;
  ui.earthquakePlatform = game_.templates.earthquakePlatform;
  ui.poolScript = game_.poolGO;
  if (scene.GetSystem<AudioSystem>()) holder.AddComponent<AudioSource>();
  holder.SetActive(true);
  ui_ = &ui;

  game_.poolGO->uiControllerScript = &ui;
  if (game_.killFloor)
    if (auto* floor = game_.killFloor->GetComponent<CheckFallingParts>()) floor->uiControllerScript = &ui;

  auto& shots = game_.mainCamera->AddComponent<ShotController>();
  shots.launchPosDown = kLaunchPosDown;
  shots.pool = game_.pool;
  shots.robot = game_.templates.robot;
  shots.brickLayer = game_.brickLayer;
  shots.shotInterval = kShotInterval;
  shots.uiControllerScript = &ui;
  shots_ = &shots;
  ui.shotControllerScript = &shots;

  rig_ = BuildCameraRig(scene, *game_.mainCamera);
  levels_ = LoadLevelList(scene, game_.construction.playBlocksDictionary);
  ui.LvlList = levels_;
}

UiController& PlaySession::ui() const { return *ui_; }
ShotController& PlaySession::shots() const { return *shots_; }

bool PlaySession::Start(const PlayOptions& options, std::string& error) {
  if (options.level < 1 || options.level > int(levels_.size())) {
    error = "there is no level " + std::to_string(options.level) + "; the built-in levels are 1 to " +
            std::to_string(levels_.size());
    return false;
  }
  if (const LvlConstructorElements& level = levels_[size_t(options.level - 1)]; !level.available) {
    error = "level " + std::to_string(options.level) + " (" + level.name + ") is unavailable: " +
            level.unavailableMessage;
    return false;
  }
  UiController& ui = *ui_;
  if (!options.weapon.empty() && !SelectWeapon(options.weapon)) {
    error = "unknown weapon \"" + options.weapon + "\"; choose Sphere, Rocket, c4, earthquake or robot";
    return false;
  }
  if (options.weapon.empty()) ui.SetUpEarthquakePlatform();
  // As play starts: the button shows for the earthquake only, and for C4 once a charge is thrown.
  if (ui.WeaponBoomBtn) ui.WeaponBoomBtn->SetActive(ui.data->WeaponType == "earthquake");
  ui.data->CurrentLvlIndex = options.level - 1;
  levelInstance_ = PlaceLevel(scene_, levels_, options.level - 1);
  pool().PrepareForLevel(levels_[size_t(options.level - 1)].BlocksCount);
  ResetCameraRig(rig_, ui.data->controlFree);
  Time::SetTimeScale(1);
  Physics::SetGravity({0, kGravity, 0});
  shots_->shotRight = true;
  breaksAtStart_ = BrickCheck::breaksSinceStart();
  if (auto* physics = scene_.GetSystem<PhysicsWorld>()) jointsAtStart_ = physics->stats().jointsBroken;
  Log::Info("play: level " + std::to_string(options.level) + " \"" + levels_[size_t(options.level - 1)].name +
            "\" (" + std::to_string(levels_[size_t(options.level - 1)].BlocksCount) + " blocks) with " +
            ui.data->WeaponType);
  return true;
}

void PlaySession::Script(ScriptedInput* input, const PlayOptions& options) {
  if (input)
    for (const ScriptedTap& tap : options.taps) input->Tap(tap.frame, tap.position);
  if (!options.detonateFrames.empty())
    ui_->gameObject().AddComponent<DetonationScript>(
        this, std::set<int>(options.detonateFrames.begin(), options.detonateFrames.end()));
}

bool PlaySession::SelectWeapon(const std::string& weapon) {
  int index = -1;
  for (int i = 0; i < 5; ++i)
    if (weapon == kWeapons[i]) index = i;
  if (index < 0) return false;
  UiController& ui = *ui_;
  ui.data->WeaponType = weapon;
  ui.data->CurrentWeaponIndex = index;
  if (ui.WeaponBoomBtn) ui.WeaponBoomBtn->SetActive(false);
  ui.SetUpEarthquakePlatform();
  ui.RefreshBoomButton();
  shots_->changeData = true;
  GameData::Save(services_, *ui.data);
  return true;
}

bool PlaySession::PressDetonation() {
  UiController& ui = *ui_;
  if (ui.WeaponBoomBtn && !ui.WeaponBoomBtn->activeInHierarchy()) return false;
  if (ui.data && ui.data->WeaponType == "earthquake") ++quakes_;
  ui.BoomButtonPressed();
  return true;
}

std::optional<ScriptedTap> PlaySession::ParseTap(std::string_view text, std::string& error) {
  size_t comma = text.find(','), at = text.find('@');
  ScriptedTap tap;
  if (comma == std::string_view::npos || at == std::string_view::npos || at < comma ||
      !ParseFloat(text.substr(0, comma), tap.position.x) ||
      !ParseFloat(text.substr(comma + 1, at - comma - 1), tap.position.y)) {
    error = "--tap wants X,Y@FRAME (screen pixels, origin bottom-left), not \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  auto frame = ParseFrame(text.substr(at + 1), error);
  if (!frame) return std::nullopt;
  if (!(tap.position.x >= 0 && tap.position.y >= 0 && tap.position.x < 100000 && tap.position.y < 100000)) {
    error = "--tap position \"" + std::string(text.substr(0, at)) + "\" is off the screen";
    return std::nullopt;
  }
  tap.frame = *frame;
  return tap;
}

std::optional<int> PlaySession::ParseFrame(std::string_view text, std::string& error) {
  int frame = 0;
  if (!ParseInt(text, frame) || frame < 1 || frame > 10'000'000) {
    error = "a frame is a whole number from 1 to 10000000, not \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  return frame;
}

std::int64_t PlaySession::blocksBroken() const { return BrickCheck::breaksSinceStart() - breaksAtStart_; }

std::uint64_t PlaySession::jointsBroken() const {
  const PhysicsWorld* physics = scene_.GetSystem<PhysicsWorld>();
  return physics ? physics->stats().jointsBroken - jointsAtStart_ : 0;
}

void PlaySession::Describe(RunSummary& summary) const {
  summary.Set("shots", (long long)(shots_ ? shots_->shotsFired : 0) + quakes_);
  summary.Set("blocksBroken", (long long)blocksBroken());
  summary.Set("jointsBroken", (long long)jointsBroken());
  long long robots = 0;
  if (shots_)
    for (const auto& robot : shots_->robotList) robots += bool(robot);
  summary.Set("robots", robots);
}

}  // namespace rubble
