#include "content/Effects.h"

#include "content/WeaponTunables.h"

namespace rubble::effects {

namespace t = tunables;

ParticleSystem& AddExhaustSmoke(GameObject& object) {
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.loop = true;
  ps.duration = 1;
  ps.rateOverTime = t::kRocketSmokeRate;
  ps.startLifetime = t::kRocketSmokeLife;
  ps.lifetimeRandomness = 0.3f;
  ps.startSpeed = 2.5f;
  ps.speedRandomness = 0.5f;
  ps.startSize = t::kRocketSmokeSize;
  ps.sizeRandomness = 0.3f;
  ps.endSizeMultiplier = 4;
  ps.startColor = {0.85f, 0.85f, 0.85f, 0.6f};
  ps.shape = ParticleShape::Cone;
  ps.coneAngle = 8;
  ps.drag = 1.5f;
  ps.maxParticles = 200;
  return ps;
}

ParticleSystem& AddExplosion(GameObject& object) {
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.duration = 0.2f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, t::kExplosionBurst}};
  ps.startLifetime = t::kExplosionLife;
  ps.lifetimeRandomness = 0.4f;
  ps.startSpeed = t::kExplosionSpeed;
  ps.speedRandomness = 0.6f;
  ps.startSize = t::kExplosionStartSize;  // at the default blast; each blast scales it by its size
  ps.sizeRandomness = 0.4f;
  ps.endSizeMultiplier = 2.2f;
  ps.startColor = {1.0f, 0.62f, 0.18f, 0.95f};
  ps.endTint = {0.35f, 0.32f, 0.30f, 0.0f};  // fireball cooling to smoke
  ps.drag = 3;
  ps.gravityModifier = -0.05f;
  ps.shapeRadius = 0.3f;
  ps.maxParticles = 200;
  return ps;
}

ParticleSystem& AddFlash(GameObject& object) {
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.duration = 0.05f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, t::kFlashBurst}};
  ps.startLifetime = t::kFlashLife;
  ps.startSpeed = 0.2f;
  ps.startSize = t::kFlashStartSize;  // at the default blast; each blast scales it by its size
  ps.sizeRandomness = 0.3f;
  ps.endSizeMultiplier = 1.5f;
  ps.startColor = {1.0f, 0.95f, 0.75f, 1.0f};
  ps.blend = ParticleBlend::Additive;
  ps.maxParticles = 20;
  return ps;
}

ParticleSystem& AddDebris(GameObject& object, const Color& color) {
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.duration = 0.1f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, t::kDebrisBurst}};
  ps.startLifetime = t::kDebrisLife;
  ps.lifetimeRandomness = 0.4f;
  ps.startSpeed = t::kDebrisSpeed;
  ps.speedRandomness = 0.6f;
  ps.startSize = 0.25f;
  ps.sizeRandomness = 0.6f;
  ps.endTint = {1, 1, 1, 1};
  ps.startColor = color;
  ps.gravityModifier = 1;
  ps.shape = ParticleShape::Hemisphere;
  ps.hardEdges = true;
  ps.maxParticles = 100;
  return ps;
}

ParticleSystem& AddDustCloud(GameObject& object) {
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.duration = 0.6f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, t::kSmokePuffs}};
  ps.startLifetime = t::kSmokeLife;
  ps.lifetimeRandomness = 0.4f;
  ps.startSpeed = 1.5f;
  ps.speedRandomness = 0.7f;
  ps.startSize = t::kSmokeSize;
  ps.sizeRandomness = 0.4f;
  ps.endSizeMultiplier = 2.5f;
  ps.startColor = t::kSmokeColor;
  ps.drag = 0.8f;
  ps.gravityModifier = -0.03f;
  ps.shape = ParticleShape::Hemisphere;
  ps.shapeRadius = 2.0f;
  ps.maxParticles = 100;
  return ps;
}

}  // namespace rubble::effects
