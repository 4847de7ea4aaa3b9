// The screens of the game flow: the start sequence, the main menu, the level panel, play of a
// built-in level or a stored building, weapon selection, restart and the way back.
#include <string>

#include "buildings/ConstructionController.h"
#include "buildings/ConstructionEditor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "records/PrefabData.h"
#include "ui/LevelList.h"
#include "ui/ScreenNote.h"
#include "ui/UiController.h"
#include "ui/UniversalHelpPanel.h"
#include "ui/WidgetWiring.h"
#include "weapons/PoolGO.h"
#include "weapons/ShotController.h"

namespace rubble {

namespace {

constexpr float kPlayGravity = -9.81f;
constexpr float kPlayTimeScale = 1.0f;

// An index read from the record that no longer fits its list (a shorter list in a new build, a
// damaged file) starts from the first entry instead of reading past the end.
int IndexInRange(int index, size_t count) { return index >= 0 && size_t(index) < count ? index : 0; }

int Wrapped(int index, int count) { return count <= 0 ? 0 : ((index % count) + count) % count; }

}  // namespace

bool UiController::Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

void UiController::PlayClick(const AudioClipPtr& clip) {
  if (auto* source = GetComponent<AudioSource>(); source && clip) source->PlayOneShot(clip);
}

void UiController::SaveRecord() {
  if (services_ && data) GameData::Save(*services_, *data);
}

void UiController::SetToken(const std::string& name, const std::string& value) {
  if (services_) services_->localization.SetToken(name, value);
}

float UiController::PlayerTimeScale() const { return TimeScaleSlider ? TimeScaleSlider->value() : 1.0f; }

Icon UiController::WeaponSprite(const std::string& weaponType) const {
  if (weaponType == "Rocket") return rocketSprite;
  if (weaponType == "c4") return cFourSprite;
  if (weaponType == "earthquake") return earthquakeSprite;
  if (weaponType == "robot") return robotSprite;
  return spheraSprite;
}

// ---- start ----

void UiController::Start() {
  RequestReviewCheck(false);
  StartInterstitialPermitTimer();
  ShowDetonationPicture();
  CheckAgeGate();
  MigrateOnUpdate();
  if (!shotControllerScript && mainCamera) shotControllerScript = mainCamera->GetComponent<ShotController>();
  LoadSettingsIntoControls();
  ApplySoundSwitch();
  Show(JoystickGO, false);
  Show(FPSGO, false);
  Show(transformControlPanel, false);
  FillDropdowns();
  StartOptions();
  WireButtons();
  WireSliders();
  WireConstructionButtons();
  // Without levels or weapons there is nothing to play: the start button stays greyed.
  const char* missing = LvlList.empty() ? "LvlList" : weaponList.empty() ? "weaponList" : nullptr;
  if (missing) {
    Log::Error(std::string("ui: the ") + missing + " is empty; the start button is disabled");
    if (startBtn) startBtn->interactable = false;
  }
}

void UiController::Update() {
  RefreshDestructionMeter();
  // The flag may be set from the advert network's thread: take it in one step.
  if (!interstitialSeen->exchange(false)) return;
  if (data) data->AdsCount = 0;
}

void UiController::ShowDetonationPicture() {
  if (!data) return;
  if (data->WeaponType == "c4") {
    if (boomWeaponImg) boomWeaponImg->icon = cFourSprite;
  } else if (data->WeaponType == "earthquake") {
    if (boomWeaponImg) boomWeaponImg->icon = earthquakeSprite;
    RefreshBoomButton();
  }
}

void UiController::WireButtons() {
  const auto& bind = BindClick;
  bind(startBtn, [this] { OpenLevelPanel(); });
  bind(MenulvlPanelBtn, [this] { LevelPanelToMenu(); });
  bind(selectLeftLvlBtn, [this] { SelectPreviousLevel(); });
  bind(selectRightLvlBtn, [this] { SelectNextLevel(); });
  bind(startlvlPanelBtn, [this] { PlayLevel(); });
  bind(ChangeLeftWeaponBtn, [this] { SelectPreviousWeapon(); });
  bind(ChangeRightWeaponBtn, [this] { SelectNextWeapon(); });
  if (WeaponBoomBtn)
    if (auto* boom = WeaponBoomBtn->GetComponent<Button>()) bind(boom, [this] { BoomButtonPressed(); });
  bind(helpBtn, [this] { OpenHelpDestrLvl(); });
  bind(exitBtn, [this] { ExitGame(); });
  WireReplayButtons();
  bind(closePhysPanelBtn, [this] { ClosePhysicsPanel(); });
  // Bound in the scene to controls, as the play screen's own buttons.
  bind(goToMenuBtn, [this] { GoToMenu(); });
  bind(restartPlayBtn, [this] { ResetCurrentLvl(); });
  bind(PhysicsOptionBtn, [this] { PhysicsPanelOpen(); });
  WireServiceButtons();
}

// ---- level panel ----

void UiController::OpenLevelPanel() {
  if (LvlList.empty() || weaponList.empty()) {
    Log::Error(std::string("ui: the ") + (LvlList.empty() ? "LvlList" : "weaponList") +
               " is empty; there is nothing to play");
    return;
  }
  if (data) data->playConstruction = false;
  if (stopShowcase) stopShowcase();
  Show(menuCamera, false);
  Show(selectLvlCameraGO, true);
  Show(mainCamera, false);
  selectedLevelIndex = IndexInRange(data ? data->CurrentLvlIndex : 0, LvlList.size());
  selectedWeaponIndex = IndexInRange(data ? data->CurrentWeaponIndex : 0, weaponList.size());
  Show(MenuPanel, false);
  Show(LvlPanel, true);
  Show(ConstructionPanel, false);
  ShowSelectedLevel();
  ShowBannerOrConsent();
}

void UiController::ShowSelectedLevel() {
  PlayClick(okClick);
  if (LvlList.empty()) return;
  selectedLevelIndex = IndexInRange(selectedLevelIndex, LvlList.size());
  const LvlConstructorElements& entry = LvlList[size_t(selectedLevelIndex)];
  Show(entry.TemplateLvl, true);
  SetToken("BlocksCountValue", std::to_string(entry.BlocksCount));
  SetToken("MaxLvl", std::to_string(LvlList.size()));
  SetToken("CurrentLvl", std::to_string(selectedLevelIndex + 1));
  if (services_) services_->localization.RefreshTexts();
  // A level whose file is damaged keeps its place in the list but cannot be started.
  if (startlvlPanelBtn) startlvlPanelBtn->interactable = entry.available;
  if (!entry.available && screenNote) screenNote->Show("LevelUnavailable", 3);
}

void UiController::HideSelectedLevel() {
  if (selectedLevelIndex >= 0 && size_t(selectedLevelIndex) < LvlList.size())
    Show(LvlList[size_t(selectedLevelIndex)].TemplateLvl, false);
}

void UiController::SelectPreviousLevel() {
  HideSelectedLevel();
  selectedLevelIndex = Wrapped(selectedLevelIndex - 1, int(LvlList.size()));
  ShowSelectedLevel();
}

void UiController::SelectNextLevel() {
  HideSelectedLevel();
  selectedLevelIndex = Wrapped(selectedLevelIndex + 1, int(LvlList.size()));
  ShowSelectedLevel();
}

void UiController::LevelPanelToMenu() {
  Show(selectLvlCameraGO, false);
  HideSelectedLevel();
  Show(MenuPanel, true);
  Show(OptionPanel, false);
  Show(JoystickGO, false);
  Show(FPSGO, false);
  Show(LvlPanel, false);
  SaveRecord();
  Show(menuCamera, true);
  Show(MenuActionsScript, true);
  HideBanner();
}

// ---- play ----

void UiController::PlayLevel() {
  if (data) data->playConstruction = false;
  StartPlay();
}

void UiController::ReportLevelStart() {
  if (!services_) return;
  services_->analytics.SendEvent("lvl_statistic", {{"lvlIndex", std::int32_t(selectedLevelIndex + 1)}});
  services_->analytics.SendEvent("lvl_statistic_type", {{"lvlIndex", std::string("base")}});
}

void UiController::StartPlay() {
  if (LvlList.empty() || weaponList.empty() || !data) {
    Log::Error("ui: play cannot start without levels, weapons and a settings record");
    return;
  }
  selectedLevelIndex = IndexInRange(selectedLevelIndex, LvlList.size());
  if (!data->playConstruction && !LvlList[size_t(selectedLevelIndex)].available) {
    Log::Error("ui: level " + std::to_string(selectedLevelIndex + 1) + " cannot be played: " +
               LvlList[size_t(selectedLevelIndex)].unavailableMessage);
    return;
  }
  HideBanner();
  PlayClick(okClick);
  Show(selectLvlCameraGO, false);
  Show(menuCamera, false);
  Show(mainCamera, true);
  ShowWeaponSelection();
  Show(ChangeWeaponPanel, true);
  ShowWidget(PhysicsOptionBtn, true);
  Show(OptionPanel, false);
  ApplyFpsOption();
  Show(ControlPanel, true);
  selectedWeaponIndex = IndexInRange(selectedWeaponIndex, weaponList.size());
  data->CurrentWeaponIndex = selectedWeaponIndex;
  if (shotControllerScript) shotControllerScript->shotRight = true;
  selectedLevelIndex = IndexInRange(selectedLevelIndex, LvlList.size());
  if (data->playConstruction) {
    Show(ConstructionPanel, false);
    if (constructionControllerScript) constructionControllerScript->PlayCurrentBuilding();
    if (services_) services_->analytics.SendEvent("lvl_statistic_type", {{"lvlIndex", std::string("customConstruction")}});
  } else {
    Show(LvlPanel, false);
    HideSelectedLevel();
    data->CurrentLvlIndex = selectedLevelIndex;
    levelInstance = PlaceLevel(scene(), LvlList, selectedLevelIndex);
    ReportLevelStart();
  }
  SaveRecord();
  if (poolScript) poolScript->PrepareForLevel(LvlList[size_t(selectedLevelIndex)].BlocksCount);
  ApplyInterstitialPolicy();
  PrepareCameraForPlay();
  ApplyControlMode();
  ShowDetonationPicture();
  if (TimeScaleSlider) TimeScaleSlider->SetValueWithoutNotify(kPlayTimeScale);
  if (gravitySlider) gravitySlider->SetValueWithoutNotify(kPlayGravity);
  ChangeGravityScale();
  ChangeTimeScale();
  ShowWidget(TimeScaleSlider, true);
  Show(timeScalePanel, true);
  ShowWidget(restartPlayBtn, true);
  ShowWidget(replayBtn, true);
  ShowWidget(helpBtn, true);
  Show(changeConstrBlocksPanel, false);
  BeginDestructionMeter();
  BeginReplayRecording();
}

// ---- weapons ----

void UiController::SelectNextWeapon() {
  PlayClick(okClick);
  selectedWeaponIndex = Wrapped(selectedWeaponIndex + 1, int(weaponList.size()));
  ApplySelectedWeapon();
}

void UiController::SelectPreviousWeapon() {
  PlayClick(okClick);
  selectedWeaponIndex = Wrapped(selectedWeaponIndex - 1, int(weaponList.size()));
  ApplySelectedWeapon();
}

void UiController::ApplySelectedWeapon() {
  PlayClick(okClick);
  if (weaponList.empty() || !data) return;
  selectedWeaponIndex = IndexInRange(selectedWeaponIndex, weaponList.size());
  data->WeaponType = weaponList[size_t(selectedWeaponIndex)];
  data->CurrentWeaponIndex = selectedWeaponIndex;
  currentWeaponType = data->WeaponType;
  ShowBoomButton(false);
  SetUpEarthquakePlatform();
  const std::string& type = data->WeaponType;
  if (selectWeaponImg) selectWeaponImg->icon = WeaponSprite(type);
  if (type == "c4") {
    if (!boomHiddenByPanel) RefreshBoomButton();
    if (boomWeaponImg) boomWeaponImg->icon = cFourSprite;
  } else if (type == "earthquake") {
    // The platform was set up above; a second build would only draw another epicentre.
    RefreshBoomButton();
    if (boomWeaponImg) boomWeaponImg->icon = earthquakeSprite;
  }
  if (shotControllerScript) shotControllerScript->changeData = true;
  SaveRecord();
  SetPhysicsPanelTitle();
  ShowWeaponOptions(type);
}

void UiController::ShowWeaponSelection() {
  if (!data) return;
  currentWeaponType = data->WeaponType;
  Show(basePlatform, true);
  if (selectWeaponImg) selectWeaponImg->icon = WeaponSprite(currentWeaponType);
  if (currentWeaponType == "earthquake") SetUpEarthquakePlatform();
  ShowWeaponOptions(currentWeaponType);
  SetPhysicsPanelTitle();
}

// ---- restart and leaving ----

void UiController::ResetCurrentLvl() {
  ClearReplay(true);  // first: a replay puts its hidden controls back before the round's own
  PlayClick(okClick);
  ShowRoundResult(false);
  CleanUpRound();
  if (data && data->playConstruction) {
    if (constructionControllerScript) {
      constructionControllerScript->DestroyBricks();
      constructionControllerScript->PlayCurrentBuilding();
    }
    ChangeTimeScale();
    ChangeGravityScale();
  } else if (!LvlList.empty()) {
    levelInstance = PlaceLevel(scene(), LvlList, IndexInRange(selectedLevelIndex, LvlList.size()));
  }
  SetUpEarthquakePlatform();
  BeginDestructionMeter();
}

void UiController::CleanUpRound() {
  ApplyInterstitialPolicy();
  if (poolScript) poolScript->ResetAll();
  ShowBoomButton(false);
  if (data && data->playConstruction) {
    if (services_) {
      services_->analytics.SendEvent("lvl_statistic_type", {{"lvlIndex", std::string("customConstruction")}});
      if (PrefabData::data) PrefabData::Save(*services_, *PrefabData::data);
    }
  } else {
    ReportLevelStart();
    if (levelInstance) {
      // Off at once, so that the old copy and the new one never meet in a physics step.
      levelInstance->SetActive(false);
      Destroy(*levelInstance);
      levelInstance = nullptr;
    }
    SaveRecord();
  }
}

void UiController::ReturnToMenu() {
  ClearReplay(false);  // first: a replay puts its hidden controls back before the menu hides them
  RequestReviewCheck(true);
  if (data && !data->playConstruction && levelInstance) {
    levelInstance->SetActive(false);
    Destroy(*levelInstance);
    levelInstance = nullptr;
  }
  if (constructionControllerScript) constructionControllerScript->DestroyBricks();
  Show(MenuPanel, true);
  Show(menuCamera, true);
  Show(mainCamera, false);
  Show(ChangeWeaponPanel, false);
  ShowWidget(PhysicsOptionBtn, false);
  Show(ControlPanel, false);
  Show(OptionPanel, false);
  Show(FPSGO, false);
  Show(JoystickGO, false);
  // A panel left open over play must not stay over the menu.
  Show(PhysicsPanel, false);
  Show(HelpDestrLvlPanel, false);
  boomHiddenByPanel = false;
  if (shotControllerScript) shotControllerScript->shotRight = false;
  Show(MenuActionsScript, true);
  if (poolScript) poolScript->ResetAll();
  ShowBoomButton(false);
  // Leaving the editor (its building saved, or nothing to save).
  Show(changeConstrBlocksPanel, false);
  Show(transformControlPanel, false);
  if (constructionEditor) constructionEditor->EndEditing();
}

void UiController::ShotIgnored() {
  constexpr float kNoteSeconds = 1.2f;
  if (screenNote) screenNote->Show("PlayShotNotReady", kNoteSeconds);
}

void UiController::OpenHelpDestrLvl() {
  if (!HelpDestrLvlPanel) return;
  const bool open = HelpDestrLvlPanel->activeSelf();
  PlayClick(open ? closeClick : okClick);
  HelpDestrLvlPanel->SetActive(!open);
}

void UiController::ExitGame() {
  PlayClick(closeClick);
  SaveRecord();
  quitRequested = true;
  if (quitApplication) quitApplication();
}

// ---- where the player is, and the way back ----

std::string UiController::CurrentScreen() const {
  if (Shown(AgePanel)) return "age";
  if (Shown(GDPRPanel)) return "consent";
  if (Replaying()) return "replay";
  if (Shown(HelpDestrLvlPanel) || (universalHelpPanelScript && universalHelpPanelScript->gameObject().activeInHierarchy()))
    return "help";
  if (Shown(PhysicsPanel)) return "physics";
  if (Shown(changeConstrBlocksPanel)) return "editor";
  if (Shown(ControlPanel)) return "play";
  if (Shown(LvlPanel)) return "levels";
  if (Shown(ConstructionPanel)) return "construction";
  if (Shown(OptionPanel)) return "options";
  return "menu";
}

bool UiController::Back() {
  if (Replaying()) {
    ReturnToLive();
    return true;
  }
  if (universalHelpPanelScript && universalHelpPanelScript->gameObject().activeInHierarchy()) {
    universalHelpPanelScript->CloseHelp();
    return true;
  }
  if (Shown(HelpDestrLvlPanel)) {
    OpenHelpDestrLvl();
    return true;
  }
  if (Shown(PhysicsPanel)) {
    ClosePhysicsPanel();
    return true;
  }
  if (Shown(OptionPanel)) {
    CloseOpenOptionPanel();
    return true;
  }
  if (Shown(ControlPanel) || Shown(changeConstrBlocksPanel)) {
    GoToMenu();
    return true;
  }
  if (Shown(LvlPanel)) {
    LevelPanelToMenu();
    return true;
  }
  if (Shown(importListPanel)) {
    CloseImportList();
    return true;
  }
  if (Shown(ConstructionPanel)) {
    if (constructionControllerScript) constructionControllerScript->DestroyPreview();
    Show(ConstructionPanel, false);
    LevelPanelToMenu();
    return true;
  }
  return false;
}

}  // namespace rubble
