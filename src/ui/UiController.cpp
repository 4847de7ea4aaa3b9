#include "ui/UiController.h"

#include <algorithm>
#include <cstdio>

#include "buildings/ConstructionController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/GameVersion.h"
#include "records/PrefabData.h"
#include "ui/WidgetWiring.h"

namespace rubble {

namespace {
// Builds texts by move: copying a short literal into a string member trips a false -Wrestrict
// of GCC 12 at -O2.
std::string Literal(const char* literal) { return std::string(literal); }
}  // namespace

void UiController::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

Component* UiController::constructionController() const { return constructionControllerScript.get(); }

bool UiController::ConstructionPanelShown() const { return ConstructionPanel && ConstructionPanel->activeSelf(); }

void UiController::Awake() {
  if (services_) {
    data = GameData::Load(*services_);
    // The record's update step, once per new game version (the record keeps the version it
    // last ran as, OldVersion): it reloads the record, so it runs before anything changes it.
    GameData::MigrateOnUpdate(*services_, GameVersion(), data);
  } else {
    Log::Error("UiController: no record services; construct it with the game's RecordContext. "
               "Settings are kept in memory only");
    data = std::make_shared<GameData>();
  }
}

void UiController::ShowConstructionProgress(int count, const std::string& phraseKey) {
  Show(constructionLoadingStatusTMP, true);
  constrLoadSlider.maxValue = float(totalTmpBlocksCount);
  if (constructionLoadingCaptionKey != phraseKey) {
    constructionLoadingCaptionKey = phraseKey;
    constructionLoadingCaption = services_ ? services_->localization.Phrase(phraseKey) : phraseKey;
    constrLoadSlider.value = 0;
  }
  char text[40];
  std::snprintf(text, sizeof text, " %d / %d", count, totalTmpBlocksCount);
  buildingGenerationValueTMP = Literal(text);
  constrLoadSlider.value = float(count);
  if (constructionLoadingCaptionTMP) constructionLoadingCaptionTMP->key = constructionLoadingCaptionKey;
  if (buildingGenerationValueText) buildingGenerationValueText->text = buildingGenerationValueTMP;
  if (constrLoadSliderWidget) {
    constrLoadSliderWidget->maxValue = std::max(1.0f, constrLoadSlider.maxValue);
    constrLoadSliderWidget->SetValueWithoutNotify(constrLoadSlider.value);
  }
}

void UiController::RefreshConstructionButtons() {
  const PrefabData* store = PrefabData::data.get();
  const bool any = store && !store->LvlList.Empty();
  Show(PlayConstructionBtn, any);
  Show(EditConstructionBtn, any);
  Show(DeleteConstructionBtn, any);
  Show(TextTMPConstructionBlocksCount, any);
  Show(CreateNewConstructionBtn, true);
  ShowWidget(exportConstructionBtn, any);
  // Browsing needs two buildings: with one the arrows would show the same one again.
  const bool several = store && store->LvlList.Count() >= 2;
  ShowWidget(selectLeftConstructionLvlBtn, several);
  ShowWidget(selectRightConstructionLvlBtn, several);
}

void UiController::RefreshConstructionInfo() {
  if (auto* source = GetComponent<AudioSource>(); source && okClick) source->PlayOneShot(okClick);
  PrefabData* store = PrefabData::data.get();
  const bool empty = !store || store->LvlList.Empty();
  Show(constrNoBuildingsTMP, empty);
  Show(constrBuildingNumberTMP, !empty);
  if (empty) {
    BlocksCountValue = MaxLvl = CurrentLvl = Literal("0");
  } else {
    store->SelectOnlyBuilding();
    if (constructionControllerScript) constructionControllerScript->SpawnPreview();
    const BuildingData* building = store->LvlList.Find(store->CurrentConstructionLvlIndexKey);
    BlocksCountValue = std::to_string(building ? building->BlockDataTmpList.size() : 0);
    MaxLvl = std::to_string(store->LvlList.Count());
    CurrentLvl = std::to_string(store->CurrentConstructionLvlIndex + 1);
  }
  // The construction panel's texts read these tokens (the level panel uses the same names).
  SetToken("BlocksCountValue", BlocksCountValue);
  SetToken("MaxLvl", MaxLvl);
  SetToken("CurrentLvl", CurrentLvl);
}

void UiController::GoToMenu() {
  if (Replaying()) ReturnToLive();  // first: its hidden controls come back before the round's card hides them
  if (auto* source = GetComponent<AudioSource>(); source && okClick) source->PlayOneShot(okClick);
  if (services_) {
    if (data) GameData::Save(*services_, *data);
    if (PrefabData::data) PrefabData::Save(*services_, *PrefabData::data);
  }
  HideBanner();
  const bool editing = changeConstrBlocksPanel && changeConstrBlocksPanel->activeSelf();
  if (!editing) ShowRoundResult(true);
  if (editing && scene().FindWithTag("buildTag") && constructionControllerScript) {
    Time::SetTimeScale(0);
    constructionControllerScript->SavePrefab(true);
    return;
  }
  Time::SetTimeScale(1);
  ReturnToMenu();
}


}  // namespace rubble
