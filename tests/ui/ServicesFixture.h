#pragma once
// The game-flow controller on a small UI scene with in-memory records and recording platform
// services (advertising, browser, review), for the advertising, consent, review and age tests.
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformServices.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "support/UnexpectedErrors.h"
#include "ui/UiController.h"

namespace rubble::testing {

inline ServiceLinks TestLinks() {
  ServiceLinks links;
  links.privacyPolicyUrl = "https://example.org/privacy";
  links.adPrivacyPolicyUrl = "https://example.org/ad-privacy";
  links.partnerOfferUrl = "https://example.org/partner";
  links.projectPageUrl = "https://example.org/project";
  links.adAppKey = "00112233445566778899aabbccddeeff0011223344556677";
  return links;
}

struct ServicesFixture {
  // Declared first: outlive the scene.
  test::RecordWorld records;
  RecordingAdvertising ads;
  RecordingBrowser browser;
  RecordingReview review;
  PlatformServices platform{ads, browser, review, TestLinks()};
  // Quarter-second frames: whole minutes of game time in a few hundred frames.
  TestWorld world{0.25};
  UiController* ui = nullptr;

  // `start`: run the first frame, so that the controller's start sequence has run (the
  // advert network started) and the events and calls so far are cleared.
  explicit ServicesFixture(bool start = true) {
    world.scene.AddSystem<UiSystem>(world.scene);
    // This controller has no levels and no weapon list: its Start says so, as it should.
    ExpectErrorsContaining("ui: the LvlList is empty");
    ui = &world.Create("uiController").AddComponent<UiController>(&records.context);
    ui->platform = &platform;
    ui->AgePanel = &Hidden("AgePanel");
    ui->GDPRPanel = &Hidden("GDPRPanel");
    ui->GDPRYesPanel = &Hidden("GDPRYesPanel");
    ui->GDPRNoPanel = &Hidden("GDPRNoPanel");
    records.analytics.events.clear();  // the first load's "data_second_catch"
    if (!start) return;
    world.Step();
    ads.calls.clear();
  }

  GameObject& Hidden(const std::string& name) {
    GameObject& object = world.Create(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Panel>();
    object.SetActive(false);
    return object;
  }
  Button& MakeButton(const std::string& name, GameObject* parent = nullptr) {
    GameObject& object = world.scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    object.AddComponent<RectTransform>();
    return object.AddComponent<Button>();
  }

  // The settings record as stored (what the next run would load).
  GameData Stored() {
    records.records.encode = true;  // the settings file is stored encoded
    auto loaded = records.records.Load<GameData>(GameData::kIdentifier);
    return loaded.record ? *loaded.record : GameData();
  }
  static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  // Runs frames until the interstitial permit has come (game time).
  void GrantPermit() {
    ui->StartInterstitialPermitTimer();
    world.Simulate(ui->data->TimeStatus + 0.5);
  }
};

}  // namespace rubble::testing
