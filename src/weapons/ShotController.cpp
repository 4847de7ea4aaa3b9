#include "weapons/ShotController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "telemetry/Telemetry.h"
#include "weapons/WeaponsHost.h"
#include "weapons/CFourController.h"
#include "weapons/PoolGO.h"
#include "weapons/WeaponSettings.h"

namespace rubble {

void ShotController::Start() {
  robotList.clear();
  if (uiControllerScript) constructionControllerScript = uiControllerScript->constructionController();
  aimCamera = GetComponent<Camera>();
  if (!aimCamera) aimCamera = Camera::main();
  changeData = true;
  data = LoadWeaponSettings(uiControllerScript.get(), "ShotController");
  if (pool) poolScript = pool->GetComponent<PoolGO>();
  if (!poolScript) poolScript = PoolGO::PoolData;
  restVelocity = Vector3::zero();
  restRotation = Quaternion::identity();
}

bool ShotController::IsTap(double nowMs, double startMs, float moved, float frameSeconds) {
  float speed = moved / frameSeconds;
  if (!(speed <= kTapMaxSpeed)) return false;  // a swipe, or no measurable frame (NaN)
  return nowMs - startMs < kTapMaxMilliseconds;
}

std::int32_t ShotController::ForceFactorOf(float setting) {
  // A stored value may be anything; converting an out-of-range float to int is undefined.
  constexpr float kLimit = 214748.0f;  // 214748 x 10000 still fits in 32 bits
  if (!(std::fabs(setting) < kLimit)) return std::isnan(setting) ? 0 : (setting > 0 ? 214748 : -214748) * 10000;
  return std::int32_t(std::trunc(setting)) * std::int32_t(kForceScale);
}

void ShotController::Update() {
  if (canShoot && shotRight) {
    if (EventSystem::currentSelectedGameObject() || Input::touchCount() < 1) return;
    ReadTap();
  } else if (shotRight) {
    NoteIgnoredTap();
  } else {
    ReadConstructionTap();
  }
}

// A tap during the shot interval launches nothing; the game flow tells the player so, rather
// than leave the click without an answer.
void ShotController::NoteIgnoredTap() {
  if (EventSystem::currentSelectedGameObject() || Input::touchCount() < 1 || !TapEnded()) return;
  ++tapsIgnored;
  if (uiControllerScript) uiControllerScript->ShotIgnored();
}

bool ShotController::TapEnded() {
  currentTouch = Input::GetTouch(0);
  const double nowMs = Time::unscaledTimeAsDouble() * 1000.0;
  if (currentTouch.phase == TouchPhase::Began) touchStartMs = nowMs;
  if (currentTouch.phase != TouchPhase::Ended) return false;
  if (!IsTap(nowMs, touchStartMs, currentTouch.deltaPosition.magnitude(), Time::unscaledDeltaTime())) return false;
  touchPosition = currentTouch.position;
  return true;
}

void ShotController::ReadConstructionTap() {
  if (!uiControllerScript || !uiControllerScript->ConstructionTapsOpen()) return;
  if (EventSystem::currentSelectedGameObject() || Input::touchCount() < 1 || !TapEnded() || !aimCamera) return;
  Ray ray = aimCamera->ScreenPointToRay(Vector3{touchPosition.x, touchPosition.y, 0});
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, kAimDistance, brickLayer, QueryTriggerInteraction::UseGlobal) || !hit.collider) return;
  uiControllerScript->ConstructionTap(hit.collider->gameObject(), hit.point);
}

void ShotController::ReadTap() {
  if (!TapEnded()) return;
  if (!aimCamera) {
    Log::Warning("ShotController: no camera to aim with; put it on the main camera");
    return;
  }
  aimRay = aimCamera->ScreenPointToRay(Vector3{touchPosition.x, touchPosition.y, 0});
  RaycastHit hit;
  if (!Physics::Raycast(aimRay, hit, kAimDistance, brickLayer, QueryTriggerInteraction::UseGlobal)) return;
  aimHitPoint = hit.point;
  aimHitObject = hit.collider ? &hit.collider->gameObject() : nullptr;
  AimAndLaunch();
}

void ShotController::AimAndLaunch() {
  Vector3 p = transform().position();
  Vector3 launchPoint{p.x, p.y + float(launchPosDown), p.z};
  direction = aimHitPoint - launchPoint;
  LaunchWeapon(launchPoint);
}

void ShotController::LaunchWeapon(const Vector3& launchPoint) {
  if (changeData || !data) data = LoadWeaponSettings(uiControllerScript.get(), "ShotController");
  if (!poolScript) poolScript = PoolGO::PoolData;
  const std::string& weapon = data->WeaponType;
  if (weapon == "Sphere")
    LaunchBall(launchPoint);
  else if (weapon == "Rocket")
    LaunchRocket(launchPoint);
  else if (weapon == "c4")
    LaunchCharge(launchPoint);
  else if (weapon == "earthquake")
    StartShotInterval();
  else if (weapon == "robot")
    LaunchRobot(launchPoint);
  changeData = false;
}

void ShotController::LaunchBall(const Vector3& launchPoint) {
  ReportLaunch("Sphere");
  projectile = poolScript ? poolScript->SpawnFromPool("sphere", launchPoint, transform().rotation()) : nullptr;
  if (!projectile) return;
  projectile->SetActive(true);
  projectileBody = projectile->GetComponent<Rigidbody>();
  if (!projectileBody) return;
  projectileBody->SetDrag(kLaunchDrag);
  projectileBody->SetAngularDrag(kLaunchAngularDrag);
  projectile->transform().SetLocalScale(Vector3::one() * data->BallSize);
  projectileBody->SetMass(data->BallMass);
  forceFactor = ForceFactorOf(data->BallForce);
  ResetProjectileMotion(*projectileBody);
  projectileBody->AddForce(direction * float(forceFactor), ForceMode::Force);
  ++shotsFired;
  StartShotInterval();
}

void ShotController::LaunchRocket(const Vector3& launchPoint) {
  ReportLaunch("Rocket");
  projectile = poolScript ? poolScript->SpawnFromPool("rocket", launchPoint, transform().rotation()) : nullptr;
  if (!projectile) return;
  projectile->SetActive(true);
  projectileBody = projectile->GetComponent<Rigidbody>();
  rocketSize = 0.8f + data->RocketSize * 0.25f;
  rocketSizeGO = 1 + data->RocketSize * 0.1f;
  projectile->transform().SetLocalScale(Vector3::one() * rocketSizeGO);
  if (projectileBody) projectileBody->SetMass(data->RocketMass * rocketSize);
  rocketSpeed = data->RocketSpeed;
  acceleration = data->Acceleration;
  projectile->transform().SetRotation(Quaternion::LookRotation(direction));
  ++shotsFired;
  StartShotInterval();
}

void ShotController::LaunchCharge(const Vector3& launchPoint) {
  if (uiControllerScript) uiControllerScript->RefreshBoomButton();
  ReportLaunch("c4");
  projectile = poolScript ? poolScript->SpawnFromPool("c4", launchPoint, transform().rotation()) : nullptr;
  if (!projectile) return;
  CFourController* charge = projectile->GetComponent<CFourController>();
  if (charge) charge->PrepareCharge();
  projectile->SetActive(true);
  projectileBody = projectile->GetComponent<Rigidbody>();
  if (FixedJoint* joint = projectile->GetComponent<FixedJoint>()) {
    // Left from sticking to a block on an earlier throw. Destroying waits for the end of the
    // frame, and until then the joint would hold the charge at its old block through this
    // frame's physics steps, so it is switched off (which frees the charge at once) first.
    stuckJoint = joint;
    joint->SetEnabled(false);
    Destroy(*joint);
    if (charge) charge->PrepareCharge();
  }
  if (!projectileBody) return;
  projectileBody->SetDrag(kLaunchDrag);
  projectileBody->SetAngularDrag(kLaunchAngularDrag);
  cFourSize = 0.8f + data->C4ExplosionForce * 0.25f;
  cFourSizeGO = 1 + data->C4ExplosionForce * 0.1f;
  projectile->transform().SetLocalScale(Vector3::one() * cFourSizeGO);
  spinAngles = RandomSpin();
  ResetProjectileMotion(*projectileBody);
  projectileBody->AddTorque(spinAngles * (kCFourSpinTorquePerKilogram * projectileBody->mass()), ForceMode::Force);
  forceFactor = ForceFactorOf(data->C4Velocity);
  projectileBody->AddForce(direction * float(forceFactor), ForceMode::Force);
  ++shotsFired;
  StartShotInterval();
}

void ShotController::LaunchRobot(const Vector3& launchPoint) {
  ReportLaunch("robot");
  if (!robot) {
    Log::Error("ShotController: no robot template is wired; the robot shot is skipped");
    return;
  }
  std::erase_if(robotList, [](const Ref<GameObject>& r) { return !r; });
  if (int(robotList.size()) >= kMaxRobots) {
    Destroy(*robotList.front());
    robotList.erase(robotList.begin());
  }
  projectile = &Instantiate(*robot, launchPoint, transform().rotation());
  robotList.push_back(projectile);
  forceFactor = ForceFactorOf(data->RobotForce);
  Transform* launch = projectile->transform().Find("launchCol");
  Transform* limbs = projectile->transform().Find("robot");
  robotLaunchCollider = launch ? &launch->gameObject() : nullptr;
  robotBody = limbs ? &limbs->gameObject() : nullptr;
  const GameData* flowRecord = uiControllerScript && uiControllerScript->weaponRecord() ? uiControllerScript->weaponRecord() : data.get();
  mass = flowRecord->RobotMass / 10;
  if (robotBody) {
    for (Transform* child : robotBody->transform().children()) {
      Rigidbody* limb = child->gameObject().GetComponent<Rigidbody>();
      if (!limb) continue;
      if (limb->mass() == mass) break;
      limb->SetMass(mass);
    }
  }
  Rigidbody* launchBody = robotLaunchCollider ? robotLaunchCollider->GetComponent<Rigidbody>() : nullptr;
  if (launchBody) {
    spinAngles = RandomSpin();
    launchBody->AddForce(direction * float(forceFactor), ForceMode::Force);
    launchBody->AddTorque(spinAngles * kRobotSpinTorque, ForceMode::Force);
    StartTask(DisableLaunchColliderLater(robotLaunchCollider));
  } else {
    Log::Error("ShotController: the robot has no \"launchCol\" child with a Rigidbody; it is not thrown");
  }
  ++shotsFired;
  StartShotInterval();
}

void ShotController::ResetProjectileMotion(Rigidbody& body) {
  body.SetVelocity(restVelocity);
  body.SetAngularVelocity(restVelocity);
  body.SetRotation(restRotation);
}

void ShotController::StartShotInterval() {
  canShoot = false;
  StartTask(ShotCooldown(shotInterval));
}

Task ShotController::ShotCooldown(float seconds) {
  co_await Seconds(seconds);
  canShoot = true;
}

// Counted in physics steps, not frames: the collider then pushes the robot for the same steps
// at any frame rate (a frame at 144 fps may end just before or after the fifth step).
Task ShotController::DisableLaunchColliderLater(Ref<GameObject> target) {
  const long steps = std::max(1L, Time::FixedStepsIn(kRobotLaunchColliderLife));
  for (long i = 0; i < steps; ++i) co_await EndOfPhysicsStep();
  if (target) target->SetActive(false);
}

Vector3 ShotController::RandomSpin() const {
  float x = float(Random::Range(0, 360));
  float y = float(Random::Range(0, 360));
  float z = float(Random::Range(0, 360));
  return {x, y, z};
}

void ShotController::ReportLaunch(const char* weaponType) {
  if (uiControllerScript && uiControllerScript->services())
    telemetry::WeaponLaunched(uiControllerScript->services()->analytics, weaponType);
}

}  // namespace rubble
