#pragma once
// The game-flow controller: the one controller of the game's screens, on the scene object
// tagged "uiController". So far it holds what the building subsystem needs of it: the
// construction progress display, the construction panel's buttons and counts, the player's
// time-scale value and the way back to the menu. Other members join as the screens are built.
//
// Lifetime: made by the scene builder with the record services; Awake loads the settings
// record into `data` (before any component starts). Every panel member is an authored object
// reference and may be empty (tests build only what they look at); empty ones are skipped.
#include <memory>
#include <string>
#include <vector>

#include "buildings/ConstructionView.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "records/GameData.h"
#include "records/LoadOrCreate.h"
#include "ui/LvlConstructorElements.h"
#include "weapons/WeaponsHost.h"

namespace rubble {

class ConstructionController;

// The state of a slider on a panel: range, value and whether the player may move it.
struct UiSliderState {
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = true;
};

class UiController final : public Component, public WeaponsHost, public ConstructionView {
 public:
  // `services` outlives the scene (the game makes it at start); null leaves the controller
  // without records (a log line says so) and its saves are skipped.
  explicit UiController(RecordContext* services = nullptr) : services_(services) {}

  // The controller's settings record, loaded in Awake.
  std::shared_ptr<GameData> data;

  // ---- Construction progress (shown while a building is captured or generated) ----
  // totalTmpBlocksCount and countBlocksTmp are ConstructionView's.
  Ref<GameObject> constructionLoadingStatusTMP;  // the status object, shown and hidden
  UiSliderState constrLoadSlider;
  std::string constructionLoadingCaptionKey;  // phrase key the caption shows ("" = none yet)
  std::string constructionLoadingCaption;     // the caption's text (the phrase)
  std::string buildingGenerationValueTMP;     // " count / total"

  // Shows the progress status; the slider's maximum becomes totalTmpBlocksCount; when the
  // caption does not show `phraseKey` yet it switches to it and the slider restarts at 0;
  // then writes " count / total" and moves the slider to `count`. Phrase keys:
  // "BuildingGeneration", "SavingABuilding".
  void ShowConstructionProgress(int count, const std::string& phraseKey) override;

  // ---- Time scale chosen by the player (play screen), read when a capture ends ----
  UiSliderState TimeScaleSlider{0, 2, 1, true};

  // ---- The built-in levels, in level order (ui/LevelList.h: LoadLevelList fills it) ----
  std::vector<LvlConstructorElements> LvlList;

  // ---- Panels and the construction panel's widgets ----
  Ref<GameObject> MenuPanel;
  Ref<GameObject> ConstructionPanel;
  Ref<GameObject> changeConstrBlocksPanel;
  Ref<GameObject> PlayConstructionBtn;
  Ref<GameObject> EditConstructionBtn;
  Ref<GameObject> DeleteConstructionBtn;
  Ref<GameObject> CreateNewConstructionBtn;
  Ref<GameObject> TextTMPConstructionBlocksCount;
  // Token values of the construction panel's text (decimal numbers).
  std::string BlocksCountValue = "0";
  std::string MaxLvl = "0";
  std::string CurrentLvl = "0";

  Ref<ConstructionController> constructionControllerScript;

  // Play, edit and delete buttons and the block-count text shown exactly when the store
  // holds a building; the create button always.
  void RefreshConstructionButtons() override;
  // Plays the confirm click. With no building: the three counts read 0. Otherwise (making the only building current
  // when there is exactly one) the current building's preview is placed and the counts show
  // its template blocks, the number of buildings and its position + 1.
  void RefreshConstructionInfo() override;
  // Saves both records. With the block-change panel showing and an active "buildTag" object
  // present: time scale 0 and the construction controller saves the edited building (it calls
  // GoToMenu again when done). Otherwise: time scale 1 and back to the menu.
  void GoToMenu() override;

  // ---- Weapons: the detonation button, the C4 chain and the earthquake ----
  // The state and the operations (RefreshBoomButton, BoomButtonPressed,
  // SetUpEarthquakePlatform, DetonateAfter, EarthquakeShock) are those of WeaponsHost
  // (weapons/WeaponsHost.h); this controller provides its record, services and object.
  GameData* weaponRecord() const override { return data.get(); }
  Component* constructionController() const override;
  Component& hostComponent() override { return *this; }

  // ---- ConstructionView ----
  GameData* constructionRecord() const override { return data.get(); }
  void ShowConstructionStatus(bool shown) override { Show(constructionLoadingStatusTMP, shown); }
  bool ConstructionPanelShown() const override;
  void HideBlockChangePanel() override { Show(changeConstrBlocksPanel, false); }
  float PlayerTimeScale() const override { return TimeScaleSlider.value; }

  void Awake() override;

  RecordContext* services() const override { return services_; }

 private:
  void ReturnToMenu();
  static void Show(const Ref<GameObject>& object, bool shown);

  RecordContext* services_;
};

}  // namespace rubble
