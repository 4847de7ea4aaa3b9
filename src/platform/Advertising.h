#pragma once
// The advertising service: the operations the game's advert policy calls, numbered by advert
// kind as the advertising network numbers them. Every call is made from the game's thread.
//
// Threading contract: the network calls the interstitial listener whenever it likes, from
// its own thread or at the end of a frame, never inside one of the calls below. A listener
// may therefore only set flags (atomics) that the game's thread reads on its next frame; it
// must never touch a record or the scene.
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

// Advert kinds as bit masks of the network's numbering.
namespace AdKind {
inline constexpr int Interstitial = 3;
inline constexpr int Banner = 4;      // every banner position; used to hide banners
inline constexpr int BannerTop = 16;  // the banner at the top of the screen
inline constexpr int InitMask = 135;  // the kinds the game initialises the network for
}  // namespace AdKind

// A valid application key is exactly 48 hexadecimal digits.
bool IsValidAdAppKey(std::string_view key);

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void onInterstitialLoaded(bool isPrecache) = 0;
  virtual void onInterstitialFailedToLoad() = 0;
  virtual void onInterstitialShown() = 0;
  virtual void onInterstitialShowFailed() = 0;
  virtual void onInterstitialClicked() = 0;
  virtual void onInterstitialClosed() = 0;
  virtual void onInterstitialExpired() = 0;
};

class Advertising {
 public:
  virtual ~Advertising() = default;

  // Automatic caching prepares a new advert of the kinds after each showing (on by default).
  virtual void SetAutoCache(int kinds, bool autoCache) = 0;
  virtual void DisableLocationPermissionCheck() = 0;
  virtual void DisableWriteExternalStoragePermissionCheck() = 0;
  virtual void MuteVideosIfCallsMuted(bool mute) = 0;
  virtual void SetTabletBanners(bool tablet) = 0;
  // Starts the network for the kinds. The key is a secret: implementations never log,
  // show or store it. `consent` is the player's answer to the consent question.
  virtual void Initialize(const std::string& appKey, int kinds, bool consent) = 0;
  // The listener must outlive the service or be replaced by null before it dies.
  virtual void SetInterstitialListener(InterstitialListener* listener) = 0;

  // Prepares an advert of the kinds; the listener hears when it is loaded.
  virtual void Cache(int kinds) = 0;
  virtual bool IsLoaded(int kinds) const = 0;
  // True when the loaded advert is a precache (a lower-value placeholder).
  virtual bool IsPrecache(int kinds) const = 0;
  // Shows an advert of the kinds (an interstitial, or the top banner); false when none could
  // be shown.
  virtual bool Show(int kinds) = 0;
  virtual void Hide(int kinds) = 0;
};

// Adverts switched off (the game's "--ads none"): nothing is ever loaded or shown, so the
// advert policy still runs and counts but finds no advert ready.
class NoAdvertising final : public Advertising {
 public:
  void SetAutoCache(int, bool) override {}
  void DisableLocationPermissionCheck() override {}
  void DisableWriteExternalStoragePermissionCheck() override {}
  void MuteVideosIfCallsMuted(bool) override {}
  void SetTabletBanners(bool) override {}
  void Initialize(const std::string& appKey, int kinds, bool consent) override;
  void SetInterstitialListener(InterstitialListener*) override {}
  void Cache(int) override {}
  bool IsLoaded(int) const override { return false; }
  bool IsPrecache(int) const override { return false; }
  bool Show(int) override { return false; }
  void Hide(int) override {}
};

// Advertising for tests: records every call in order ("cache 3", "show 16", ...; the key is
// never part of a call's text), and lets the test decide what is loaded and deliver the
// network's callbacks itself, from any thread.
class RecordingAdvertising final : public Advertising {
 public:
  void SetAutoCache(int kinds, bool autoCache) override;
  void DisableLocationPermissionCheck() override { calls.push_back("disable location check"); }
  void DisableWriteExternalStoragePermissionCheck() override { calls.push_back("disable storage check"); }
  void MuteVideosIfCallsMuted(bool mute) override;
  void SetTabletBanners(bool tablet) override;
  void Initialize(const std::string& appKey, int kinds, bool consent) override;
  void SetInterstitialListener(InterstitialListener* value) override;
  void Cache(int kinds) override;
  bool IsLoaded(int kinds) const override { return (kinds & AdKind::Interstitial) && loaded; }
  bool IsPrecache(int kinds) const override { return (kinds & AdKind::Interstitial) && loaded && precache; }
  bool Show(int kinds) override;
  void Hide(int kinds) override;

  // The calls whose text starts with the prefix ("cache", "show 3", ...).
  int Count(std::string_view prefix) const;

  std::vector<std::string> calls;
  InterstitialListener* listener = nullptr;
  bool initialized = false;
  bool consentGiven = false;
  bool keyValid = false;  // whether Initialize got a well-formed key (the key itself is not kept)
  bool loaded = false;     // an interstitial is ready (set by the test)
  bool precache = false;   // the ready one is a precache (set by the test)
  bool bannerShown = false;
};

}  // namespace rubble
