/*
 * Plays the part of an advertising network with one worker thread and a time-ordered heap of jobs.
 * A cache request queues a load, whose completion stores the advert and queues both the loaded
 * callback and the expiry. Showing uses the advert up and starts the card's countdown; closing the
 * card may start the next load. State changes happen under mutex_, while callbacks are queued and
 * run on the worker with only listenerMutex_ held. Initialize has to succeed before Cache or Show
 * has any effect.
 */
#include "platform/HouseAdvertising.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace rubble {
namespace {

// Orders the job heap so that its front is the job due first (the earliest scheduled on a tie).
constexpr auto kLater = [](const auto& a, const auto& b) {
  // The standard heap functions keep the greatest element in front, so the later job must compare
  // as the smaller one. Of two jobs due at 5.0 with orders 2 and 3, order 2 runs first, which
  // keeps callbacks in the order they were queued.
  return a.due > b.due || (a.due == b.due && a.order > b.order);
};

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HouseAdvertising::HouseAdvertising(HouseAdOptions options)
    : options_(options),
      clock_(SteadySeconds),
      random_(options.seed ? options.seed : std::random_device{}()) {
  // Started in the body, once every member that Run uses has been initialized.
  thread_ = std::thread([this] { Run(); });
}

HouseAdvertising::~HouseAdvertising() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so Run cannot miss it between testing stopping_ and starting to wait.
    stopping_ = true;
  }
  wake_.notify_all();
  // Waits for a job that is already running; jobs still in the heap are never run.
  thread_.join();
}

void HouseAdvertising::SetClock(std::function<double()> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

// Reads clock_ without locking, so the caller must hold mutex_. A replacement clock must not call
// back into this object, as the mutex is not recursive.
double HouseAdvertising::Now() const { return clock_(); }

// ---- The network's thread ----

void HouseAdvertising::Schedule(double delaySeconds, std::function<void()> run) {
  {
    std::lock_guard lock(mutex_);
    // Due times use the steady clock directly, so a clock given to SetClock moves the card's
    // countdown but not loads or expiries.
    jobs_.push_back({SteadySeconds() + delaySeconds, nextOrder_++, std::move(run)});
    std::push_heap(jobs_.begin(), jobs_.end(), kLater);
  }
  wake_.notify_all();
}

void HouseAdvertising::Run() {
  using namespace std::chrono;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const double wait = jobs_.front().due - SteadySeconds();
    if (wait > 0) {
      // Ends early when a job is added or the destructor runs, so the loop looks at stopping_ and
      // the front job again.
      wake_.wait_for(lock, duration<double>(wait));
      continue;
    }
    std::pop_heap(jobs_.begin(), jobs_.end(), kLater);
    Job job = std::move(jobs_.back());
    jobs_.pop_back();
    // Jobs lock mutex_ themselves, so running one with the lock held would deadlock.
    lock.unlock();
    job.run();
    lock.lock();
  }
}

void HouseAdvertising::Deliver(void (InterstitialListener::*callback)()) {
  Schedule(0, [this, callback] {
    // The listener is looked up when the job runs, not when it is queued, so a callback still
    // waiting after the listener was cleared does nothing. A callback must not call
    // SetInterstitialListener, which takes this same mutex.
    std::lock_guard hold(listenerMutex_);
    if (listener_) (listener_->*callback)();
  });
}

// ---- Set-up ----

void HouseAdvertising::SetAutoCache(int kinds, bool autoCache) {
  std::lock_guard lock(mutex_);
  if (kinds & AdKind::Interstitial) autoCacheInterstitial_ = autoCache;
}

void HouseAdvertising::SetTabletBanners(bool tablet) {
  std::lock_guard lock(mutex_);
  tabletBanners_ = tablet;
}

void HouseAdvertising::Initialize(const std::string& appKey, int kinds, bool consent) {
  bool autoCache = false;
  {
    std::lock_guard lock(mutex_);
    if (initialized_) {
      Log::Warning("ads: the network is already started; a second start is ignored");
      return;
    }
    // The key is a secret: say what is wrong with it, never what it is.
    if (!IsValidAdAppKey(appKey)) {
      Log::Error("ads: the application key is not 48 hexadecimal digits; adverts stay off");
      return;
    }
    initialized_ = true;
    consent_ = consent;
    // Copied out so that Cache, which locks mutex_ itself, can be called after the lock is
    // released.
    autoCache = autoCacheInterstitial_ && (kinds & AdKind::Interstitial);
  }
  Log::Info(std::string("ads: house adverts started (") + (consent ? "consent given" : "no consent") + ")");
  if (autoCache) Cache(AdKind::Interstitial);
}

void HouseAdvertising::SetInterstitialListener(InterstitialListener* listener) {
  std::lock_guard hold(listenerMutex_);
  listener_ = listener;
}

// Reads initialized_ without locking; callers hold mutex_.
bool HouseAdvertising::ReadyFor(const char* call) const {
  if (initialized_) return true;
  Log::Warning(std::string("ads: ") + call + " before the network was started; ignored");
  return false;
}

// ---- Interstitials ----

HouseAdFeature HouseAdvertising::NextFeature() {
  static constexpr HouseAdFeature kTurns[] = {HouseAdFeature::Construction, HouseAdFeature::NewLevel,
                                              HouseAdFeature::PhysicsPanel};
  // Cards and banners share one turn counter: turns 0, 1 and 2 give the three features in order,
  // and turn 3 starts again with Construction. Callers hold mutex_.
  return kTurns[featureTurn_++ % 3];
}

void HouseAdvertising::Cache(int kinds) {
  if (!(kinds & AdKind::Interstitial)) return;  // banners are always at hand
  std::lock_guard lock(mutex_);
  if (!ReadyFor("cache")) return;
  // A full advert in hand needs no new load, but a loaded precache lets the request through.
  if (loading_ || showing_ || (loaded_ && !precache_)) return;
  // A precache asked to be replaced gives way to a full advert.
  StartLoad(!loaded_);
}

// Called with mutex_ held, which is why it pushes its job directly: Schedule would lock the mutex
// again.
void HouseAdvertising::StartLoad(bool allowPrecache) {
  loading_ = true;
  const bool precache = allowPrecache && std::uniform_real_distribution<double>(0, 1)(random_) < options_.precacheChance;
  const std::uint64_t generation = generation_;
  jobs_.push_back({SteadySeconds() + options_.loadSeconds, nextOrder_++,
                   [this, generation, precache] { FinishLoad(generation, precache); }});
  std::push_heap(jobs_.begin(), jobs_.end(), kLater);
  wake_.notify_all();
}

void HouseAdvertising::FinishLoad(std::uint64_t generation, bool precache) {
  std::uint64_t loadedGeneration;
  {
    std::lock_guard lock(mutex_);
    loading_ = false;
    // Drops a load overtaken by events. If a replacement starts at generation 1 and the precache
    // is then shown, the generation becomes 2 and the replacement is discarded.
    if (generation != generation_ || showing_) return;
    loaded_ = true;
    precache_ = precache;
    loadedFeature_ = NextFeature();
    // The new number also disarms the expiry job of a precache that this advert replaces.
    loadedGeneration = ++generation_;
  }
  Schedule(0, [this, precache] {
    std::lock_guard hold(listenerMutex_);
    if (listener_) listener_->onInterstitialLoaded(precache);
  });
  if (options_.expirySeconds > 0)
    Schedule(options_.expirySeconds, [this, loadedGeneration] { Expire(loadedGeneration); });
}

void HouseAdvertising::Expire(std::uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_ || !loaded_) return;
    loaded_ = false;
    precache_ = false;
    ++generation_;
  }
  Deliver(&InterstitialListener::onInterstitialExpired);
}

bool HouseAdvertising::IsLoaded(int kinds) const {
  std::lock_guard lock(mutex_);
  return (kinds & AdKind::Interstitial) && loaded_;
}

bool HouseAdvertising::IsPrecache(int kinds) const {
  std::lock_guard lock(mutex_);
  return (kinds & AdKind::Interstitial) && loaded_ && precache_;
}

bool HouseAdvertising::Show(int kinds) {
  std::unique_lock lock(mutex_);
  if (!ReadyFor("show")) return false;
  // An exact match, not a bit test: a mask that combines BannerTop with Interstitial goes on to
  // the interstitial path.
  if (kinds == AdKind::BannerTop) {
    // Showing a banner that is already up keeps its feature and uses no turn.
    if (!bannerShowing_) bannerFeature_ = NextFeature();
    bannerShowing_ = true;
    return true;
  }
  if (!(kinds & AdKind::Interstitial)) return false;
  if (!loaded_ || showing_) {
    // Deliver locks mutex_ through Schedule, so the lock has to go first.
    lock.unlock();
    Deliver(&InterstitialListener::onInterstitialShowFailed);
    return false;
  }
  loaded_ = false;
  precache_ = false;
  ++generation_;
  showing_ = true;
  shownAt_ = Now();
  cardFeature_ = loadedFeature_;
  lock.unlock();
  Deliver(&InterstitialListener::onInterstitialShown);
  return true;
}

void HouseAdvertising::Hide(int kinds) {
  std::lock_guard lock(mutex_);
  if (kinds & (AdKind::Banner | AdKind::BannerTop)) bannerShowing_ = false;
}

// ---- The card and the banner ----

bool HouseAdvertising::InterstitialShowing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

HouseAdFeature HouseAdvertising::CardFeature() const {
  std::lock_guard lock(mutex_);
  return cardFeature_;
}

double HouseAdvertising::SecondsUntilClosable() const {
  std::lock_guard lock(mutex_);
  if (!showing_) return 0;
  // With a 3 second delay and a card shown at 100, the result is 1.8 at 101.2 and 0 from 103 on.
  return std::max(0.0, options_.closableAfterSeconds - (Now() - shownAt_));
}

void HouseAdvertising::CloseCard(bool clicked) {
  bool autoCache;
  {
    std::lock_guard lock(mutex_);
    // Must be cleared before the Cache call below, which ignores requests while a card is showing.
    showing_ = false;
    autoCache = autoCacheInterstitial_;
  }
  if (clicked) Deliver(&InterstitialListener::onInterstitialClicked);
  Deliver(&InterstitialListener::onInterstitialClosed);
  if (autoCache) Cache(AdKind::Interstitial);
}

bool HouseAdvertising::CloseInterstitial() {
  if (!InterstitialShowing() || SecondsUntilClosable() > 0) return false;
  CloseCard(false);
  return true;
}

HouseAdFeature HouseAdvertising::ClickInterstitial() {
  const HouseAdFeature feature = CardFeature();
  // A click does not wait for the countdown as the close button does. With no card up nothing is
  // reported, and the last card's feature is still returned.
  if (InterstitialShowing()) CloseCard(true);
  return feature;
}

bool HouseAdvertising::BannerShowing() const {
  std::lock_guard lock(mutex_);
  return bannerShowing_;
}

HouseAdFeature HouseAdvertising::BannerFeature() const {
  std::lock_guard lock(mutex_);
  return bannerFeature_;
}

bool HouseAdvertising::TabletBanners() const {
  std::lock_guard lock(mutex_);
  return tabletBanners_;
}

bool HouseAdvertising::Initialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

bool HouseAdvertising::Consent() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

}  // namespace rubble
