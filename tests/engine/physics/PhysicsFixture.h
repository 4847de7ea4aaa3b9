#pragma once
// A scene with a physics world stepped at the fixed rate, and builders for the usual bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace rubble::testing {

// Writes every physics moment it receives as "<label>:<Moment>:<other object>".
class PhysicsRecorder : public Component {
 public:
  PhysicsRecorder(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c), lastEnter = c; }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c); }
  void OnTriggerStay(Collider& c) override { Note("TriggerStay", c); }
  void OnTriggerExit(Collider& c) override { Note("TriggerExit", c); }
  void OnJointBreak(float force) override {
    log_->push_back(label_ + ":JointBreak");
    breakForce = force;
  }
  Collision lastEnter;
  float breakForce = 0;

 private:
  void Note(const char* what, const Collision& c) { log_->push_back(label_ + ":" + what + ":" + c.gameObject->name); }
  void Note(const char* what, Collider& c) { log_->push_back(label_ + ":" + what + ":" + c.gameObject().name); }
  std::vector<std::string>* log_;
  std::string label_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  explicit PhysicsTest(double frameSeconds = 0.02, const PhysicsSettings& settings = {})
      : world(frameSeconds), physics(world.scene.AddSystem<PhysicsWorld>(settings)) {}

  // A box; mass 0 makes it static.
  GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, float mass) {
    GameObject& go = world.Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>(size);
    if (mass > 0) go.AddComponent<Rigidbody>().SetMass(mass);
    return go;
  }
  GameObject& Ball(const std::string& name, const Vector3& position, float radius, float mass) {
    GameObject& go = world.Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<SphereCollider>(radius);
    if (mass > 0) go.AddComponent<Rigidbody>().SetMass(mass);
    return go;
  }
  GameObject& Ground() { return Box("ground", {0, -0.5f, 0}, {200, 1, 200}, 0); }
  // Runs whole fixed steps (one frame per step).
  void Steps(int n) { world.Step(n); }

  TestWorld world;
  PhysicsWorld& physics;
};

}  // namespace rubble::testing
