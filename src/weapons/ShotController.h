#pragma once
// On the main camera of the play scene: turns a short tap into a shot of the selected weapon.
//
// Tap rule (every frame, while canShoot and shotRight, no UI widget selected and a touch on
// the screen; only touch 0 counts): the touch must end less than 400 ms of unscaled time after
// it began and must have moved at most 90 pixels per second during its last frame. A counted
// tap casts a ray from the camera through the touch point (up to 100000 units, on brickLayer);
// a hit launches the weapon from the camera's position lowered by launchPosDown toward the hit
// point, with the parameters of the settings record. `direction` is not normalised: a target
// twice as far gets twice the push. After each launch no shot is taken for shotInterval
// seconds of game time.
//
// Weapons: "Sphere" (ball), "Rocket", "c4" from the pool; "robot" made from `robot` (at most
// ten at once, the oldest removed); "earthquake" only starts the interval (the detonation
// button sets it off). Any other weapon type launches nothing.
//
// Lifetime: Start loads this component's own settings record (through the game-flow
// controller's services) and takes the pool and the camera. `changeData`, set by the game-flow
// controller when the physics panel closes, makes the next launch reload the record.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "records/GameData.h"
#include "weapons/WeaponsHost.h"

namespace rubble {

class Camera;
class FixedJoint;
class PoolGO;
class Rigidbody;

class ShotController : public Component {
 public:
  static constexpr double kTapMaxMilliseconds = 400;  // a touch this old or older is no tap
  static constexpr float kTapMaxSpeed = 90;           // pixels per second in the touch's last frame
  static constexpr float kAimDistance = 100000;
  static constexpr int kMaxRobots = 10;
  static constexpr float kLaunchDrag = 0.03f;
  static constexpr float kLaunchAngularDrag = 0.05f;
  static constexpr float kForceScale = 10000;      // launch force per whole unit of a force setting
  static constexpr float kRobotSpinTorque = 90000;  // robot launch torque per unit of spinAngles
  // C4 launch torque per unit of spinAngles (each a whole number of 0..359) and per kilogram of
  // the charge, acting for one step: whatever mass the charge is given, a default-sized charge
  // leaves spinning at about 2 to 6 radians per second, a tumble that shows in flight.
  static constexpr float kCFourSpinTorquePerKilogram = 0.02f;
  static constexpr float kRobotLaunchColliderLife = 0.1f;

  // ---- Authored with the scene ----
  std::int32_t launchPosDown = 0;  // added to the camera's height to give the launch point
  Ref<GameObject> pool;            // carries PoolGO
  Ref<GameObject> robot;           // robot template
  LayerMask brickLayer = LayerMask::Everything();
  float shotInterval = 0.5f;       // game seconds
  InterfaceRef<WeaponsHost> uiControllerScript;

  // ---- State ----
  bool canShoot = true;
  bool shotRight = false;  // written by the game-flow controller: true while a level is played
  bool changeData = true;  // written by the game-flow controller: reload the record at the next launch
  std::shared_ptr<GameData> data;
  Ref<Camera> aimCamera;
  Touch currentTouch;
  double touchStartMs = 0;  // unscaled milliseconds (double: exact at any play time)
  Vector2 touchPosition;
  Ray aimRay;
  Vector3 aimHitPoint;
  Ref<GameObject> aimHitObject;
  Vector3 direction;
  Ref<GameObject> projectile;
  Ref<Rigidbody> projectileBody;
  std::int32_t forceFactor = 0;
  Vector3 spinAngles;
  std::vector<Ref<GameObject>> robotList;  // oldest first
  Ref<GameObject> robotLaunchCollider;
  Ref<GameObject> robotBody;
  float mass = 0;
  float rocketSize = 0, rocketSizeGO = 0, rocketSpeed = 0, acceleration = 0;
  float cFourSize = 0, cFourSizeGO = 0;
  Vector3 restVelocity;
  Quaternion restRotation;
  Ref<FixedJoint> stuckJoint;
  Ref<PoolGO> poolScript;
  Ref<Component> constructionControllerScript;  // the construction controller, as the game flow gives it
  int shotsFired = 0;  // weapons launched (balls, rockets, charges, robots)
  int tapsIgnored = 0;  // taps in play during the shot interval (the player is told: WeaponsHost::ShotIgnored)

  void Start() override;
  void Update() override;

  // Whether a touch that ended now counts as a tap: it began at touchStartMs (unscaled ms) and
  // moved `moved` pixels during the last frame of `frameSeconds` unscaled seconds.
  static bool IsTap(double nowMs, double startMs, float moved, float frameSeconds);
  // truncate(setting) x 10000, held within the 32-bit range for any stored value.
  static std::int32_t ForceFactorOf(float setting);

  void AimAndLaunch();
  void LaunchWeapon(const Vector3& launchPoint);
  void ResetProjectileMotion(Rigidbody& body);

 private:
  void ReadTap();
  // The tap rule for touch 0; true (with touchPosition set) on the frame a counted tap ends.
  bool TapEnded();
  // While shooting is off: a counted tap that hits something on brickLayer goes to the game
  // flow's construction editing, when it is open (WeaponsHost::ConstructionTapsOpen).
  void ReadConstructionTap();
  // In play during the shot interval: a counted tap is reported to the game flow.
  void NoteIgnoredTap();
  void LaunchBall(const Vector3& launchPoint);
  void LaunchRocket(const Vector3& launchPoint);
  void LaunchCharge(const Vector3& launchPoint);
  void LaunchRobot(const Vector3& launchPoint);
  void StartShotInterval();
  void ReportLaunch(const char* weaponType);
  Vector3 RandomSpin() const;
  Task ShotCooldown(float seconds);
  Task DisableLaunchColliderLater(Ref<GameObject> target);
};

}  // namespace rubble
