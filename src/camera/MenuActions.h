#pragma once
// The attract scene behind the main menu: a menu building stands in front of the menu camera
// and heavy balls of random size, mass and force are thrown at it from random launch points at
// random whole-second intervals; after `maxShotCount` throws the building is replaced by a
// fresh one. All timing is real (unscaled) time, and the showcase sets the time scale to 1
// whenever it starts.
//
// How the game flow drives it (the screen controller):
//   - switching this component's object on (SetActive(true)) starts a cycle: a copy of
//     MenuBuilding, MenuCamera's object shown, MainCamera's object hidden, time scale 1, no
//     throws counted, the next throw ready to be scheduled. Do it when the main menu is shown:
//     at start, and on returning from play, level selection or the construction panel.
//   - StopShowcase() ends it: play camera shown, building destroyed, the object switched off
//     (which cancels a pending throw: nothing is thrown into the next screen), time scale 1,
//     the pool reset (thrown balls put away). Call it when the player opens level selection
//     or the construction panel. Calling it while the showcase is off only hides the menu
//     camera, shows the play camera and resets the pool again.
//
// Every frame: after maxShotCount throws, StopShowcase and at once a new cycle (the menu
// camera shows again in the same frame); otherwise, when ready, a throw is scheduled
// `shotDelay` = Random::Range(shotIntervalMin, shotIntervalMax) real seconds ahead (whole
// seconds, the upper bound excluded, so equal bounds give exactly that delay).
//
// A throw: launch point and target point are the world positions of a random element of
// shotCoordList and of hitCoordList; the ball comes from the pool at the launch point with
// this object's rotation, at rest, drag 0.03 and angular drag 0.05, scale ballSize (1..10),
// mass ballMass (500..99998); it gets the force (target - launch) x forceBase x 10000
// (forceBase 50..998) for one physics step, not an impulse: the farther the target, the
// harder the push, and a target on the launch point lets the ball drop. A push that would send
// the ball off faster than maxThrowSpeed is cut down to that speed, same direction: speed is
// push x 0.02 s / mass, and the drawn mass and force span three orders of magnitude, so a light
// ball left at up to 18,000 units/s (measured: 866) and threw blocks of the building hundreds of
// units into the sky. Balls then behave as the ball weapon does (they brake after touching the
// ground).
//
// References are authored scene objects (the content's menu showcase builder sets them); the
// point lists must not be empty (an empty one skips the throw with a log line), and
// shotIntervalMin <= shotIntervalMax.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class Camera;
class Rigidbody;

// What the showcase needs of the object pool, set by the scene's builder (the pool lives a
// floor above the camera code): a ball handed out at a pose (switched off; the caller switches
// it on), and putting everything handed out back to rest.
struct ShowcasePool {
  std::function<GameObject*(const Vector3& position, const Quaternion& rotation)> SpawnBall;
  std::function<void()> ResetAll;
};

class MenuActions final : public Component {
 public:
  static constexpr float kBallDrag = 0.03f;
  static constexpr float kBallAngularDrag = 0.05f;
  static constexpr int kForceScale = 10000;

  // ---- Scene values ----
  std::vector<Ref<GameObject>> shotCoordList;  // launch points
  std::vector<Ref<GameObject>> hitCoordList;   // target points
  Ref<GameObject> MenuBuilding;                // template of the building
  Ref<Camera> MenuCamera;
  Ref<Camera> MainCamera;
  ShowcasePool poolGOScript;
  std::int32_t shotIntervalMin = 2;  // seconds
  std::int32_t shotIntervalMax = 5;
  std::int32_t maxShotCount = 12;
  float maxThrowSpeed = 80;  // units per second a ball may leave its launch point with

  // ---- State ----
  Ref<GameObject> menuBuildingInstance;
  std::int32_t shotCount = 0;
  bool readyForShot = true;
  std::int32_t shotDelay = 0;
  Vector3 launchPoint, targetPoint, launchDirection;
  float ballSize = 0;
  float ballMass = 0;
  std::int32_t forceBase = 0;
  float launchForceFactor = 0;
  Ref<GameObject> menuBall;
  Ref<Rigidbody> menuBallBody;

  // Throws since the program started, over every cycle (the headless summary reports it).
  static std::int64_t throwsSinceStart() { return throwsSinceStart_; }

  void OnEnable() override;
  void Update() override;
  void StopShowcase();

 private:
  void PlaceBuilding();
  Task ThrowAfterDelay();
  void Throw();
  static void ShowCamera(const Ref<Camera>& camera, bool shown);
  static inline std::int64_t throwsSinceStart_ = 0;
};

}  // namespace rubble
