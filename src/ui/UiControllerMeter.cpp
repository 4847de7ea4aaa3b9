// The destruction meter on the play screen and the result card of a round.
#include <cmath>
#include <string>

#include "buildings/ConstructionController.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "records/RecordStorage.h"
#include "ui/BestResults.h"
#include "ui/UiController.h"
#include "weapons/BrickCheck.h"
#include "weapons/DestructionMeter.h"

namespace rubble {

namespace {

constexpr double kMeterRefreshSeconds = 0.25;

// Rounds to the nearest whole percent: 0.375 becomes 37.5 and shows as 38.
std::string Percent(float share) { return std::to_string(int(std::lround(share * 100))); }

// 1204 as "1,204" in English and "1 204" in Russian.
std::string Grouped(std::uint64_t value, const std::string& language) {
  std::string digits = std::to_string(value);
  const std::string separator = language == "Russian" ? "\u00A0" : ",";
  // Works from the right, so an insertion does not shift the places still to come. For 1234567 the
  // separator goes in at 4, then at 1, giving 1,234,567; the next place, -2, ends the loop.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), separator);
  return digits;
}

}  // namespace

float UiController::destroyedShare() const { return destructionMeter ? destructionMeter->destroyedShare() : 0; }

void UiController::BeginDestructionMeter() {
  // -1 means not refreshed yet, which lets the refresh at the end of this method pass the time
  // limit.
  meterRefreshedAt_ = -1;
  if (!destructionMeter || !data) return;
  if (data->playConstruction) {
    Ref<ConstructionController> construction = constructionControllerScript;
    // The list is built anew on each call, and blocks already gone are left out.
    destructionMeter->Begin([construction] {
      std::vector<GameObject*> blocks;
      if (construction)
        for (const Ref<GameObject>& block : construction->spawnedBlocks)
          if (block) blocks.push_back(block.get());
      return blocks;
    });
  } else {
    // A copy of the reference: this round goes on measuring the level it began with, even if
    // levelInstance is set to another.
    Ref<GameObject> level = levelInstance;
    destructionMeter->Begin([level] {
      std::vector<GameObject*> blocks;
      if (level)
        for (BrickCheck* block : level->GetComponentsInChildren<BrickCheck>()) blocks.push_back(&block->gameObject());
      return blocks;
    });
  }
  // Shown before the refresh, which returns early while the panel is hidden.
  Show(meterPanel, true);
  RefreshDestructionMeter();
}

void UiController::RefreshDestructionMeter() {
  if (!destructionMeter || !destructionMeter->measuring() || !Shown(meterPanel)) return;
  // Unscaled time, so the slow motion slider does not slow the meter's updates.
  const double now = Time::unscaledTimeAsDouble();
  if (meterRefreshedAt_ >= 0 && now - meterRefreshedAt_ < kMeterRefreshSeconds) return;
  meterRefreshedAt_ = now;
  const std::string language = services_ ? services_->localization.CurrentLanguage() : std::string();
  SetToken("DestroyedPercent", Percent(destructionMeter->destroyedShare()));
  SetToken("JointsTorn", Grouped(destructionMeter->jointsTorn(), language));
}

void UiController::ShowRoundResult(bool overMenu) {
  if (!destructionMeter || !destructionMeter->measuring() || !data) return;
  const float share = destructionMeter->destroyedShare();
  const std::string language = services_ ? services_->localization.CurrentLanguage() : std::string();
  if (!bestResults_) bestResults_ = std::make_shared<BestResults>(services_ ? &services_->records.storage() : nullptr);
  // Results are kept under numbers from 1: index 0 is level 1.
  const int level = selectedLevelIndex + 1;
  // Recorded before Best is read below, so a new record already appears on this card. A stored
  // building has no level number, so its own share stands as its best.
  if (!data->playConstruction) bestResults_->Record(level, share);
  // The card's own tokens: the meter of the next round must not change what the card says.
  SetToken("ResultPercent", Percent(share));
  SetToken("ResultJoints", Grouped(destructionMeter->jointsTorn(), language));
  SetToken("ResultShots", std::to_string(destructionMeter->shotsFired()));
  SetToken("BestPercent", Percent(data->playConstruction ? share : bestResults_->Best(level)));
  // Clears the meter only after the share, joints and shots have been read for the card.
  destructionMeter->Clear();
  Show(meterPanel, false);
  if (!resultCardPanel) return;
  if (auto* rect = resultCardPanel->GetComponent<RectTransform>())
    rect->anchoredPosition = overMenu ? resultCardOnMenu : resultCardOnPlay;
  Show(resultCardPanel, true);
  StartTask(HideResultCardLater(resultCardSeconds));
}

Task UiController::HideResultCardLater(float seconds) {
  co_await RealSeconds(seconds);
  Show(resultCardPanel, false);
}

}  // namespace rubble
