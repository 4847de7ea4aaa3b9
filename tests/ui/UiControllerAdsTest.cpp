/*
 * Drives the controller's advertising against services that record their calls.
 * ApplyInterstitialPolicy counts plays, caches an advert when the count reaches ten, and shows one
 * when the count is high enough, the permit has come, an advert is ready and consent is settled.
 * Tests set ads.loaded to make an advert ready and run game time to earn the permit. Listener
 * callbacks reach the record on the next frame. The AdvertStart tests cover the start sequence and
 * the release of the listener.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ui/ServicesFixture.h"

namespace rubble {
namespace {

using testing::ServicesFixture;

// The fixture base has already run the first frame and cleared the call log when this constructor
// body runs.
struct AdvertPolicy : ::testing::Test, ServicesFixture {
  AdvertPolicy() {
    ui->data->GDPRCheck = false;  // consent answered, unless a test opens the question
  }
};

TEST_F(AdvertPolicy, WithTheDefaultsTenPlaysCountTheTenthCachesAndTheEleventhShows) {
  GrantPermit();
  // Calls 1 to 9 only count. The tenth raises the count to 10 and caches in the same call.
  for (int play = 1; play <= 10; ++play) {
    ui->ApplyInterstitialPolicy();
    EXPECT_EQ(ui->data->AdsCount, play);
    EXPECT_EQ(ads.Count("cache 3"), play == 10 ? 1 : 0) << "play " << play;
  }
  // The eleventh call finds the count at 10 and an advert ready, so it shows instead of counting
  // on, and uses up the permit.
  ads.loaded = true;
  ui->ApplyInterstitialPolicy();
  EXPECT_EQ(ads.Count("show 3"), 1);
  EXPECT_EQ(ui->data->AdsCount, 10) << "the showing path leaves the count for the callback to reset";
  EXPECT_FALSE(ui->interstitialAllowed);
}

TEST_F(AdvertPolicy, NineOfNineCachesAndRaisesTheCountThenTheNextPermittedCallShows) {
  GrantPermit();
  ui->data->AdsCount = 9;
  ui->ApplyInterstitialPolicy();
  EXPECT_EQ(ads.calls, std::vector<std::string>{"cache 3"});
  EXPECT_EQ(ui->data->AdsCount, 10);
  ads.loaded = true;
  // Caching did not use the permit, so this call can show without a second wait.
  ui->ApplyInterstitialPolicy();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"cache 3", "show 3"}));
}

TEST_F(AdvertPolicy, ANotReadyOrPrecachedAdvertIsCachedInsteadAndTriedAgainNextTime) {
  GrantPermit();
  ui->data->AdsCount = 10;
  ui->ApplyInterstitialPolicy();  // nothing loaded
  // A precache is refused even though loaded is true. Neither refused call touches the count or
  // the permit, so the next call tries again.
  ads.loaded = ads.precache = true;
  ui->ApplyInterstitialPolicy();  // only a precache
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"cache 3", "cache 3"}));
  EXPECT_EQ(ui->data->AdsCount, 10);
  EXPECT_TRUE(ui->interstitialAllowed);
  ads.precache = false;
  ui->ApplyInterstitialPolicy();
  EXPECT_EQ(ads.Count("show 3"), 1);
}

TEST_F(AdvertPolicy, TheCounterIsResetOnTheFrameAfterACallbackFromTheNetworksThread) {
  GrantPermit();
  ui->data->AdsCount = 10;
  ads.loaded = true;
  ui->ApplyInterstitialPolicy();
  ASSERT_EQ(ads.Count("show 3"), 1);
  std::thread network([this] {
    ads.listener->onInterstitialShown();
    ads.listener->onInterstitialClosed();
  });
  // Joining first means that both callbacks have finished and that the reads below do not race
  // with them.
  network.join();
  EXPECT_EQ(ui->data->AdsCount, 10) << "the callback itself touches no record";
  world.Step();
  EXPECT_EQ(ui->data->AdsCount, 0);
  // A non-zero count makes a leftover reset visible on the next frame.
  ui->data->AdsCount = 4;
  world.Step();
  EXPECT_EQ(ui->data->AdsCount, 4) << "one callback resets the count once";
}

TEST_F(AdvertPolicy, OnlyShownClickedAndClosedCountAsSeen) {
  struct Case {
    const char* callback;
    void (*call)(InterstitialListener&);
    bool seen;
  };
  const Case cases[] = {
      {"loaded", [](InterstitialListener& l) { l.onInterstitialLoaded(false); }, false},
      {"failed to load", [](InterstitialListener& l) { l.onInterstitialFailedToLoad(); }, false},
      {"show failed", [](InterstitialListener& l) { l.onInterstitialShowFailed(); }, false},
      {"expired", [](InterstitialListener& l) { l.onInterstitialExpired(); }, false},
      {"shown", [](InterstitialListener& l) { l.onInterstitialShown(); }, true},
      {"clicked", [](InterstitialListener& l) { l.onInterstitialClicked(); }, true},
      {"closed", [](InterstitialListener& l) { l.onInterstitialClosed(); }, true},
  };
  for (const Case& c : cases) {
    // Refilled for each case, because a seen callback leaves the count at 0.
    ui->data->AdsCount = 7;
    c.call(*ads.listener);
    world.Step();
    EXPECT_EQ(ui->data->AdsCount, c.seen ? 0 : 7) << c.callback;
  }
}

TEST_F(AdvertPolicy, NothingIsShownOrCachedBeforeTheFirstPermitHoweverHighTheCount) {
  ui->StartInterstitialPermitTimer();
  // Far above the threshold, so the missing permit is the sole thing holding the advert back. Such
  // a call still counts, giving 501.
  ui->data->AdsCount = 500;
  ads.loaded = true;
  world.Simulate(109);
  ui->ApplyInterstitialPolicy();
  EXPECT_TRUE(ads.calls.empty());
  EXPECT_EQ(ui->data->AdsCount, 501);
  // 109 + 1.5 = 110.5 seconds of game time, which takes the timer past its end.
  world.Simulate(1.5);
  ui->ApplyInterstitialPolicy();
  EXPECT_EQ(ads.calls, std::vector<std::string>{"show 3"});
}

TEST_F(AdvertPolicy, ThePermitTimerStandsStillAtTimeScaleZeroAndRestartsAfterEachShowing) {
  ui->StartInterstitialPermitTimer();
  Time::SetTimeScale(0);
  // Over five times the normal wait, yet no permit comes, as the timer runs on scaled time.
  world.Simulate(600);
  EXPECT_FALSE(ui->interstitialAllowed);
  // The scale is global, so it has to return to 1 before the timer can run again.
  Time::SetTimeScale(1);
  world.Simulate(110.5);
  ASSERT_TRUE(ui->interstitialAllowed);

  ui->data->AdsCount = 10;
  ads.loaded = true;
  ui->ApplyInterstitialPolicy();
  EXPECT_FALSE(ui->interstitialAllowed);
  // The showing itself restarted the timer. No second StartInterstitialPermitTimer is needed, and
  // the same 109 and 1.5 seconds bracket the next permit.
  world.Simulate(109);
  EXPECT_FALSE(ui->interstitialAllowed);
  world.Simulate(1.5);
  EXPECT_TRUE(ui->interstitialAllowed);
}

TEST_F(AdvertPolicy, ADueAdvertWithTheQuestionOpenShowsTheConsentPanelEveryTimeAndNoAdvert) {
  GrantPermit();
  ui->data->GDPRCheck = true;
  ui->data->AdsCount = 10;
  ads.loaded = true;
  for (int call = 0; call < 3; ++call) {
    ui->ApplyInterstitialPolicy();
    EXPECT_TRUE(Shown(ui->GDPRPanel)) << "call " << call;
    // Hidden by hand, so that the next call has to raise the panel again. Asking uses neither the
    // count nor the permit.
    ui->GDPRPanel->SetActive(false);
  }
  EXPECT_EQ(ads.Count("show"), 0);
  EXPECT_EQ(ui->data->AdsCount, 10);
}

TEST_F(AdvertPolicy, BannersShowOnceConsentIsSettledAndHideEverywhere) {
  ui->ShowTopBanner();
  EXPECT_TRUE(ads.bannerShown);
  ui->HideBanner();
  EXPECT_FALSE(ads.bannerShown);
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"show 16", "hide 4"}));
  EXPECT_FALSE(ui->bannerAfterConsent);
}

TEST(AdvertStart, TheNetworkStartsOnceWithTheStoredConsentAndThisControllerAsListener) {
  // Without the first frame, the record can still be changed before the start sequence reads it.
  ServicesFixture fixture(false);
  // The age gate writes the record through its own copy; the start reads it back.
  GameData answered = *fixture.ui->data;
  answered.GDPRConsentValue = true;
  GameData::Save(fixture.records.context, answered);
  // Starting is tried three times: here, in the first frame and once more after it. The exact list
  // below holds a single start, so the later tries add no calls.
  fixture.ui->InitAdvertising();
  fixture.world.Step();  // the start sequence: the network is already up
  fixture.ui->InitAdvertising();
  EXPECT_EQ(fixture.ads.calls,
            (std::vector<std::string>{"auto cache 3 off", "disable location check", "disable storage check",
                                      "mute videos in calls on", "tablet banners on", "initialize 135 consent on",
                                      "listener set"}));
  EXPECT_TRUE(fixture.ads.keyValid);
  EXPECT_EQ(fixture.ads.listener, fixture.ui);
  EXPECT_TRUE(fixture.ui->data->GDPRConsentValue);
}

TEST(AdvertStart, TheStartSequenceShowsTheAgeGateWhenTheRecordAsksForItAndStartsAdvertsOtherwise) {
  for (bool ageCheck : {true, false}) {
    // A new fixture per round, since the start sequence belongs to the first frame.
    ServicesFixture fixture(false);
    fixture.ui->data->AgeCheck = ageCheck;
    fixture.world.Step();
    EXPECT_EQ(ServicesFixture::Shown(fixture.ui->AgePanel), ageCheck);
    EXPECT_EQ(fixture.ads.initialized, !ageCheck);
    std::vector<std::string> expected;
    if (ageCheck) expected.push_back("level_start");
    EXPECT_EQ(fixture.records.analytics.Names(), expected);
    if (ageCheck) {
      EXPECT_EQ(std::get<std::int32_t>(fixture.records.analytics.events[0].values.at("level_index")), 1);
    }
  }
}

TEST(AdvertStart, TheControllerLeavesTheNetworkWhenDestroyed) {
  ServicesFixture fixture;
  ASSERT_EQ(fixture.ads.listener, fixture.ui);
  // The raw pointer fixture.ui dangles from here on, so the check reads just the advertising
  // recorder, which outlives the scene.
  fixture.world.scene.DestroyImmediate(fixture.ui->gameObject());
  EXPECT_EQ(fixture.ads.listener, nullptr);
}

}  // namespace
}  // namespace rubble
