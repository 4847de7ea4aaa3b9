#include "telemetry/Telemetry.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"

namespace rubble {
namespace {

std::vector<std::string> Sent(const std::function<void(Analytics&)>& send) {
  RecordingAnalytics analytics;
  send(analytics);
  return analytics.Lines();
}

struct Moment {
  const char* name;
  std::function<void(Analytics&)> send;
  std::vector<std::string> events;
};

// The game's table of events: names, value keys and value types, in the order sent.
TEST(Telemetry, EachMomentSendsItsEventsWithTheirValuesAndTypes) {
  using namespace telemetry;
  const Moment moments[] = {
      {"record unreadable", RecordUnreadable, {"data_first_catch"}},
      {"record missing", RecordMissing, {"data_second_catch"}},
      {"age gate shown", AgeGateShown, {"level_start {level_index=1}"}},
      {"first valid age", FirstValidAgeTyped, {"level_complete {level_index=1}", "level_start {level_index=2}"}},
      {"age accepted", [](Analytics& a) { AgeAccepted(a, 42); }, {"user_age {age=42}", "level_complete {level_index=2}"}},
      {"age gate privacy policy", AgePrivacyPolicyOpened, {"open_privacy_policy_age"}},
      {"consent yes", ConsentGiven, {"gdpr_yes"}},
      {"consent no", ConsentRefused, {"gdpr_no"}},
      {"consent learn more", ConsentLearnMore, {"gdpr_learn_more"}},
      {"privacy policy", PrivacyPolicyOpened, {"open_privacy_policy"}},
      {"partner offer", PartnerOfferOpened, {"open_free_vpn"}},
      {"level start", [](Analytics& a) { LevelStarted(a, 3); }, {"lvl_statistic {lvlIndex=3}", "lvl_statistic_type {lvlIndex='base'}"}},
      {"building start", BuildingStarted, {"lvl_statistic_type {lvlIndex='customConstruction'}"}},
      {"ball", [](Analytics& a) { WeaponLaunched(a, "Sphere"); }, {"shot_sphere"}},
      {"rocket", [](Analytics& a) { WeaponLaunched(a, "Rocket"); }, {"shot_rocket"}},
      {"charge", [](Analytics& a) { WeaponLaunched(a, "c4"); }, {"shot_c4"}},
      {"robot", [](Analytics& a) { WeaponLaunched(a, "robot"); }, {"shot_robot"}},
      {"earthquake", EarthquakeSetOff, {"shot_earthquake"}},
  };
  for (const Moment& moment : moments) EXPECT_EQ(Sent(moment.send), moment.events) << moment.name;
}

TEST(Telemetry, AWeaponWithoutALaunchEventSendsNothingAndSaysSo) {
  LogCapture log;
  for (const char* type : {"earthquake", "sphere", ""})
    EXPECT_TRUE(Sent([type](Analytics& a) { telemetry::WeaponLaunched(a, type); }).empty()) << type;
  EXPECT_TRUE(log.Contains("telemetry: no launch event for the weapon type \"earthquake\""));
}

}  // namespace
}  // namespace rubble
