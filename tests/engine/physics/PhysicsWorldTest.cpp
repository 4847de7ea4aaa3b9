#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace rubble::testing {
namespace {

using Log = std::vector<std::string>;

int Count(const Log& log, const std::string& entry) { return int(std::count(log.begin(), log.end(), entry)); }

class PhysicsWorldTest : public PhysicsTest {
 protected:
  Log log;
};

TEST_F(PhysicsWorldTest, TriggerReportsEnterStayExitInOrderToBothSidesOfAFallingBall) {
  GameObject& zone = Box("zone", {0, 5, 0}, {4, 2, 4}, 0);
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  zone.AddComponent<PhysicsRecorder>(&log, "zone");
  GameObject& ball = Ball("ball", {0, 9, 0}, 0.5f, 1);
  ball.AddComponent<PhysicsRecorder>(&log, "ball");
  world.Simulate(2);

  Log zoneLog;
  std::copy_if(log.begin(), log.end(), std::back_inserter(zoneLog), [](auto& s) { return s.starts_with("zone:"); });
  ASSERT_GE(zoneLog.size(), 3u);
  EXPECT_EQ(zoneLog.front(), "zone:TriggerEnter:ball");
  EXPECT_EQ(zoneLog.back(), "zone:TriggerExit:ball");
  EXPECT_EQ(Count(zoneLog, "zone:TriggerEnter:ball"), 1);
  EXPECT_EQ(Count(zoneLog, "zone:TriggerExit:ball"), 1);
  // Overlapping from first touch (y = 6.5) to last (y = 3.5): about 3 units of fall at ~7-9 u/s.
  int stays = Count(zoneLog, "zone:TriggerStay:ball");
  EXPECT_GT(stays, 10);
  EXPECT_LT(stays, 30);
  EXPECT_EQ(Count(log, "ball:TriggerEnter:zone"), 1) << "the ball hears it too";
  EXPECT_EQ(Count(log, "ball:TriggerExit:zone"), 1);
  EXPECT_EQ(Count(log, "ball:CollisionEnter:zone"), 0) << "a trigger never collides";
}

TEST_F(PhysicsWorldTest, ImpactReportsTheClosingSpeedBeforeTheSolverStoppedIt) {
  GameObject& ground = Ground();
  ground.AddComponent<PhysicsRecorder>(&log, "ground");
  GameObject& ball = Ball("ball", {0, 20.5f, 0}, 0.5f, 1);
  // Swept, it lands on the surface: unswept it would sink in a step's fall (0.4) and hop out.
  ball.GetComponent<Rigidbody>()->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  auto& recorder = ball.AddComponent<PhysicsRecorder>(&log, "ball");
  world.Simulate(4);
  ASSERT_EQ(Count(log, "ball:CollisionEnter:ground"), 1);
  float expected = std::sqrt(2 * 9.81f * 20);  // ~19.8 after a 20-unit fall
  EXPECT_NEAR(recorder.lastEnter.relativeVelocity.magnitude(), expected, 0.5f);
  EXPECT_LT(recorder.lastEnter.relativeVelocity.y, 0) << "this side minus the other: the ball moved down";
  EXPECT_EQ(recorder.lastEnter.rigidbody, nullptr) << "the ground is static";
  ASSERT_FALSE(recorder.lastEnter.contacts.empty());
  EXPECT_NEAR(recorder.lastEnter.contacts[0].normal.y, 1, 1e-3f) << "from the ground towards the ball";
  EXPECT_GT(Count(log, "ground:CollisionStay:ball"), 0);
  // Sleeping pairs stay touching without moments.
  ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  log.clear();
  world.Simulate(1);
  EXPECT_TRUE(log.empty());
  // Lifted off: the pair ends.
  ball.transform().SetPosition({0, 5, 0});
  world.Step(2);
  EXPECT_EQ(Count(log, "ball:CollisionExit:ground"), 1);
  EXPECT_EQ(Count(log, "ground:CollisionExit:ball"), 1);
}

TEST_F(PhysicsWorldTest, AContactLastsThroughAHairsBreadthOfDistance) {
  Ground();
  GameObject& box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  box.AddComponent<PhysicsRecorder>(&log, "box");
  box.GetComponent<Rigidbody>()->SetUseGravity(false);
  world.Step(3);
  ASSERT_EQ(Count(log, "box:CollisionEnter:ground"), 1);
  box.transform().SetPosition({0, 0.515f, 0});  // beyond the contact offset, within Bullet's points
  world.Step(3);
  EXPECT_EQ(Count(log, "box:CollisionExit:ground"), 0);
  EXPECT_EQ(Count(log, "box:CollisionEnter:ground"), 1);
  box.transform().SetPosition({0, 1.5f, 0});
  world.Step(2);
  EXPECT_EQ(Count(log, "box:CollisionExit:ground"), 1);
  box.transform().SetPosition({0, 0.515f, 0});  // near again, but it has not touched: no new contact
  world.Step(2);
  EXPECT_EQ(Count(log, "box:CollisionEnter:ground"), 1);
}

TEST_F(PhysicsWorldTest, EachColliderOfACompoundIsItsOwnPairAndTheBodyHearsThemAll) {
  Ground();
  GameObject& body = world.Create("body");
  body.transform().SetPosition({0, 2, 0});
  body.AddComponent<Rigidbody>();
  body.AddComponent<PhysicsRecorder>(&log, "body");
  GameObject& left = world.scene.CreateObject("left", &body.transform());
  left.transform().SetLocalPosition({-1, 0, 0});
  left.AddComponent<BoxCollider>();
  left.AddComponent<PhysicsRecorder>(&log, "left");
  GameObject& right = world.scene.CreateObject("right", &body.transform());
  right.transform().SetLocalPosition({1, 0, 0});
  auto& sphere = right.AddComponent<SphereCollider>(0.5f);
  world.Simulate(2);
  EXPECT_EQ(Count(log, "left:CollisionEnter:ground"), 1);
  EXPECT_EQ(Count(log, "body:CollisionEnter:ground"), 2) << "one per collider pair";
  EXPECT_EQ(Count(log, "right:CollisionEnter:ground"), 0) << "right has no recorder";
  (void)sphere;
}

TEST_F(PhysicsWorldTest, OtherSideOfACollisionNamesTheColliderThatTouched) {
  Ground();
  GameObject& charge = world.Create("charge");
  charge.transform().SetPosition({0, 3, 0});
  charge.AddComponent<Rigidbody>();
  charge.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
  auto& blast = charge.AddComponent<SphereCollider>(0.1f);
  GameObject& block = Box("block", {0, 0.5f, 0}, {1, 1, 1}, 5);
  auto& recorder = block.AddComponent<PhysicsRecorder>(&log, "block");
  world.Simulate(2);  // the charge rests on the block
  ASSERT_EQ(Count(log, "block:CollisionEnter:charge"), 1);
  EXPECT_EQ(recorder.lastEnter.collider, charge.GetComponent<BoxCollider>());
  log.clear();
  blast.SetRadius(1.2f);  // the blast sphere reaches the block: a new pair
  world.Step(2);
  ASSERT_EQ(Count(log, "block:CollisionEnter:charge"), 1);
  EXPECT_EQ(recorder.lastEnter.collider, &blast);
}

TEST_F(PhysicsWorldTest, IgnoredLayerPairsNeitherTouchNorReport) {
  GameObject& ground = Ground();
  ground.SetLayer(9);
  ground.AddComponent<PhysicsRecorder>(&log, "ground");
  physics.IgnoreLayerCollision(8, 9);
  GameObject& ghost = Ball("ghost", {0, 2, 0}, 0.5f, 1);
  ghost.SetLayer(8);
  GameObject& solid = Ball("solid", {3, 2, 0}, 0.5f, 1);
  world.Simulate(1);
  EXPECT_LT(ghost.transform().position().y, -1) << "fell through";
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Count(log, "ground:CollisionEnter:ghost"), 0);
  EXPECT_EQ(Count(log, "ground:CollisionEnter:solid"), 1);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  physics.IgnoreLayerCollision(8, 9, false);
  ghost.transform().SetPosition({0, 2, 0});
  world.Simulate(1);
  EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.05f) << "the matrix applies again to existing bodies";
}

TEST_F(PhysicsWorldTest, ChangingALayerAtRunTimeReachesTheBody) {
  Ground();
  physics.IgnoreLayerCollision(0, 8);
  GameObject& ball = Ball("ball", {0, 2, 0}, 0.5f, 1);
  world.Step(2);
  ball.SetLayer(8);
  world.Simulate(1);
  EXPECT_LT(ball.transform().position().y, -1);
}

TEST_F(PhysicsWorldTest, StaticAndKinematicSidesDoNotReportToEachOther) {
  GameObject& ground = Ground();
  ground.AddComponent<PhysicsRecorder>(&log, "ground");
  GameObject& platform = Box("platform", {0, 0.5f, 0}, {2, 1, 2}, 1);
  platform.GetComponent<Rigidbody>()->SetIsKinematic(true);
  world.Simulate(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsWorldTest, TriggerWithoutAnyBodyStaysSilent) {
  GameObject& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0);
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  zone.AddComponent<PhysicsRecorder>(&log, "zone");
  Box("wall", {1, 0, 0}, {1, 1, 1}, 0);
  world.Simulate(0.5);
  EXPECT_TRUE(log.empty());
}

// A component that acts on what it hits from inside the moment, as game code does.
class Sticker final : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (!c.rigidbody || stuck) return;
    auto& joint = gameObject().AddComponent<FixedJoint>();
    joint.SetConnectedBody(c.rigidbody);
    stuck = true;
  }
  bool stuck = false;
};

class Vanisher final : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override { c.gameObject->SetActive(false); }
};

TEST_F(PhysicsWorldTest, MomentsMayAddJointsAndSwitchObjectsOff) {
  Ground();
  GameObject& block = Box("block", {0, 0.5f, 0}, {1, 1, 1}, 5);
  GameObject& charge = Ball("charge", {0, 3, 0}, 0.25f, 1);
  auto& sticker = charge.AddComponent<Sticker>();
  world.Simulate(1);
  ASSERT_TRUE(sticker.stuck);
  float apart = Vector3::Distance(charge.transform().position(), block.transform().position());
  block.GetComponent<Rigidbody>()->AddForce({0, 0, 500}, ForceMode::Impulse);
  world.Simulate(0.5);
  EXPECT_GT(block.transform().position().z, 10);
  EXPECT_NEAR(Vector3::Distance(charge.transform().position(), block.transform().position()), apart, 0.05f)
      << "stuck: they move as one";

  GameObject& target = Box("target", {10, 0.5f, 0}, {1, 1, 1}, 5);
  GameObject& eraser = Ball("eraser", {10, 3, 0}, 0.25f, 1);
  eraser.AddComponent<Vanisher>();
  world.Simulate(2);
  EXPECT_FALSE(target.activeSelf());
  EXPECT_LT(eraser.transform().position().y, 0.3f) << "the eraser fell on to the ground";
}

TEST_F(PhysicsWorldTest, DeepOverlapsArePushedApartNoFasterThanTheCap) {
  Box("rock", {0, 0, 0}, {10, 10, 10}, 0);
  GameObject& box = Box("box", {0, 0, 3}, {1, 1, 1}, 1);  // 2.5 deep inside the rock
  box.GetComponent<Rigidbody>()->SetUseGravity(false);
  world.Step(1);
  float speed = box.GetComponent<Rigidbody>()->velocity().magnitude();
  EXPECT_GT(speed, 5) << "shoved out, as a blast shoves blocks";
  EXPECT_LE(speed, physics.settings().maxDepenetrationVelocity * 1.05f);
  world.Simulate(1);
  EXPECT_GT(box.transform().position().z, 5.5f - 0.05f) << "and out";
}

TEST_F(PhysicsWorldTest, RemovingTheSupportWakesWhatRestedOnIt) {
  GameObject& shelf = Box("shelf", {0, 2, 0}, {4, 0.2f, 4}, 0);
  GameObject& box = Box("box", {0, 2.6f, 0}, {1, 1, 1}, 1);
  world.Simulate(3);
  ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
  shelf.SetActive(false);
  world.Simulate(1);
  EXPECT_LT(box.transform().position().y, 0);
}

TEST_F(PhysicsWorldTest, GravityChangesReachSleepingBodies) {
  Ground();
  GameObject& box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  world.Simulate(3);
  ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
  physics.SetGravity({0, 9.81f, 0});
  box.GetComponent<Rigidbody>()->WakeUp();
  world.Simulate(1);
  EXPECT_GT(box.transform().position().y, 3);
}

TEST_F(PhysicsWorldTest, SleepingBodiesAreNotWrittenBack) {
  Ground();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 5; ++i) boxes.push_back(&Box("box", {float(i) * 2, 0.5f, 0}, {1, 1, 1}, 1));
  world.Simulate(3);
  std::vector<std::uint64_t> stamps;
  for (GameObject* b : boxes) {
    ASSERT_TRUE(b->GetComponent<Rigidbody>()->IsSleeping());
    stamps.push_back(b->transform().changeStamp());
  }
  world.Simulate(1);
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->transform().changeStamp(), stamps[i]);
  EXPECT_EQ(physics.stats().awakeBodies, 0);
}

// Same scene twice from scratch: the same poses, to the last bit.
TEST_F(PhysicsWorldTest, SameCollapseTwiceGivesTheSamePoses) {
  auto run = []() {
    TestWorld w(0.02);
    w.scene.AddSystem<PhysicsWorld>();
    GameObject& ground = w.Create("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vector3{50, 1, 50});
    std::vector<GameObject*> blocks;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 3; ++x) {
        GameObject& b = w.Create("b");
        b.transform().SetPosition({float(x) * 1.01f, 0.5f + float(y) * 1.01f, 0});
        b.AddComponent<BoxCollider>();
        b.AddComponent<Rigidbody>().SetMass(2);
        blocks.push_back(&b);
      }
    GameObject& ball = w.Create("ball");
    ball.transform().SetPosition({-5, 2, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetMass(50);
    rb.SetVelocity({30, 0, 0});
    w.Simulate(3);
    std::vector<float> poses;
    for (GameObject* b : blocks) {
      Vector3 p = b->transform().position();
      Quaternion q = b->transform().rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace rubble::testing

namespace rubble::testing {
namespace {

// Destroys or switches off whatever it touches, from inside the moment.
class Wrecker final : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (Random::Range(0, 3) == 0) c.gameObject->SetActive(false);
    else if (Random::Range(0, 3) == 0) Destroy(*c.gameObject);
  }
  void OnTriggerEnter(Collider& other) override {
    if (Random::Range(0, 2) == 0) other.SetEnabled(false);
  }
  void OnJointBreak(float) override { Destroy(gameObject()); }
};

// A long run of random changes to bodies, colliders, joints and the hierarchy, while they
// collide: every record must follow (run under the sanitizers to see a stale pointer).
TEST_F(PhysicsWorldTest, RandomChangesWhileSimulatingKeepTheWorldConsistent) {
  Ground();
  std::vector<Ref<GameObject>> objects;
  for (int frame = 0; frame < 600; ++frame) {
    int op = Random::Range(0, 12);
    if (op < 3 || objects.size() < 5) {
      GameObject& go = Box("block", {Random::Range(-3.0f, 3.0f), Random::Range(0.5f, 6.0f), Random::Range(-3.0f, 3.0f)},
                           {1, 1, 1}, Random::Range(0, 4) == 0 ? 0 : 2);
      if (Random::Range(0, 3) == 0) go.AddComponent<Wrecker>();
      if (Random::Range(0, 4) == 0) go.AddComponent<SphereCollider>(0.7f).SetIsTrigger(true);
      objects.push_back(go);
    }
    Ref<GameObject> pick = objects[Random::Range(0, int(objects.size()))];
    Ref<GameObject> other = objects[Random::Range(0, int(objects.size()))];
    if (pick) {
      GameObject& go = *pick;
      switch (op) {
        case 3: go.SetActive(!go.activeSelf()); break;
        case 4: world.scene.Destroy(go); break;
        case 5:
          if (other && other.get() != pick.get() && other->GetComponent<Rigidbody>() && go.GetComponent<Rigidbody>()) {
            auto& joint = go.AddComponent<FixedJoint>();
            joint.SetConnectedBody(other->GetComponent<Rigidbody>());
            joint.SetBreakForce(Random::Range(50.0f, 500.0f));
          }
          break;
        case 6:
          if (other && other.get() != pick.get() && !other->transform().IsChildOf(go.transform()))
            go.transform().SetParent(&other->transform());
          break;
        case 7: go.transform().SetParent(nullptr); break;
        case 8:
          if (auto* rb = go.GetComponent<Rigidbody>()) rb->SetEnabled(!rb->enabled());
          break;
        case 9:
          if (auto* c = go.GetComponent<Collider>()) c->SetIsTrigger(!c->isTrigger());
          break;
        case 10: go.transform().SetLocalScale(Vector3::one() * Random::Range(0.5f, 1.5f)); break;
        case 11:
          if (auto* rb = go.GetComponent<Rigidbody>()) rb->SetIsKinematic(!rb->isKinematic());
          break;
        default: break;
      }
    }
    world.Step(1);
    if (frame % 50 == 0) Physics::OverlapSphere({0, 2, 0}, 3);
  }
  EXPECT_GE(physics.stats().steps, 600u);
}

}  // namespace
}  // namespace rubble::testing
