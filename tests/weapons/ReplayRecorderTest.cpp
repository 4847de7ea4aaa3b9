// The replay recorder on a real physics scene: what it keeps per step (only what moved,
// appeared or went), and that the kept steps rebuild exactly what the scene showed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "content/SceneBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderRegistry.h"
#include "support/TestWorld.h"
#include "weapons/ReplayRecorder.h"

namespace rubble {
namespace {

class ReplayRecorderTest : public ::testing::Test {
 protected:
  ReplayRecorderTest()
      : world(1.0 / 50.0),
        physics(world.scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings())),
        recorder(world.scene.AddSystem<ReplayRecorder>(world.scene)) {
    Time::SetTimeScale(1);
    GameObject& ground = Shown("ground", Primitives::Cube(), {0, -1, 0});
    ground.transform().SetLocalScale({40, 2, 40});
    ground.AddComponent<BoxCollider>();
    recorder.SetRecording(true);
  }

  GameObject& Shown(const char* name, MeshRef mesh, const Vector3& at) {
    GameObject& object = world.Create(name);
    object.transform().SetPosition(at);
    object.AddComponent<MeshFilter>(std::move(mesh));
    object.AddComponent<MeshRenderer>(Color{0.8f, 0.4f, 0.2f, 1});
    return object;
  }
  GameObject& Box(const Vector3& at) {
    GameObject& box = Shown("box", Primitives::Cube(), at);
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
    return box;
  }

  // The state after the newest kept step: the base with every kept step applied.
  std::vector<ReplaySlotState> Newest() const {
    const ReplayBuffer& buffer = recorder.buffer();
    std::vector<ReplaySlotState> state = buffer.base();
    for (size_t s = 0; s < buffer.stepCount(); ++s)
      for (std::uint64_t i = 0; i < buffer.step(s).count; ++i)
        ReplayBuffer::Apply(state, buffer.change(buffer.step(s).first + i));
    return state;
  }
  std::uint32_t NewestCount() const {
    const ReplayBuffer& buffer = recorder.buffer();
    return buffer.empty() ? 0 : buffer.step(buffer.stepCount() - 1).count;
  }
  // Every shown renderer is shown in the rebuilt state at its pose, and nothing else is.
  void ExpectRebuiltMatchesScene(const char* when) {
    std::vector<ReplaySlotState> state = Newest();
    size_t shownInScene = 0;
    for (MeshRenderer* renderer : RenderRegistry<MeshRenderer>::all()) {
      if (!renderer->visible || !renderer->isActiveAndEnabled() || &renderer->scene() != &world.scene) continue;
      ++shownInScene;
      const std::int64_t slot = recorder.SlotOf(*renderer);
      ASSERT_GE(slot, 0) << when << ": " << renderer->gameObject().name << " is not recorded";
      ASSERT_LT(size_t(slot), state.size());
      const ReplaySlotState& s = state[size_t(slot)];
      ASSERT_TRUE(s.shown) << when << ": " << renderer->gameObject().name;
      EXPECT_EQ(s.pose.Position(), renderer->transform().position()) << when;
      EXPECT_GE(std::fabs(Quaternion::Dot(s.pose.Rotation(), renderer->transform().rotation())), 1 - 1e-6f) << when;
      EXPECT_EQ(recorder.buffer().look(std::uint32_t(slot)).mesh.get(), renderer->mesh());
      EXPECT_EQ(recorder.buffer().look(std::uint32_t(slot)).scale, renderer->transform().lossyScale()) << when;
    }
    size_t shownInReplay = 0;
    for (const ReplaySlotState& s : state) shownInReplay += s.shown;
    EXPECT_EQ(shownInReplay, shownInScene) << when;
  }

  testing::TestWorld world;
  PhysicsWorld& physics;
  ReplayRecorder& recorder;
};

TEST_F(ReplayRecorderTest, KeepsOnlyWhatMovedAndNothingOnceEverythingSleeps) {
  for (int i = 0; i < 3; ++i) Box({0, 0.5f + float(i), 0});
  world.Step(1);
  EXPECT_EQ(NewestCount(), 4u) << "the first step shows the ground and the three boxes";
  ExpectRebuiltMatchesScene("first step");

  world.Simulate(6);
  ASSERT_EQ(physics.stats().awakeBodies, 0) << "the stack should sleep by now";
  world.Step(5);
  EXPECT_EQ(NewestCount(), 0u) << "a sleeping stack costs nothing";

  GameObject& ball = Shown("ball", Primitives::Sphere(), {0.3f, 12, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().SetMass(5);
  world.Step(1);
  EXPECT_EQ(NewestCount(), 1u) << "only the falling ball: it appears";
  for (int frame = 0; frame < 150; ++frame) {
    world.Step(1);
    ExpectRebuiltMatchesScene("falling and striking");
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(recorder.buffer().stepCount(), 100u);
}

TEST_F(ReplayRecorderTest, FollowsObjectsSwitchedOffOnAgainRestyledAndDestroyed) {
  GameObject& box = Box({0, 0.5f, 0});
  GameObject& thrown = Box({5, 8, 0});
  GameObject& holder = world.Create("holder");  // a frame with a shown part that is no body
  Shown("part", Primitives::Cube(), {-6, 1, 0}).transform().SetParent(&holder.transform());
  world.Step(1);
  const std::int64_t thrownSlot = recorder.SlotOf(*thrown.GetComponent<MeshRenderer>());
  ASSERT_GE(thrownSlot, 0);

  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"switched off (back in its pool)", [&] { thrown.SetActive(false); }},
      {"switched on again elsewhere", [&] {
         thrown.transform().SetPosition({-4, 6, 1});
         thrown.SetActive(true);
       }},
      {"recoloured", [&] { box.GetComponent<MeshRenderer>()->color = Color{0, 1, 0, 1}; }},
      {"scaled", [&] { box.transform().SetLocalScale({2, 2, 2}); }},
      {"its parent scaled", [&] { holder.transform().SetLocalScale({1, 3, 1}); }},
      {"its parent moved", [&] { holder.transform().SetPosition({0, 2, 4}); }},
      {"made invisible", [&] { box.GetComponent<MeshRenderer>()->visible = false; }},
      {"made visible", [&] { box.GetComponent<MeshRenderer>()->visible = true; }},
      {"destroyed", [&] { world.scene.Destroy(thrown); }},
  };
  for (const Case& c : cases) {
    c.act();
    world.Step(2);
    ExpectRebuiltMatchesScene(c.what);
  }
  // Recolouring gave the box a slot of its own look; the old one is never shown again.
  EXPECT_EQ(recorder.buffer().look(std::uint32_t(recorder.SlotOf(*box.GetComponent<MeshRenderer>()))).color,
            (Color{0, 1, 0, 1}));
  world.Simulate(3);
  EXPECT_EQ(recorder.trackedCount(), 3u) << "the destroyed renderer is let go (ground, box and part stay)";
}

TEST_F(ReplayRecorderTest, RecordsNothingWhileOffAndStartsFromAFullPictureAfterClear) {
  Box({0, 4, 0});
  recorder.SetRecording(false);
  world.Step(10);
  EXPECT_TRUE(recorder.buffer().empty());
  recorder.SetRecording(true);
  world.Step(10);
  recorder.Clear();
  EXPECT_TRUE(recorder.buffer().empty());
  EXPECT_EQ(recorder.buffer().bytesUsed(), 0u);
  world.Step(1);
  EXPECT_EQ(NewestCount(), 2u) << "ground and box appear again";
  ExpectRebuiltMatchesScene("after clear");
}

}  // namespace
}  // namespace rubble
