#include "weapons/WeaponsHost.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "telemetry/Telemetry.h"
#include "weapons/CFourController.h"
#include "weapons/PoolGO.h"

namespace rubble {

namespace {
// Shocks one press may schedule: a stored count beyond this (a damaged file) is cut down.
constexpr int kMaxShocks = 100;
constexpr float kShockGap = 0.05f;              // game seconds between one shock's slot and the next
constexpr float kShockImpulsePerPower = 1.2e8f;  // EarthquakePower / 10 x 1200000000
constexpr float kPlateBand = 5.0f;              // a plate higher or lower than this has broken loose
}  // namespace

void WeaponsHost::RefreshBoomButton() {
  const GameData* data = weaponRecord();
  if (!data) return;
  if (data->WeaponType == "c4" || data->WeaponType == "earthquake") ShowBoomButton(true);
}

void WeaponsHost::ShowBoomButton(bool shown) {
  if (WeaponBoomBtn) WeaponBoomBtn->SetActive(shown);
}

void WeaponsHost::BoomButtonPressed() {
  Component& host = hostComponent();
  if (auto* source = host.GetComponent<AudioSource>(); source && okClick) source->PlayOneShot(okClick);
  const GameData* data = weaponRecord();
  if (!data) return;
  if (data->WeaponType == "c4") {
    ShowBoomButton(false);
    PoolGO* pool = poolScript ? poolScript.get() : PoolGO::PoolData.get();
    const PoolGO::Queue* queue = pool ? pool->GetQueue("c4") : nullptr;
    if (!queue) return;
    // The queue holds the charges in the order they were handed out: oldest throw first.
    int i = 0;
    for (const Ref<GameObject>& object : *queue) {
      if (!object || !object->activeSelf()) continue;
      if (auto* charge = object->GetComponent<CFourController>()) {
        host.StartTask(DetonateAfter(charge, float(i) * data->C4Delay));
        ++i;
      }
    }
  } else if (data->WeaponType == "earthquake") {
    if (RecordContext* records = services()) telemetry::EarthquakeSetOff(records->analytics);
    shockStart = 0;
    earthquakePlateBody = earthquakePlate ? earthquakePlate->GetComponent<Rigidbody>() : nullptr;
    const float count = data->EarthquakeShocksCount;
    shockInterval = data->EarthquakeDuration / count;
    if (count > float(kMaxShocks))
      Log::Warning("weapons: " + std::to_string(count) + " earthquake shocks asked for; " +
                   std::to_string(kMaxShocks) + " are scheduled");
    for (int i = 0; float(i) < count && i < kMaxShocks; ++i) {
      host.StartTask(EarthquakeShock(shockStart, count - 1 == float(i)));
      shockStart += shockInterval + kShockGap;
    }
  }
}

Task WeaponsHost::DetonateAfter(Ref<CFourController> charge, float seconds) {
  co_await Seconds(seconds);
  if (charge) charge->Explode();
}

Task WeaponsHost::EarthquakeShock(float delay, bool lastShock) {
  co_await Seconds(delay);
  Rigidbody* body = earthquakePlateBody.get();
  if (!body || !earthquakePlate) co_return;
  // Impulses act at once here, so the last shock stops the plate first and then pushes: the
  // motion built up by the earlier shocks is cancelled and its own push still takes effect.
  if (lastShock) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
  const GameData* data = weaponRecord();
  if (!data) co_return;
  float height = earthquakePlate->transform().position().y;
  if (height < -kPlateBand || height > kPlateBand) {
    SetUpEarthquakePlatform();
    co_return;
  }
  body->AddForce(earthquakeEpicenterDirection * (data->EarthquakePower * kShockImpulsePerPower), ForceMode::Impulse);
}

void WeaponsHost::SetUpEarthquakePlatform() {
  if (earthquakePlatformInstance) {
    // Switched off at once so that the old and the new platform never meet in a physics step.
    earthquakePlatformInstance->SetActive(false);
    hostComponent().Destroy(*earthquakePlatformInstance);
    earthquakePlatformInstance = nullptr;
    earthquakePlate = nullptr;
  }
  const GameData* data = weaponRecord();
  if (!data || data->WeaponType != "earthquake") {
    if (basePlatform) basePlatform->SetActive(true);
    return;
  }
  if (basePlatform) basePlatform->SetActive(false);
  if (!earthquakePlatform) {
    Log::Error("weapons: no earthquake platform template is wired; the earthquake has no ground to shake");
    return;
  }
  earthquakePlatformInstance = &hostComponent().scene().Instantiate(*earthquakePlatform);
  Transform* plate = earthquakePlatformInstance->transform().Find("earthquake/plane_block");
  earthquakePlate = plate ? &plate->gameObject() : nullptr;
  if (!earthquakePlate) Log::Error("weapons: the earthquake platform has no \"earthquake/plane_block\"");
  float a = float(Random::Range(-25, 25));
  float b = float(Random::Range(-3, 3));
  float c = float(Random::Range(-25, 25));
  earthquakeEpicenterDirection = Vector3{a, b, c}.normalized();
  RefreshBoomButton();
}

}  // namespace rubble
