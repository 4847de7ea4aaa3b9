#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/Advertising.h"
#include "platform/Config.h"
#include "platform/HouseAdvertising.h"

namespace rubble {
namespace {

const std::string kKey = "0123456789abcdef0123456789ABCDEF0123456789abcdef";

// Records every callback with the thread it came on; the test waits for the ones it expects.
class ListenerLog final : public InterstitialListener {
 public:
  void onInterstitialLoaded(bool isPrecache) override { Add(isPrecache ? "loaded precache" : "loaded"); }
  void onInterstitialFailedToLoad() override { Add("failed to load"); }
  void onInterstitialShown() override { Add("shown"); }
  void onInterstitialShowFailed() override { Add("show failed"); }
  void onInterstitialClicked() override { Add("clicked"); }
  void onInterstitialClosed() override { Add("closed"); }
  void onInterstitialExpired() override { Add("expired"); }

  // The events so far once there are at least `count` (or after a generous timeout).
  std::vector<std::string> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= count; });
    return events_;
  }
  bool AllOffThread(std::thread::id gameThread) {
    std::lock_guard lock(mutex_);
    for (auto id : threads_)
      if (id == gameThread) return false;
    return !threads_.empty();
  }

 private:
  void Add(std::string event) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
      threads_.push_back(std::this_thread::get_id());
    }
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

HouseAdOptions Quick(double precacheChance = 0) {
  HouseAdOptions options;
  options.loadSeconds = 0.01;
  options.precacheChance = precacheChance;
  options.seed = 7;
  return options;
}

// A started network with automatic caching off, as the game's advert policy sets it up.
struct HouseNetwork {
  explicit HouseNetwork(HouseAdOptions options = Quick()) : ads(options) {
    ads.SetInterstitialListener(&listener);
    ads.SetAutoCache(AdKind::Interstitial, false);
    ads.Initialize(kKey, AdKind::InitMask, true);
  }
  ~HouseNetwork() { ads.SetInterstitialListener(nullptr); }
  void Load() {
    ads.Cache(AdKind::Interstitial);
    listener.WaitFor(++expected);
  }
  ListenerLog listener;
  HouseAdvertising ads;
  std::size_t expected = 0;
};

TEST(HouseAdvertising, AnInterstitialLoadsAfterADelayAndIsReportedFromTheNetworksThread) {
  HouseAdOptions slow = Quick();
  slow.loadSeconds = 60;
  HouseNetwork waiting(slow);
  waiting.ads.Cache(AdKind::Interstitial);
  EXPECT_FALSE(waiting.ads.IsLoaded(AdKind::Interstitial)) << "a load takes its time, it is not ready at once";

  HouseNetwork network;
  network.Load();
  EXPECT_TRUE(network.ads.IsLoaded(AdKind::Interstitial));
  EXPECT_FALSE(network.ads.IsPrecache(AdKind::Interstitial));
  EXPECT_EQ(network.listener.WaitFor(1), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(network.listener.AllOffThread(std::this_thread::get_id()));
}

TEST(HouseAdvertising, APrecacheGivesWayToAFullAdvertWhenCachedAgain) {
  HouseNetwork network(Quick(1.0));
  network.Load();
  EXPECT_TRUE(network.ads.IsPrecache(AdKind::Interstitial));
  network.Load();
  EXPECT_TRUE(network.ads.IsLoaded(AdKind::Interstitial));
  EXPECT_FALSE(network.ads.IsPrecache(AdKind::Interstitial));
  EXPECT_EQ(network.listener.WaitFor(2), (std::vector<std::string>{"loaded precache", "loaded"}));
}

TEST(HouseAdvertising, TheCardClosesOnlyAfterThreeSecondsAndReportsItsEnd) {
  HouseNetwork network;
  double now = 100;
  network.ads.SetClock([&now] { return now; });
  network.Load();
  ASSERT_TRUE(network.ads.Show(AdKind::Interstitial));
  EXPECT_TRUE(network.ads.InterstitialShowing());
  EXPECT_FALSE(network.ads.IsLoaded(AdKind::Interstitial)) << "a shown advert is used up";

  now = 102.9;
  EXPECT_FALSE(network.ads.CloseInterstitial());
  EXPECT_NEAR(network.ads.SecondsUntilClosable(), 0.1, 1e-9);
  EXPECT_TRUE(network.ads.InterstitialShowing());
  now = 103;
  EXPECT_TRUE(network.ads.CloseInterstitial());
  EXPECT_FALSE(network.ads.InterstitialShowing());
  EXPECT_EQ(network.listener.WaitFor(3), (std::vector<std::string>{"loaded", "shown", "closed"}));

  network.expected = 3;
  network.Load();
  ASSERT_TRUE(network.ads.Show(AdKind::Interstitial));
  network.ads.ClickInterstitial();
  EXPECT_FALSE(network.ads.InterstitialShowing());
  auto events = network.listener.WaitFor(7);
  EXPECT_EQ(std::vector<std::string>(events.begin() + 3, events.end()),
            (std::vector<std::string>{"loaded", "shown", "clicked", "closed"}));
}

TEST(HouseAdvertising, ShowingWithNothingLoadedFailsAndSaysSo) {
  HouseNetwork network;
  EXPECT_FALSE(network.ads.Show(AdKind::Interstitial));
  EXPECT_FALSE(network.ads.InterstitialShowing());
  EXPECT_EQ(network.listener.WaitFor(1), std::vector<std::string>{"show failed"});
}

TEST(HouseAdvertising, AnUnshownAdvertExpires) {
  HouseAdOptions options = Quick();
  options.expirySeconds = 0.01;
  HouseNetwork network(options);
  network.ads.Cache(AdKind::Interstitial);
  EXPECT_EQ(network.listener.WaitFor(2), (std::vector<std::string>{"loaded", "expired"}));
  EXPECT_FALSE(network.ads.IsLoaded(AdKind::Interstitial));
}

TEST(HouseAdvertising, AutomaticCachingLoadsAtStartAndAfterEachShowing) {
  ListenerLog listener;
  HouseAdvertising ads(Quick());
  ads.SetInterstitialListener(&listener);
  ads.Initialize(kKey, AdKind::InitMask, false);
  listener.WaitFor(1);
  ASSERT_TRUE(ads.IsLoaded(AdKind::Interstitial));
  ASSERT_TRUE(ads.Show(AdKind::Interstitial));
  ads.ClickInterstitial();
  EXPECT_EQ(listener.WaitFor(5), (std::vector<std::string>{"loaded", "shown", "clicked", "closed", "loaded"}));
  ads.SetInterstitialListener(nullptr);
}

TEST(HouseAdvertising, TheTopBannerShowsUntilBannersAreHidden) {
  HouseNetwork network;
  EXPECT_TRUE(network.ads.Show(AdKind::BannerTop));
  EXPECT_TRUE(network.ads.BannerShowing());
  network.ads.Hide(AdKind::Banner);
  EXPECT_FALSE(network.ads.BannerShowing());
}

TEST(HouseAdvertising, AMalformedKeyKeepsAdvertsOffAndNoLogLineHoldsTheKey) {
  const std::string badKey = kKey.substr(0, 47) + "g";
  LogCapture log;
  {
    HouseAdvertising ads(Quick());
    ads.Initialize(badKey, AdKind::InitMask, true);
    ads.Cache(AdKind::Interstitial);
    EXPECT_FALSE(ads.Initialized());
    EXPECT_FALSE(ads.Show(AdKind::BannerTop));
  }
  {
    HouseAdvertising ads(Quick());
    ads.Initialize(kKey, AdKind::InitMask, true);
    EXPECT_TRUE(ads.Initialized());
    EXPECT_TRUE(ads.Consent());
  }
  EXPECT_TRUE(log.Contains("ads: the application key is not 48 hexadecimal digits"));
  for (const std::string& line : log.Texts()) {
    EXPECT_EQ(line.find(badKey.substr(0, 12)), std::string::npos) << line;
    EXPECT_EQ(line.find(kKey.substr(0, 12)), std::string::npos) << line;
  }
}

TEST(AdAppKey, OnlyFortyEightHexDigitsAreAKey) {
  EXPECT_TRUE(IsValidAdAppKey(kKey));
  for (const std::string& bad : {std::string(), kKey.substr(1), kKey + "0", kKey.substr(0, 47) + " ",
                                 kKey.substr(0, 47) + "x"})
    EXPECT_FALSE(IsValidAdAppKey(bad)) << '"' << bad << '"';
}

TEST(AdAppKey, TheShippedConfigurationHoldsAWellFormedKey) {
  const Config config = Config::Load(Config::DefaultPath());
  const auto key = config.GetString("adAppKey");
  ASSERT_TRUE(key.has_value()) << "assets/config.json needs an \"adAppKey\"";
  EXPECT_TRUE(IsValidAdAppKey(*key)) << "the key must be 48 hexadecimal digits (its value is not printed)";
}

TEST(NoAdvertising, NothingIsEverReadyToShow) {
  LogCapture log;
  NoAdvertising ads;
  ads.Initialize(kKey, AdKind::InitMask, true);
  ads.Cache(AdKind::Interstitial);
  EXPECT_FALSE(ads.IsLoaded(AdKind::Interstitial));
  EXPECT_FALSE(ads.Show(AdKind::Interstitial));
  EXPECT_FALSE(ads.Show(AdKind::BannerTop));
  EXPECT_TRUE(log.Contains("ads: adverts are switched off"));
}

}  // namespace
}  // namespace rubble
