#include "weapons/CFourController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "weapons/WeaponsHost.h"
#include "weapons/ContactObjects.h"
#include "weapons/ShotController.h"

namespace rubble {

void CFourController::Start() {
  TakeParts();
  restVelocity = Vector3::zero();
  restRotation = Quaternion::identity();
}

// Explode and the pool's reset can reach a charge before its Start ran.
void CFourController::TakeParts() {
  if (!chargeBody) chargeBody = GetComponent<Rigidbody>();
  if (flightMass <= 0 && chargeBody) flightMass = chargeBody->mass();
  if (!blastSound && rocketExplossion) blastSound = rocketExplossion->gameObject().GetComponent<AudioSource>();
  if (explosionSizeAtDefault <= 0 && rocketExplossion) explosionSizeAtDefault = rocketExplossion->startSize;
  if (flashSizeAtDefault <= 0 && rocketBoom) flashSizeAtDefault = rocketBoom->startSize;
  if (!shotController) {
    cameraObject = scene().FindWithTag("MainCamera");
    if (cameraObject) shotController = cameraObject->GetComponent<ShotController>();
  }
  if (!uiController)
    if (GameObject* holder = scene().FindWithTag("uiController")) uiController = InterfaceRef<WeaponsHost>::Find(*holder);
  if (!hitSource) hitSource = GetComponent<AudioSource>();
  if (!hitSource && scene().GetSystem<AudioSystem>()) {
    auto& source = gameObject().AddComponent<AudioSource>();
    if (blastSound) {
      source.spatialBlend = blastSound->spatialBlend;
      source.outputAudioMixerGroup = blastSound->outputAudioMixerGroup;
    }
    hitSource = &source;
  }
}

void CFourController::ShowBoomButton(bool shown) {
  if (uiController) uiController->ShowBoomButton(shown);
}

void CFourController::OnTriggerEnter(Collider& other) {
  if (awaitingContact && BodyObjectOf(other)->CompareTag("brick")) {
    turningToCamera = true;
    awaitingContact = false;
  }
}

void CFourController::OnCollisionEnter(const Collision& collision) {
  GameObject* other = OtherBodyObject(collision);
  if (other && other->CompareTag("brick") && !stuck) {
    TakeParts();
    if (hitSource && hitSound) hitSource->PlayOneShot(hitSound);
    auto& joint = gameObject().AddComponent<FixedJoint>();
    joint.SetBreakTorque(float(breakTorque));
    joint.SetBreakForce(float(breakForce));
    joint.SetEnablePreprocessing(false);
    joint.SetConnectedBody(collision.rigidbody);
    joint.SetMassScale(float(massScale));
    joint.SetConnectedMassScale(float(connectedMassScale));
    StopOnBlock();
    stuck = true;
    ShowBoomButton(true);
  }
  turningToCamera = false;
}

// The charge keeps nearly all its flight momentum through the contact that stuck it (the
// throw gives it 600 x distance whatever its mass, against blocks a fraction of its mass): left
// moving, the fresh joint would either tear at once or haul the block out of its wall. Putty
// stops where it lands, so the charge gives up its own motion and the joint only has to carry
// its weight and whatever shove the contact gave the block.
void CFourController::StopOnBlock() {
  if (!chargeBody) return;
  chargeBody->SetVelocity(Vector3::zero());
  chargeBody->SetAngularVelocity(Vector3::zero());
}

void CFourController::FixedUpdate() {
  if (!stuck && !exploding && blastFrames == 0) LandOnBlockAhead();
}

void CFourController::LandOnBlockAhead() {
  TakeParts();
  if (!chargeBody) return;
  const Vector3 velocity = chargeBody->velocity();
  const float speed = velocity.magnitude();
  if (speed <= kLandingSpeed) return;
  const Vector3 heading = velocity / speed;
  // The charge's reach from its centre along any heading: half the diagonal of its body.
  const BoxCollider* box = GetComponent<BoxCollider>();
  const float radius = box ? 0.5f * Vector3::Scale(box->size(), transform().lossyScale()).magnitude() : 0.0f;
  const float dt = Time::fixedDeltaTime();
  const LayerMask blocks = shotController ? shotController->brickLayer : LayerMask::Everything();
  RaycastHit hit;
  if (!Physics::Raycast(transform().position(), heading, hit, radius + speed * dt + kLandingClearance, blocks,
                        QueryTriggerInteraction::Ignore))
    return;
  GameObject* block = BodyObjectOf(*hit.collider);
  if (!block || !block->CompareTag("brick")) return;
  if (!landing) {
    landing = true;
    chargeBody->SetMass(kLandedMass);
    chargeBody->SetAngularVelocity(Vector3::zero());
  }
  const float gap = std::max(0.0f, hit.distance - radius - kLandingClearance);
  chargeBody->SetVelocity(heading * std::max(kLandingSpeed, std::min(speed, gap / dt)));
}

void CFourController::Update() {
  if (turningToCamera && cameraObject) {
    cameraFacing = Quaternion::LookRotation(cameraObject->transform().position());
    float weight = std::min(Time::deltaTime() * kTurnRate, 1.0f);
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), cameraFacing, weight));
  }
  if (exploding) ++blastFrames;
  if (blastFrames == -1 && !(rocketExplossion && rocketExplossion->IsAlive(true))) FinishBlast();
}

void CFourController::PrepareCharge() {
  if (cFourBody) cFourBody->SetActive(true);
  if (rocketExplossion) rocketExplossion->gameObject().SetActive(false);
  blastFrames = 0;
  awaitingContact = true;
  stuck = false;
  RestoreFlightMass();
  // A charge taken back by the pool in mid-blast must not fly with its blast still live.
  exploding = false;
  if (sphereCollider) sphereCollider->SetEnabled(false);
}

void CFourController::Explode() {
  if (!gameObject().activeInHierarchy()) return;
  TakeParts();
  const float forceSetting =
      shotController && shotController->data ? shotController->data->C4ExplosionForce : GameData().C4ExplosionForce;
  const float cFourSize = shotController ? shotController->cFourSize : 0.8f + forceSetting * 0.25f;
  blastRadius = cFourSize * 1.5f + (cFourSize < 4 ? 1.0f : 0.0f);
  if (sphereCollider) {
    sphereCollider->SetRadius(blastRadius);
    sphereCollider->SetEnabled(true);
  }
  if (cFourBody) cFourBody->SetActive(false);
  if (blastSound) {
    blastSound->minDistance = forceSetting * 15;
    blastSound->maxDistance = forceSetting * 100;
  }
  if (rocketExplossion) rocketExplossion->gameObject().SetActive(true);
  exploding = true;
  StartTask(EndBlastAfter(kBlastSeconds));
  if (rocketExplossion) rocketExplossion->startSize = explosionSizeAtDefault * cFourSize / kDefaultCFourSize;
  if (rocketBoom) rocketBoom->startSize = flashSizeAtDefault * cFourSize / kDefaultCFourSize;
}

Task CFourController::EndBlastAfter(float seconds) {
  co_await Seconds(seconds);
  EndBlast();
}

void CFourController::EndBlast() {
  ShowBoomButton(false);
  if (sphereCollider) sphereCollider->SetEnabled(false);
  blastFrames = -1;
  exploding = false;
}

void CFourController::FinishBlast() {
  ResetChargeMotion();
  if (cFourBody) cFourBody->SetActive(true);
  if (rocketExplossion) rocketExplossion->gameObject().SetActive(false);
  blastFrames = 0;
}

void CFourController::ResetChargeMotion() {
  TakeParts();
  gameObject().SetActive(false);
  if (chargeBody) {
    chargeBody->SetVelocity(restVelocity);
    chargeBody->SetAngularVelocity(restVelocity);
  }
  transform().SetRotation(restRotation);
}

void CFourController::RestoreFlightMass() {
  TakeParts();
  if (landing && chargeBody && flightMass > 0) chargeBody->SetMass(flightMass);
  landing = false;
}

void CFourController::ResetCharge() {
  if (cFourBody) cFourBody->SetActive(true);
  awaitingContact = true;
  stuck = false;
  RestoreFlightMass();
  gameObject().SetActive(false);
  if (rocketExplossion) rocketExplossion->gameObject().SetActive(false);
  if (sphereCollider) sphereCollider->SetEnabled(false);
  blastFrames = 0;
  exploding = false;
}

}  // namespace rubble
