#include "weapons/RocketController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Scene.h"
#include "weapons/ContactObjects.h"
#include "weapons/ShotController.h"

namespace rubble {

namespace {

// A glass block, or a fragment of one: the fragments of a pane the rocket just broke are named
// after their part group ("glass_block_x_4_1(Clone)"), not themselves.
bool IsGlass(const GameObject* object) {
  if (!object) return false;
  if (object->name.find("glass_block") != std::string::npos) return true;
  const Transform* group = object->CompareTag("brickPart") ? object->transform().parent() : nullptr;
  return group && group->gameObject().name.find("glass_block") != std::string::npos;
}

}  // namespace

void RocketController::Start() {
  TakeParts();
  qualityLevel = QualitySettings::GetQualityLevel();
  blastSteps = 0;
  restVelocity = Vector3::zero();
  restRotation = Quaternion::identity();
}

// The pool's reset can reach a rocket before its Start ran, so every entry point takes the
// parts it needs.
void RocketController::TakeParts() {
  if (!rocketRigidBody) rocketRigidBody = GetComponent<Rigidbody>();
  if (!blastSphere) blastSphere = GetComponent<SphereCollider>();
  if (!blastSound && rocketExplossion) blastSound = rocketExplossion->gameObject().GetComponent<AudioSource>();
  if (explosionSizeAtDefault <= 0 && rocketExplossion) explosionSizeAtDefault = rocketExplossion->startSize;
  if (flashSizeAtDefault <= 0 && rocketBoom) flashSizeAtDefault = rocketBoom->startSize;
  if (!shotController) {
    cameraObject = scene().FindWithTag("MainCamera");
    if (cameraObject) shotController = cameraObject->GetComponent<ShotController>();
  }
}

void RocketController::OnEnable() {
  // A new flight: the freeze of the last blast or reset must not hold the rocket back.
  if (blastSteps != 0 || exploding) return;
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetConstraints(RigidbodyConstraints::None);
}

void RocketController::FixedUpdate() {
  if (exploding) ++blastSteps;
  if (blastSteps == -1 && !(rocketExplossion && rocketExplossion->IsAlive(true))) {
    FinishBlast();
    return;
  }
  if (blastSteps == 0) {
    TakeParts();
    float speed = shotController ? shotController->rocketSpeed : 0.0f;
    speedBonus += shotController ? shotController->acceleration : 0.0f;
    if (rocketRigidBody) {
      rocketRigidBody->SetVelocity(transform().forward() * (speed + speedBonus));
      rocketRigidBody->SetAngularVelocity(Vector3::zero());
    } else {
      transform().Translate(Vector3::forward() * (Time::fixedDeltaTime() * (speed + speedBonus)));
    }
  } else if (blastSteps >= kBlastSteps + 1) {
    if (blastSphere) blastSphere->SetEnabled(false);
    blastSteps = -1;
    exploding = false;
    speedBonus = 0;
    FreezeAll();
  }
}

void RocketController::OnCollisionEnter(const Collision& collision) {
  if (blastSteps != 0 || exploding) return;
  if (IsGlass(OtherBodyObject(collision))) return;
  Detonate();
}

void RocketController::Detonate() {
  TakeParts();
  const float sizeSetting = shotController && shotController->data ? shotController->data->RocketSize : GameData().RocketSize;
  const float rocketSize = shotController ? shotController->rocketSize : 0.8f + sizeSetting * 0.25f;
  if (blastSound) {
    blastSound->minDistance = sizeSetting * 15;
    blastSound->maxDistance = sizeSetting * 100;
  }
  if (rocketExplossion) rocketExplossion->gameObject().SetActive(true);
  blastScale = 0.5f + rocketSize * 0.065f;
  if (qualityLevel > 3 && rocketPartsExplossion) {
    rocketPartsExplossion->gameObject().SetActive(true);
    rocketPartsExplossion->transform().SetLocalScale(Vector3::one() * blastScale);
  }
  if (rocketExplossion) rocketExplossion->startSize = explosionSizeAtDefault * rocketSize / kDefaultRocketSize;
  if (rocketBoom) rocketBoom->startSize = flashSizeAtDefault * rocketSize / kDefaultRocketSize;
  if (rocketSmoke) rocketSmoke->Stop();
  if (blastSphere) {
    blastSphere->SetRadius(rocketSize * 1.5f);
    blastSphere->SetEnabled(true);
  }
  exploding = true;
  if (rocketBody) rocketBody->SetActive(false);
  // The rocket was flown by its velocity; left with it, the blast sphere would travel on
  // through the building during its 20 steps. The blast stays where the rocket burst.
  if (rocketRigidBody) {
    rocketRigidBody->SetVelocity(Vector3::zero());
    rocketRigidBody->SetAngularVelocity(Vector3::zero());
    FreezeAll();
  }
}

void RocketController::FreezeAll() {
  if (rocketRigidBody) rocketRigidBody->SetConstraints(RigidbodyConstraints::FreezeAll);
}

void RocketController::FinishBlast() {
  ResetRocketMotion();
  if (rocketBody) rocketBody->SetActive(true);
  if (rocketExplossion) rocketExplossion->gameObject().SetActive(false);
  if (qualityLevel > 3 && rocketPartsExplossion) rocketPartsExplossion->gameObject().SetActive(false);
  blastSteps = 0;
}

void RocketController::ResetRocketMotion() {
  TakeParts();
  gameObject().SetActive(false);
  if (rocketRigidBody) {
    rocketRigidBody->SetVelocity(restVelocity);
    rocketRigidBody->SetAngularVelocity(restVelocity);
  }
  transform().SetRotation(restRotation);
}

void RocketController::ResetRocket() {
  TakeParts();
  gameObject().SetActive(false);
  FreezeAll();
  if (qualityLevel > 3 && rocketPartsExplossion) rocketPartsExplossion->gameObject().SetActive(false);
  if (rocketExplossion) rocketExplossion->gameObject().SetActive(false);
  if (blastSphere) blastSphere->SetEnabled(false);
  exploding = false;
  if (rocketBody) rocketBody->SetActive(true);
  blastSteps = 0;
}

}  // namespace rubble
