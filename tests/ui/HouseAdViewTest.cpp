#include "ui/HouseAdView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/HouseAdvertising.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

// The house advert's card and banner over a real network whose clock the test steps.
struct HouseAdScreen : ::testing::Test {
  HouseAdScreen() {
    world.scene.AddSystem<UiSystem>(world.scene);
    network.SetClock([this] { return now; });
    network.SetAutoCache(AdKind::Interstitial, false);
    network.Initialize("00112233445566778899aabbccddeeff0011223344556677", AdKind::InitMask, false);
    auto make = [this](const char* name, GameObject* parent) -> GameObject& {
      GameObject& object = world.scene.CreateObject(name, parent ? &parent->transform() : nullptr);
      object.AddComponent<RectTransform>();
      return object;
    };
    GameObject& root = make("HouseAdView", nullptr);
    view = &root.AddComponent<HouseAdView>();
    view->network = &network;
    GameObject& card = make("houseAdCard", &root);
    view->cardHead = &make("houseAdCardHead", &card).AddComponent<LocalizedText>();
    view->cardBody = &make("houseAdCardBody", &card).AddComponent<LocalizedText>();
    view->closeButton = &make("houseAdCloseBtn", &card).AddComponent<Button>();
    view->card = &card;
    GameObject& banner = make("houseAdBanner", &root);
    view->bannerText = &make("houseAdBannerText", &banner).AddComponent<LocalizedText>();
    view->banner = &banner;
    card.SetActive(false);
    banner.SetActive(false);
    world.Step();
  }
  void LoadInterstitial() {
    network.Cache(AdKind::Interstitial);
    for (int i = 0; i < 500 && !network.IsLoaded(AdKind::Interstitial); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(network.IsLoaded(AdKind::Interstitial));
  }

  HouseAdvertising network{[] {
    HouseAdOptions options;
    options.loadSeconds = 0.01;
    options.precacheChance = 0;
    options.seed = 3;
    return options;
  }()};
  double now = 50;
  testing::TestWorld world;
  HouseAdView* view = nullptr;
};

TEST_F(HouseAdScreen, TheCardCoversTheScreenCountsDownAndClosesOnceAllowed) {
  LoadInterstitial();
  ASSERT_TRUE(network.Show(AdKind::Interstitial));
  world.Step();
  ASSERT_TRUE(view->card->activeSelf());
  EXPECT_EQ(view->cardHead->key, "AdConstructionHead");
  EXPECT_EQ(view->cardBody->key, "AdConstructionBody");
  EXPECT_FALSE(view->closeButton->interactable);
  EXPECT_EQ(view->closeButton->label, "3");
  view->closeButton->Click();
  world.Step();
  EXPECT_TRUE(view->card->activeSelf()) << "a press before three seconds does nothing";

  now = 52.5;
  world.Step();
  EXPECT_EQ(view->closeButton->label, "1");
  now = 53;
  world.Step();
  EXPECT_TRUE(view->closeButton->interactable);
  EXPECT_EQ(view->closeButton->labelKey, "ButtonClose");
  view->closeButton->Click();
  world.Step();
  EXPECT_FALSE(view->card->activeSelf());
  EXPECT_FALSE(network.InterstitialShowing());
}

TEST_F(HouseAdScreen, TheBannerStripFollowsTheNetwork) {
  network.Show(AdKind::BannerTop);
  world.Step();
  EXPECT_TRUE(view->banner->activeSelf());
  EXPECT_FALSE(view->bannerText->key.empty());
  network.Hide(AdKind::Banner);
  world.Step();
  EXPECT_FALSE(view->banner->activeSelf());
}

}  // namespace
}  // namespace rubble
