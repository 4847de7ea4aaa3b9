#pragma once
// The events the game reports to the analytics service, one sender per moment. Callers name
// the moment; the event names, value keys and value types live only here. Every sender is
// fire-and-forget and runs on the game's thread, at the moment its comment gives.
#include <cstdint>
#include <string_view>

#include "platform/Analytics.h"

namespace rubble::telemetry {

// A record file could not be read or decoded; sent after the default record has been saved
// and reloaded. "data_first_catch".
void RecordUnreadable(Analytics& analytics);
// A record file was missing or held no record; sent after the default record has been saved
// and reloaded. "data_second_catch".
void RecordMissing(Analytics& analytics);

// The onboarding funnel of the age gate (its "level" numbers are funnel steps, not game levels).
// At start-up, when the age gate is shown: "level_start" {"level_index": 1}.
void AgeGateShown(Analytics& analytics);
// The first time a valid age is typed: "level_complete" {"level_index": 1}, then
// "level_start" {"level_index": 2}.
void FirstValidAgeTyped(Analytics& analytics);
// The age is accepted: "user_age" {"age": age}, then "level_complete" {"level_index": 2}.
void AgeAccepted(Analytics& analytics, std::int32_t age);
// The age gate's privacy-policy button: "open_privacy_policy_age".
void AgePrivacyPolicyOpened(Analytics& analytics);

// The consent panel's answers and its learn-more button: "gdpr_yes", "gdpr_no", "gdpr_learn_more".
void ConsentGiven(Analytics& analytics);
void ConsentRefused(Analytics& analytics);
void ConsentLearnMore(Analytics& analytics);

// The game flow's own privacy-policy button (not the age gate's): "open_privacy_policy".
void PrivacyPolicyOpened(Analytics& analytics);
// The partner promotion button: "open_free_vpn".
void PartnerOfferOpened(Analytics& analytics);

// Play of a built-in level starts or restarts; `levelNumber` counts from 1:
// "lvl_statistic" {"lvlIndex": levelNumber}, then "lvl_statistic_type" {"lvlIndex": "base"}.
void LevelStarted(Analytics& analytics, std::int32_t levelNumber);
// Play of a stored building starts or restarts: "lvl_statistic_type" {"lvlIndex": "customConstruction"}.
void BuildingStarted(Analytics& analytics);

// A weapon launched by a tap, by its weapon type ("Sphere", "Rocket", "c4", "robot"):
// "shot_sphere", "shot_rocket", "shot_c4", "shot_robot". Any other type sends nothing and
// logs a line (the earthquake is set off, not launched: see below).
void WeaponLaunched(Analytics& analytics, std::string_view weaponType);
// The detonation button pressed with the earthquake selected: "shot_earthquake".
void EarthquakeSetOff(Analytics& analytics);

}  // namespace rubble::telemetry
