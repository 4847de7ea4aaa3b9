#pragma once
// On the C4 charge (tag "c4"). Thrown like a small ball: when a block first enters its trigger
// shell it starts turning its face toward the camera (until its first collision of any kind);
// the first block it strikes holds it with a breakable fixed joint, and the detonation button
// shows. The game-flow controller's chain calls Explode: the blast sphere is switched on for
// 1.1 s of game time (blocks touching it break at any speed, BrickCheck) and the button hides
// when it ends; once the explosion effect has no live particles the charge returns, switched
// off and reassembled, to the pool.
//
// blastFrames: 0 before a blast, counts frames while exploding, -1 from the end of the blast
// sphere until the return to the pool.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponsHost.h"

namespace rubble {

class AudioSource;
class Rigidbody;
class ShotController;

class CFourController : public Component {
 public:
  static constexpr float kBlastSeconds = 1.1f;  // game seconds the blast sphere is live
  static constexpr float kTurnRate = 10.0f;     // share of the turn toward the camera per second
  static constexpr float kDefaultCFourSize = 1.8f;  // 0.8 + 0.25 x the default C4ExplosionForce 4
  // Arrival. The throw gives the charge a fixed momentum (600 x distance), so it flies heavy
  // (the template's mass sets its speed). Struck at that weight and speed a wall block of a few
  // kilograms took a blow of tonnes and tore from its wall before any blast. So, like putty, the
  // charge lands softly: once a block lies within the next step's travel it slows to
  // kLandingSpeed (just short of the face first) and weighs kLandedMass until it is thrown
  // again; its weight on the block is then a few newtons, not four kilonewtons.
  static constexpr float kLandingSpeed = 3.0f;  // units per second at the touch
  static constexpr float kLandedMass = 4.0f;    // kilograms while landing and stuck
  static constexpr float kLandingClearance = 0.02f;  // gap left to the face after the fast part

  std::int32_t breakForce = 0;            // sticking joint: break force
  std::int32_t breakTorque = 0;           // sticking joint: break torque
  std::int32_t massScale = 1;             // sticking joint: mass scale
  std::int32_t connectedMassScale = 1;    // sticking joint: connected mass scale
  Ref<ParticleSystem> rocketExplossion;   // explosion; the blast sound source sits on its object
  Ref<ParticleSystem> rocketBoom;         // flash of the blast
  Ref<SphereCollider> sphereCollider;     // blast sphere: disabled except during a blast, not a trigger
  Ref<GameObject> cFourBody;              // the visible body, hidden during the blast
  AudioClipPtr hitSound;                  // played when the charge sticks

  Ref<GameObject> cameraObject;
  Ref<ShotController> shotController;
  InterfaceRef<WeaponsHost> uiController;  // owner of the detonation button
  Ref<Rigidbody> chargeBody;
  Ref<AudioSource> blastSound;
  // Plays the hit sound. The blast sound's object is switched off until the blast, so a source
  // of the charge's own (made like the blast sound when the template has none) is used.
  Ref<AudioSource> hitSource;
  Vector3 restVelocity;
  Quaternion restRotation;
  bool awaitingContact = true;
  bool turningToCamera = false;
  Quaternion cameraFacing;
  bool stuck = false;
  bool exploding = false;
  std::int32_t blastFrames = 0;
  float blastRadius = 0;
  // The effects' start sizes grow with cFourSize (x 25 for the explosion, x 8 for the flash), in
  // units where the effects as authored are the default charge's (cFourSize 1.8).
  float explosionSizeAtDefault = 0;
  float flashSizeAtDefault = 0;
  float flightMass = 0;  // the body's mass as authored, taken once; restored for every throw
  bool landing = false;  // slowed for a block ahead: light until the next throw

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  // Run by the shot controller on a reused charge before and after switching it on.
  void PrepareCharge();
  // The blast; nothing when the charge is switched off.
  void Explode();
  void EndBlast();
  void FinishBlast();
  void ResetChargeMotion();
  // Called by the pool's reset on every active charge.
  void ResetCharge();

 private:
  void TakeParts();
  // On sticking: the charge drops its flight motion.
  void StopOnBlock();
  // Before each step of the flight: slows the charge when a block lies within the step's reach.
  void LandOnBlockAhead();
  void RestoreFlightMass();
  Task EndBlastAfter(float seconds);
  void ShowBoomButton(bool shown);
};

}  // namespace rubble
