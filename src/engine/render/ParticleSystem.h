#pragma once
// A particle effect: smoke, fire, flashes, debris. Particles are born at the object (within
// `shapeRadius`), fly off at `startSpeed` in the shape's directions, fall with
// `gravityModifier` times 9.81 units/s^2, slow down with `drag`, and die after their
// lifetime; they are drawn as camera-facing squares, all particles of a frame in at most two
// instanced calls (one per blend mode).
//
// Quality: the graphics quality level thins emission and the particle cap to its share
// (QualitySettings::current().particleShare; at least one particle of a burst or cap above 0).
// Timing: the system runs in Update on scaled game time, so slow motion slows it and a time
// scale of 0 freezes it. Emission: `rateOverTime` particles per second plus `bursts`, during
// `duration` seconds from Play (repeating when `loop`). A burst at time 0 comes out in the first
// frame after Play.
// Scale: sizes, speeds and the shape radius are multiplied by the object's largest world scale
// at emission.
// Lifecycle: with `playOnAwake` the system plays whenever its object becomes active; switching
// the object off clears its particles. Child systems are the ParticleSystems on descendant
// objects: Play, Stop, Clear and IsAlive act on them too unless told otherwise.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Component.h"

namespace rubble {

struct ParticleBurst {
  float time = 0;  // seconds after the start of the cycle
  int count = 10;
};

enum class ParticleShape {
  Sphere,      // every direction
  Hemisphere,  // every direction above the object's horizontal plane (+y side)
  Cone,        // within coneAngle of the object's forward axis
};

enum class ParticleBlend { Alpha, Additive };
enum class ParticleSpace { World, Local };

struct Particle {
  Vector3 position;  // world, or local to the system's object in ParticleSpace::Local
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;  // start size, scale included
  Color color;     // start colour
};

class ParticleSystem final : public Component {
 public:
  // Main settings.
  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 1;
  // 0..1: each particle's lifetime, speed and size lose up to this fraction at random.
  float lifetimeRandomness = 0;
  float speedRandomness = 0;
  float sizeRandomness = 0;
  Color startColor = Color::white();
  // Multiplies startColor at the end of a particle's life (faded in between): alpha 0 fades out.
  Color endTint{1, 1, 1, 0};
  float endSizeMultiplier = 1;
  float gravityModifier = 0;
  float drag = 0;  // speed lost per second, as v / (1 + drag * dt)
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::World;
  // Emission.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Shape.
  ParticleShape shape = ParticleShape::Sphere;
  float shapeRadius = 0;
  float coneAngle = 25;  // degrees
  // Look.
  ParticleBlend blend = ParticleBlend::Alpha;
  bool hardEdges = false;  // solid squares (debris) instead of soft round puffs

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem&) = default;
  ~ParticleSystem() override;

  // Starts (or restarts) the cycle from time 0, keeping particles already alive.
  void Play(bool withChildren = true);
  // Stops emitting; with `clear` the live particles vanish too, else they live out their lives.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once (the object must be active).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Playing and within its duration (always, when looping).
  bool isEmitting() const;
  // Still emitting or with live particles (its child systems included unless told otherwise).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return int(particles_->size()); }
  const std::vector<Particle>& particles() const { return *particles_; }
  // Seconds since Play, within the current cycle.
  float time() const { return time_; }

  // Size and colour of a particle at its age (what the renderer draws).
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class RenderRegistry<ParticleSystem>;
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void Advance(float dt);
  void EmitBursts(float from, float to);
  void Spawn();
  float NextUnit();  // 0..1
  Vector3 NextDirection();
  float EmissionScale() const;

  RegistrySlot registrySlot_;
  NotCopied<std::vector<Particle>> particles_;
  bool playing_ = false;
  float time_ = 0;
  float rateCarry_ = 0;
  std::uint64_t rng_ = 0;
};

}  // namespace rubble
