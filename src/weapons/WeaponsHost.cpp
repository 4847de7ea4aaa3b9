#include "weapons/WeaponsHost.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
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
// A shock pushes the plate from this far below its centre of mass, as the ground is pushed from
// deep under it, so the plate rocks (tilts about the horizontal axis across the push) as well as
// swinging: a default shock turns it at about 0.3 rad/s, which the rocking spring (GroundSpring)
// brings back from about 3.5 degrees. On the apartment block (level 5), over eight epicentres, the
// largest piece still joined was 0.42-0.47 of the blocks for six, 0.82 for the steepest and 0.96
// for a push along its short side (pushed at the centre: 0.86-0.98 for seven of them). Deeper
// pushes cracked no more and tossed roof blocks higher (at 10, up to 4.8 over the roof; at 8,
// 2.4; at the centre, 1.5).
constexpr float kShockDepth = 8.0f;
// Physics steps the rocking part of a shock is spread over: at once, the jump of spin flung the
// roof blocks the torn joints let go of (3.0 over the roof at depth 7, 2.5 over three steps).
constexpr int kRockSteps = 3;
// Physics steps the push of a shock is spread over (0.2 s at 50 steps a second): given at once
// it set the plate moving at 14 units/s within one step, a jolt of 70 g that tipped the small
// house (level 1) over and threw a block of it 7.8 over its roof; over ten steps it is about
// 7 g, the house is thrown 2.0 at most, and the apartment block still cracks (largest piece
// still joined, median of eight epicentres: 0.55; 0.46 at once, 0.94 over twenty steps).
constexpr int kPushSteps = 10;
// The share of the epicentre's vertical part a shock pushes with. The plate rises at the speed a
// shock gives it and its spring then brakes it at that speed times its angular frequency, which
// throws what stands on it once that passes 1 g: at the whole vertical part a steep epicentre
// (0.44 up) set the plate rising at 8 units/s, braked at 5 g, and threw the small house (level 1)
// two units up whole. At a quarter, with the heave's spring at 1 swing a second, the same
// epicentre brakes at 1.4 g, a usual one (0.1 up) at 0.3 g.
constexpr float kShockVerticalShare = 0.25f;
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
  // The delay is counted in physics steps (each one fixed step of game time), so every shock
  // lands before the same step after the press at any frame rate: waiting in seconds, a frame
  // boundary decided it, and one series tore 113 joints at 30 frames a second, 142 at 60.
  for (long step = Time::FixedStepsIn(delay); step > 0; --step) co_await EndOfPhysicsStep();
  Rigidbody* body = earthquakePlateBody.get();
  if (!body || !earthquakePlate) co_return;
  // The last shock stops the plate first and then pushes: the motion built up by the earlier
  // shocks is cancelled and its own push still takes effect.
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
  // The push and its rocking part are spread over a few physics steps (forces, not jumps of
  // speed and spin); the whole impulse of the shock is given either way.
  const Vector3 push = ShockPush(earthquakeEpicenterDirection, data->EarthquakePower);
  const Vector3 share = push / float(kPushSteps);  // a share at once, then one after each step
  const Vector3 torque = RockingImpulse(push) / (float(kRockSteps) * Time::fixedDeltaTime());
  // Held for the whole push: a platform set up anew meanwhile is not pushed by this shock.
  const Ref<Rigidbody> plate = earthquakePlateBody;
  for (int step = 0; step < std::max(kPushSteps, kRockSteps) && plate && plate == earthquakePlateBody; ++step) {
    if (step < kPushSteps) plate->AddForce(share, ForceMode::Impulse);
    if (step < kRockSteps) plate->AddTorque(torque, ForceMode::Force);
    co_await EndOfPhysicsStep();
  }
}

Vector3 WeaponsHost::ShockPush(const Vector3& epicentre, float power) {
  Vector3 push = epicentre * (power * kShockImpulsePerPower);
  push.y *= kShockVerticalShare;
  return push;
}

Vector3 WeaponsHost::RockingImpulse(const Vector3& push) { return Vector3::Cross(Vector3::down() * kShockDepth, push); }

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
