#include "camera/MenuActions.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace rubble {

namespace {
// Random ranges of a throw; the upper bounds are excluded.
constexpr int kSizeMin = 1, kSizeMax = 11;
constexpr int kMassMin = 500, kMassMax = 99999;
constexpr int kForceMin = 50, kForceMax = 999;
}  // namespace

void MenuActions::ShowCamera(const Ref<Camera>& camera, bool shown) {
  if (camera) camera->gameObject().SetActive(shown);
}

void MenuActions::OnEnable() {
  if (MenuBuilding)
    PlaceBuilding();
  else
    Log::Warning("showcase: no menu building is set; the menu camera shows an empty scene");
  ShowCamera(MenuCamera, true);
  ShowCamera(MainCamera, false);
  Time::SetTimeScale(1);
  shotCount = 0;
  readyForShot = true;
}

void MenuActions::PlaceBuilding() {
  GameObject& building = Instantiate(*MenuBuilding);
  menuBuildingInstance = &building;
  if (auto* physics = scene().GetSystem<PhysicsWorld>())
    physics->StartAtRest(building.GetComponentsInChildren<Rigidbody>());
}

void MenuActions::Update() {
  if (shotCount >= maxShotCount) {
    StopShowcase();
    gameObject().SetActive(true);
    // The new cycle schedules its first throw in the next frame.
    return;
  }
  if (readyForShot) {
    readyForShot = false;
    shotDelay = Random::Range(shotIntervalMin, shotIntervalMax);
    // Equal bounds: Range gives its lower bound, the delay asked for.
    if (shotIntervalMax <= shotIntervalMin) shotDelay = shotIntervalMin;
    StartTask(ThrowAfterDelay());
  }
}

Task MenuActions::ThrowAfterDelay() {
  co_await RealSeconds(shotDelay);
  Throw();
  readyForShot = true;
  ++shotCount;
}

void MenuActions::Throw() {
  if (shotCoordList.empty() || hitCoordList.empty()) {
    Log::Warning("showcase: no launch or target points are set; no ball is thrown");
    return;
  }
  const Ref<GameObject>& from = shotCoordList[size_t(Random::Range(0, int(shotCoordList.size())))];
  const Ref<GameObject>& to = hitCoordList[size_t(Random::Range(0, int(hitCoordList.size())))];
  if (!from || !to) return;
  launchPoint = from->transform().position();
  targetPoint = to->transform().position();
  launchDirection = targetPoint - launchPoint;
  ballSize = float(Random::Range(kSizeMin, kSizeMax));
  ballMass = float(Random::Range(kMassMin, kMassMax));
  forceBase = Random::Range(kForceMin, kForceMax);
  ++throwsSinceStart_;

  GameObject* ball = poolGOScript.SpawnBall ? poolGOScript.SpawnBall(launchPoint, transform().rotation()) : nullptr;
  if (!ball) return;
  ball->SetActive(true);
  menuBall = ball;
  menuBallBody = ball->GetComponent<Rigidbody>();
  if (!menuBallBody) return;
  // A ball taken back from an earlier throw may still be rolling: it leaves from rest.
  menuBallBody->SetVelocity(Vector3::zero());
  menuBallBody->SetAngularVelocity(Vector3::zero());
  menuBallBody->SetDrag(kBallDrag);
  menuBallBody->SetAngularDrag(kBallAngularDrag);
  ball->transform().SetLocalScale(Vector3::one() * ballSize);
  menuBallBody->SetMass(ballMass);
  launchForceFactor = float(forceBase) * float(kForceScale);
  Vector3 push = launchDirection * launchForceFactor;
  const float speed = push.magnitude() * Time::fixedDeltaTime() / menuBallBody->mass();
  if (speed > maxThrowSpeed) push = push * (maxThrowSpeed / speed);
  menuBallBody->AddForce(push, ForceMode::Force);
}

void MenuActions::StopShowcase() {
  ShowCamera(MenuCamera, false);
  ShowCamera(MainCamera, true);
  // Switched off at once: play's building stands where the menu's did, and a frame that
  // starts play may run a physics step before the destroy at its end, where the two met (and
  // shoved each other) only at frame rates that step in that frame.
  if (menuBuildingInstance) {
    menuBuildingInstance->SetActive(false);
    Destroy(*menuBuildingInstance);
  }
  menuBuildingInstance = nullptr;
  gameObject().SetActive(false);
  Time::SetTimeScale(1);
  if (poolGOScript.ResetAll) poolGOScript.ResetAll();
}

}  // namespace rubble
