#include "telemetry/Telemetry.h"

#include <string>

#include "engine/core/Log.h"

namespace rubble::telemetry {
namespace {

void LevelIndex(Analytics& analytics, const char* event, std::int32_t index) {
  analytics.SendEvent(event, {{"level_index", index}});
}

}  // namespace

void RecordUnreadable(Analytics& analytics) { analytics.SendEvent("data_first_catch"); }
void RecordMissing(Analytics& analytics) { analytics.SendEvent("data_second_catch"); }

void AgeGateShown(Analytics& analytics) { LevelIndex(analytics, "level_start", 1); }

void FirstValidAgeTyped(Analytics& analytics) {
  LevelIndex(analytics, "level_complete", 1);
  LevelIndex(analytics, "level_start", 2);
}

void AgeAccepted(Analytics& analytics, std::int32_t age) {
  analytics.SendEvent("user_age", {{"age", age}});
  LevelIndex(analytics, "level_complete", 2);
}

void AgePrivacyPolicyOpened(Analytics& analytics) { analytics.SendEvent("open_privacy_policy_age"); }

void ConsentGiven(Analytics& analytics) { analytics.SendEvent("gdpr_yes"); }
void ConsentRefused(Analytics& analytics) { analytics.SendEvent("gdpr_no"); }
void ConsentLearnMore(Analytics& analytics) { analytics.SendEvent("gdpr_learn_more"); }

void PrivacyPolicyOpened(Analytics& analytics) { analytics.SendEvent("open_privacy_policy"); }
void PartnerOfferOpened(Analytics& analytics) { analytics.SendEvent("open_free_vpn"); }

void LevelStarted(Analytics& analytics, std::int32_t levelNumber) {
  analytics.SendEvent("lvl_statistic", {{"lvlIndex", levelNumber}});
  analytics.SendEvent("lvl_statistic_type", {{"lvlIndex", std::string("base")}});
}

void BuildingStarted(Analytics& analytics) {
  analytics.SendEvent("lvl_statistic_type", {{"lvlIndex", std::string("customConstruction")}});
}

void WeaponLaunched(Analytics& analytics, std::string_view weaponType) {
  if (weaponType == "Sphere")
    analytics.SendEvent("shot_sphere");
  else if (weaponType == "Rocket")
    analytics.SendEvent("shot_rocket");
  else if (weaponType == "c4")
    analytics.SendEvent("shot_c4");
  else if (weaponType == "robot")
    analytics.SendEvent("shot_robot");
  else
    Log::Warning("telemetry: no launch event for the weapon type \"" + std::string(weaponType) + "\"; nothing sent");
}

void EarthquakeSetOff(Analytics& analytics) { analytics.SendEvent("shot_earthquake"); }

}  // namespace rubble::telemetry
