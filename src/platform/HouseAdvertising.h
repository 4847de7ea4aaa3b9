#pragma once
// The desktop advertising network: house adverts that promote the game's own features. Its
// interstitial is a full-screen card (drawn by the game's advert view, which reads the state
// below each frame) that the player can close once it has been up for a few seconds; its
// banner is a slim strip at the top of the screen. Nothing is sent anywhere.
//
// It behaves like a network SDK where the game can tell: an interstitial asked for is loaded
// after a short delay, some loads give a precache, a loaded advert expires if it is never
// shown, and every listener callback is delivered from the network's own thread, never from
// inside a call of the game. The listener must therefore only set flags (see Advertising.h).
//
// Threads: the Advertising calls and the card/banner state are for the game's thread; the
// network's thread only completes loads and delivers callbacks. The destructor stops that
// thread; callbacks not yet delivered are dropped.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/Advertising.h"

namespace rubble {

// What a house advert promotes.
enum class HouseAdFeature { Construction, NewLevel, PhysicsPanel };

struct HouseAdOptions {
  double loadSeconds = 1.5;          // from a cache request to a loaded interstitial
  double precacheChance = 0.25;      // share of first loads that give a precache
  double closableAfterSeconds = 3;   // the card's close button works after this long
  double expirySeconds = 600;        // a loaded, unshown interstitial expires after this (0: never)
  std::uint32_t seed = 0;            // 0: a random seed
};

class HouseAdvertising final : public Advertising {
 public:
  explicit HouseAdvertising(HouseAdOptions options = {});
  ~HouseAdvertising() override;
  HouseAdvertising(const HouseAdvertising&) = delete;
  HouseAdvertising& operator=(const HouseAdvertising&) = delete;

  void SetAutoCache(int kinds, bool autoCache) override;
  void DisableLocationPermissionCheck() override {}            // the house network asks for no permission
  void DisableWriteExternalStoragePermissionCheck() override {}  // nor stores anything
  void MuteVideosIfCallsMuted(bool) override {}                // its adverts are silent cards
  void SetTabletBanners(bool tablet) override;
  void Initialize(const std::string& appKey, int kinds, bool consent) override;
  void SetInterstitialListener(InterstitialListener* listener) override;
  void Cache(int kinds) override;
  bool IsLoaded(int kinds) const override;
  bool IsPrecache(int kinds) const override;
  bool Show(int kinds) override;
  void Hide(int kinds) override;

  // ---- What the advert view reads and does (game thread) ----
  bool InterstitialShowing() const;
  HouseAdFeature CardFeature() const;
  // Seconds until the card can be closed; 0 once it can.
  double SecondsUntilClosable() const;
  // The player's close button: hides the card and reports it closed. Ignored (false) before
  // the card is closable or when none is showing.
  bool CloseInterstitial();
  // The player's "show me" on the card: reports a click, hides the card and reports it
  // closed. Returns the feature to open, as the card promised.
  HouseAdFeature ClickInterstitial();
  bool BannerShowing() const;
  HouseAdFeature BannerFeature() const;
  bool TabletBanners() const;
  bool Initialized() const;
  bool Consent() const;

  // Time source in seconds (monotonic); tests replace it to step the card's countdown.
  void SetClock(std::function<double()> clock);

 private:
  struct Job {
    double due;
    std::uint64_t order;
    std::function<void()> run;  // runs on the network's thread, without the state lock
  };

  double Now() const;
  void Schedule(double delaySeconds, std::function<void()> run);
  void Deliver(void (InterstitialListener::*callback)());
  void StartLoad(bool allowPrecache);
  void FinishLoad(std::uint64_t generation, bool precache);
  void Expire(std::uint64_t generation);
  void CloseCard(bool clicked);
  HouseAdFeature NextFeature();
  bool ReadyFor(const char* call) const;
  void Run();

  HouseAdOptions options_;
  std::function<double()> clock_;

  mutable std::mutex mutex_;  // guards everything below but the listener
  std::condition_variable wake_;
  std::vector<Job> jobs_;     // a heap ordered by (due, order)
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;

  bool initialized_ = false;
  bool consent_ = false;
  bool autoCacheInterstitial_ = true;
  bool tabletBanners_ = false;
  bool loading_ = false;
  bool loaded_ = false;
  bool precache_ = false;
  std::uint64_t generation_ = 0;  // changes whenever the loaded advert is used up
  bool showing_ = false;
  double shownAt_ = 0;
  HouseAdFeature cardFeature_ = HouseAdFeature::Construction;
  HouseAdFeature loadedFeature_ = HouseAdFeature::Construction;
  bool bannerShowing_ = false;
  HouseAdFeature bannerFeature_ = HouseAdFeature::Construction;
  int featureTurn_ = 0;
  std::mt19937 random_;

  std::mutex listenerMutex_;  // held while a callback runs, so clearing the listener waits for it
  InterstitialListener* listener_ = nullptr;

  std::thread thread_;
};

}  // namespace rubble
