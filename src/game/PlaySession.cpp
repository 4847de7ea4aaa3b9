#include "game/PlaySession.h"

#include "content/MenuShowcase.h"

#include <charconv>
#include <set>

#include "buildings/ConstructionController.h"
#include "buildings/ConstructionEditor.h"
#include "content/BuildingTunables.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/MeshPicture.h"
#include "engine/ui/UiSystem.h"
#include "ui/LevelList.h"
#include "platform/HouseAdvertising.h"
#include "platform/PlatformServices.h"
#include "ui/UiController.h"
#include "weapons/BrickCheck.h"
#include "weapons/DestructionMeter.h"
#include "weapons/CheckFallingParts.h"
#include "weapons/PoolGO.h"
#include "weapons/ReplayPlayer.h"
#include "weapons/ReplayRecorder.h"
#include "weapons/ShotController.h"
#include "game/BuildingThumbnail.h"
#include "game/DetonationScript.h"

namespace rubble {

namespace {

// Authored values of the shot controller on the play camera.
constexpr std::int32_t kLaunchPosDown = -1;  // launch a little below the eye, so the ball is seen leaving
constexpr float kShotInterval = 0.4f;        // game seconds between shots
// Where the level panel's view stands, looking at the building's place.
constexpr Vector3 kLevelPanelCameraPosition{0, 24, -78};
constexpr Vector3 kViewTarget{0, 10, 0};
constexpr float kViewFieldOfView = 50;

GameObject& MakeViewCamera(Scene& scene, const char* name, const Vector3& position) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(position);
  object.transform().LookAt(kViewTarget);
  object.AddComponent<Camera>().fieldOfView = kViewFieldOfView;
  if (scene.GetSystem<AudioSystem>()) object.AddComponent<AudioListener>();
  return object;
}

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

PlaySession::PlaySession(Scene& scene, RecordContext& services, const std::string& appVersion,
                         PlatformServices* platform)
    : scene_(scene), services_(services) {
  if (!UiSystem::Of(scene)) scene.AddSystem<UiSystem>(scene);
  // After the physics world (AddGameSystems), so each step is recorded as physics left it.
  if (!ReplayRecorder::Of(scene)) scene.AddSystem<ReplayRecorder>(scene);
  ConnectPhrases();
  game_ = SceneBuilder::BuildGameScene(scene);

  // The game-flow controller: its record is loaded when it is switched on, after its parts.
  GameObject& holder = scene.CreateObject("uiController");
  holder.tag = "uiController";
  holder.SetActive(false);
  auto& ui = holder.AddComponent<UiController>(&services);
  ui.appVersion = appVersion;
  ui.basePlatform = game_.basePlatform;
  ui.earthquakePlatform = game_.templates.earthquakePlatform;
  ui.poolScript = game_.poolGO;
  ui.weaponList.assign(std::begin(kWeapons), std::end(kWeapons));
  ui.mainCamera = game_.mainCamera;
  // The menu's attract scene: its camera rig is the menu camera; the flow switches the
  // showcase on with the menu and stops it when the player leaves.
  menu_ = BuildMenuShowcase(scene, game_);
  ui.menuCamera = &menu_.menuCamera->gameObject();
  ui.MenuActionsScript = menu_.menuActionsObject;
  ui.stopShowcase = [actions = menu_.menuActions] {
    if (actions) actions->StopShowcase();
  };
  // The scene opens on the main menu: the showcase runs behind it (its cycle shows its camera).
  if (menu_.menuActionsObject) menu_.menuActionsObject->SetActive(true);
  ui.selectLvlCameraGO = &MakeViewCamera(scene, "selectLvlCameraGO", kLevelPanelCameraPosition);
  ui.selectLvlCameraGO->SetActive(false);
  game_.mainCamera->SetActive(false);
  ui.platform = platform;
  ServiceViews views;
  if (platform) {
    views.houseAds = dynamic_cast<HouseAdvertising*>(&platform->advertising);
    views.review = dynamic_cast<DesktopReview*>(&platform->review);
    views.browser = &platform->browser;
  }
  panels_ = BuildGamePanels(scene, ui, views);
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
  auto& meter = holder.AddComponent<DestructionMeter>();
  meter.shotControllerScript = &shots;
  ui.destructionMeter = &meter;

  camera_ = BuildPlayCamera(scene, *game_.mainCamera, ui);
  levels_ = LoadLevelList(scene, game_.construction.playBlocksDictionary);
  ui.LvlList = levels_;
  BuildConstruction(ui);
}

void PlaySession::BuildConstruction(UiController& ui) {
  // The building store's controller, with the template lists of the editor and the player's
  // buildings; the editor (made with the panels) edits through it.
  GameObject& holder = scene_.CreateObject("constructionController");
  auto& construction = holder.AddComponent<ConstructionController>(&services_);
  static_cast<ConstructionTemplateLists&>(construction) = game_.construction;
  construction.massScale = float(tunables::kProbeMassScale);
  construction.connectedMassScale = float(tunables::kProbeConnectedMassScale);
  construction.uiControllerScript = &ui;
  ui.constructionControllerScript = &construction;
  if (ui.constructionEditor) ui.constructionEditor->constructionController = &construction;
  // The picker's pictures need a GL context (the window's, or the offscreen one of a run that
  // draws); without one the picker names the kind only.
  std::string error;
  if ((blockPictures_ = MeshPicture::Create(error)))
    for (const Image& icon : construction.ConstrBlocksSpriteList) ui.constrBlockPictures.push_back(blockPictures_->Upload(icon));
  buildingPictures_ = std::make_unique<ContextBuildingPictures>();
  ui.buildingPictures = buildingPictures_.get();
}

bool PlaySession::HandleKey(const KeyPress& key) { return ui_ && ui_->ConstructionKey(key); }

PlaySession::~PlaySession() { *alive_ = false; }

void PlaySession::ConnectPhrases() {
  UiSystem* system = UiSystem::Of(scene_);
  Localization* localization = &services_.localization;
  system->SetPhraseLookup([localization](std::string_view key) { return localization->Localize(std::string(key)); });
  // The services outlive the scene: the listener stays with them and does nothing once the
  // session (and its scene) is gone.
  std::shared_ptr<bool> alive = alive_;
  Scene* scene = &scene_;
  localization->AddRefreshListener([alive, scene] {
    if (!*alive) return;
    if (UiSystem* ui = UiSystem::Of(*scene)) ui->RefreshTexts();
  });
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
  // The game flow's start sequence runs first, as it does before a player reaches a level
  // (it hides the play controls, so run after it the play start shows those of the mode).
  scene_.StartPendingComponents();
  UiController& ui = *ui_;
  int weaponIndex = WeaponIndex(options.weapon.empty() ? ui.data->WeaponType : options.weapon);
  if (weaponIndex < 0 && options.weapon.empty()) weaponIndex = 0;  // a record naming no weapon of the list
  if (weaponIndex < 0) {
    error = "unknown weapon \"" + options.weapon + "\"; choose Sphere, Rocket, c4, earthquake or robot";
    return false;
  }
  // The way a player starts it: the level panel on that level with the weapon of the last
  // start (the record's), then play.
  ui.data->CurrentLvlIndex = options.level - 1;
  ui.data->CurrentWeaponIndex = weaponIndex;
  ui.data->WeaponType = ui.weaponList[size_t(weaponIndex)];
  shots_->changeData = true;
  ui.OpenLevelPanel();
  // The shortcut goes past the consent question too: it stays open (GDPRCheck) and is asked
  // the next time an advert or banner is due.
  if (ui.GDPRPanel) ui.GDPRPanel->SetActive(false);
  ui.bannerAfterConsent = false;
  ui.HideSelectedLevel();
  ui.selectedLevelIndex = options.level - 1;
  ui.ShowSelectedLevel();
  ui.PlayLevel();
  levelInstance_ = ui.levelInstance;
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

int PlaySession::WeaponIndex(const std::string& weapon) const {
  const std::vector<std::string>& list = ui_->weaponList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == weapon) return int(i);
  return -1;
}

bool PlaySession::SelectWeapon(const std::string& weapon) {
  int index = WeaponIndex(weapon);
  if (index < 0) return false;
  ui_->selectedWeaponIndex = index;
  ui_->ApplySelectedWeapon();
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
  const std::string screen = ui_->CurrentScreen();
  if (screen == "play" || screen == "physics" || screen == "help") {
    summary.Set("level", (long long)(ui_->selectedLevelIndex + 1));
    if (ui_->data) summary.Set("weapon", std::string_view(ui_->data->WeaponType));
  }
  summary.Set("shots", (long long)(shots_ ? shots_->shotsFired : 0) + quakes_);
  summary.Set("blocksBroken", (long long)blocksBroken());
  summary.Set("jointsBroken", (long long)jointsBroken());
  long long robots = 0;
  if (shots_)
    for (const auto& robot : shots_->robotList) robots += bool(robot);
  summary.Set("robots", robots);
  summary.Set("destroyedShare", double(ui_->destroyedShare()));
  summary.Set("replayFrames", (long long)(ui_->replayPlayer ? ui_->replayPlayer->framesDrawn() : 0));
  // Where the main camera ended, so that a script can check where the player's controls took it.
  if (game_.mainCamera) {
    const Transform& camera = game_.mainCamera->transform();
    const Vector3 p = camera.position(), e = camera.eulerAngles();
    summary.Set("cameraPosition", {double(p.x), double(p.y), double(p.z)});
    summary.Set("cameraEuler", {double(e.x) + 0.0, double(e.y) + 0.0, double(e.z) + 0.0});  // no "-0"
  }
}

}  // namespace rubble
