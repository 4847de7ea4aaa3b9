#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"

namespace rubble {
namespace {

constexpr float kGravity = 9.81f;
// Each system has its own generator so that effects never change the game's random rolls.
std::uint64_t nextSeed = 0x9E3779B97F4A7C15ull;

// The quality level's share of a count: at least one of a count above zero, so a lowered
// level thins an effect out without removing it.
int Budgeted(int count) {
  if (count <= 0) return 0;
  return std::max(1, int(std::lround(float(count) * QualitySettings::current().particleShare)));
}

}  // namespace

ParticleSystem::~ParticleSystem() { RenderRegistry<ParticleSystem>::Remove(this); }

void ParticleSystem::Awake() {
  nextSeed = nextSeed * 6364136223846793005ull + 1442695040888963407ull;
  rng_ = nextSeed;
}

void ParticleSystem::OnEnable() {
  RenderRegistry<ParticleSystem>::Add(this);
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  RenderRegistry<ParticleSystem>::Remove(this);
  particles_->clear();
  playing_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->playing_ = true;
    ps->time_ = 0;
    ps->rateCarry_ = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->playing_ = false;
    if (clear) ps->particles_->clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_->clear();
}

bool ParticleSystem::isEmitting() const { return playing_ && (loop || time_ < duration); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->isEmitting() || !ps->particles_->empty()) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  if (!isActiveAndEnabled()) return;
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Update() { Advance(Time::deltaTime()); }

void ParticleSystem::Advance(float dt) {
  if (dt <= 0) return;
  // Age and move the living first, so newborns start at their birth point.
  auto& list = *particles_;
  Vector3 g = Vector3{0, -kGravity * gravityModifier, 0};
  float damp = drag > 0 ? 1.0f / (1.0f + drag * dt) : 1.0f;
  for (size_t i = 0; i < list.size();) {
    Particle& p = list[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = list.back();
      list.pop_back();
      continue;
    }
    p.velocity = (p.velocity + g * dt) * damp;
    p.position += p.velocity * dt;
    ++i;
  }

  if (!isEmitting()) {
    if (playing_ && !loop && list.empty()) playing_ = false;
    return;
  }
  float length = std::max(duration, 1e-3f);
  float from = time_;
  float to = time_ + dt;
  if (!loop) to = std::min(to, length);
  float emitSpan = to - from;
  // Bursts and rate in each cycle the frame spans.
  while (true) {
    float cycleEnd = std::min(to, length);
    EmitBursts(from, cycleEnd);
    if (to < length || !loop) break;
    to -= length;
    from = 0;
  }
  time_ = loop ? std::fmod(time_ + dt, length) : std::min(time_ + dt, length);
  rateCarry_ += std::max(rateOverTime, 0.0f) * QualitySettings::current().particleShare * emitSpan;
  int n = int(rateCarry_);
  rateCarry_ -= float(n);
  for (int i = 0; i < n; ++i) Spawn();
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to)
      for (int i = 0, n = Budgeted(b.count); i < n; ++i) Spawn();
}

float ParticleSystem::NextUnit() {
  // PCG-style step with an output mix; 24 bits of fraction.
  rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
  std::uint64_t x = rng_;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return float(x >> 40) / float(1u << 24);
}

Vector3 ParticleSystem::NextDirection() {
  // Uniform on the sphere (z = cos of the polar angle uniform in -1..1).
  float z = NextUnit() * 2 - 1;
  float a = NextUnit() * 6.28318530718f;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  Vector3 local{r * std::cos(a), r * std::sin(a), z};
  if (shape == ParticleShape::Hemisphere) {
    local = {local.x, std::fabs(local.z), local.y};
  } else if (shape == ParticleShape::Cone) {
    float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * 3.14159265f / 180.0f);
    float cz = 1 - NextUnit() * (1 - cosMax);
    float cr = std::sqrt(std::max(0.0f, 1 - cz * cz));
    local = {cr * std::cos(a), cr * std::sin(a), cz};
  }
  return local;
}

float ParticleSystem::EmissionScale() const {
  Vector3 s = transform().lossyScale();
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void ParticleSystem::Spawn() {
  auto& list = *particles_;
  if (int(list.size()) >= Budgeted(std::max(0, maxParticles))) return;
  float scale = EmissionScale();
  Vector3 dir = NextDirection();
  Particle p;
  p.lifetime = std::max(1e-3f, startLifetime * (1 - lifetimeRandomness * NextUnit()));
  p.size = std::max(0.0f, startSize * (1 - sizeRandomness * NextUnit()) * scale);
  float speed = startSpeed * (1 - speedRandomness * NextUnit()) * scale;
  float radius = shapeRadius * scale * std::cbrt(NextUnit());
  p.color = startColor;
  if (simulationSpace == ParticleSpace::World) {
    Vector3 worldDir = transform().TransformDirection(dir);
    p.position = transform().position() + worldDir * radius;
    p.velocity = worldDir * speed;
  } else {
    // Local particles live in the object's frame without its scale (scale is applied at birth).
    p.position = dir * radius;
    p.velocity = dir * speed;
  }
  list.push_back(p);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1 + (endSizeMultiplier - 1) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  Color tint = Color::Lerp(Color::white(), endTint, t);
  return {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
}

}  // namespace rubble
