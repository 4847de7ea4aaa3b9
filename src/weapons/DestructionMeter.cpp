#include "weapons/DestructionMeter.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "weapons/ShotController.h"

namespace rubble {

namespace {

std::uint64_t JointsBrokenSoFar(Scene& scene) {
  const PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>();
  return physics ? physics->stats().jointsBroken : 0;
}

}  // namespace

void DestructionMeter::Begin(BlockSource source) {
  Clear();
  source_ = std::move(source);
  jointsAtStart_ = JointsBrokenSoFar(scene());
  shotsAtStart_ = shotControllerScript ? shotControllerScript->shotsFired : 0;
  TakeBlocks();
}

void DestructionMeter::Clear() {
  source_ = nullptr;
  blocks_.clear();
  totalMass_ = 0;
}

void DestructionMeter::Update() {
  if (blocks_.empty() && source_) TakeBlocks();
  for (Block& block : blocks_) block.destroyed = Destroyed(block);
}

bool DestructionMeter::Destroyed(const Block& block) {
  if (block.destroyed || !block.object || !block.object->activeInHierarchy()) return true;
  return (block.object->transform().position() - block.start).magnitude() > block.size;
}

void DestructionMeter::TakeBlocks() {
  std::vector<GameObject*> found = source_();
  if (found.empty()) return;
  source_ = nullptr;
  for (GameObject* object : found) {
    if (!object || !object->activeInHierarchy()) continue;
    blocks_.push_back(Measure(*object));
    totalMass_ += blocks_.back().mass;
  }
}

DestructionMeter::Block DestructionMeter::Measure(GameObject& object) {
  Block block;
  block.object = &object;
  block.start = object.transform().position();
  if (const Rigidbody* body = object.GetComponent<Rigidbody>(); body && body->mass() > 0) block.mass = body->mass();
  // The block's size: the largest extent of its largest box (blocks are made of boxes).
  float size = 0;
  for (BoxCollider* box : object.GetComponents<BoxCollider>())
    size = std::max({size, box->size().x, box->size().y, box->size().z});
  if (size > 0) block.size = size;
  return block;
}

float DestructionMeter::destroyedShare() const {
  if (totalMass_ <= 0) return 0;
  float destroyed = 0;
  for (const Block& block : blocks_)
    if (Destroyed(block)) destroyed += block.mass;
  return std::clamp(destroyed / totalMass_, 0.0f, 1.0f);
}

std::uint64_t DestructionMeter::jointsTorn() const {
  if (!measuring()) return 0;
  const std::uint64_t now = JointsBrokenSoFar(scene());
  return now > jointsAtStart_ ? now - jointsAtStart_ : 0;
}

int DestructionMeter::shotsFired() const {
  if (!measuring() || !shotControllerScript) return 0;
  return std::max(0, shotControllerScript->shotsFired - shotsAtStart_);
}

}  // namespace rubble
