#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/InterfaceRef.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

using testing::TestWorld;
using Events = std::vector<std::string>;

// Logs every moment as "<label>:<moment>".
class Recorder : public Component {
 public:
  Recorder(Events* log, std::string label) : log_(log), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* moment) { log_->push_back(label_ + ":" + moment); }
  Events* log_;
  std::string label_;
};

TEST(SceneLifecycleTest, MomentsRunInOrderFromCreationToDestruction) {
  Events log;
  TestWorld world(0.02);  // one fixed step per frame
  GameObject& go = world.Create("a");
  go.AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (Events{"a:Awake", "a:OnEnable"}));
  world.Step();
  EXPECT_EQ(log, (Events{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  log.clear();
  go.SetActive(false);
  world.Step();
  go.SetActive(true);
  EXPECT_EQ(log, (Events{"a:OnDisable", "a:OnEnable"}));
  log.clear();
  Ref<GameObject> ref(go);
  world.scene.Destroy(go);
  world.Step();
  EXPECT_EQ(log, (Events{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST(SceneLifecycleTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
  Events log;
  TestWorld world(0.02);
  GameObject& go = world.Create("a");
  auto& rec = go.AddComponent<Recorder>(&log, "a");
  rec.SetEnabled(false);
  world.Step();
  EXPECT_EQ(log, (Events{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  log.clear();
  rec.SetEnabled(true);
  world.Step();
  EXPECT_EQ(log, (Events{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(SceneLifecycleTest, InactiveParentHoldsBackChildrenUntilSwitchedOn) {
  Events log;
  TestWorld world(0.02);
  GameObject& parent = world.Create("parent");
  parent.SetActive(false);
  GameObject& child = world.scene.CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>(&log, "child");
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  world.Step();
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(log, (Events{"child:Awake", "child:OnEnable"}));
  // Moving the child under an inactive object switches it off.
  GameObject& off = world.Create("off");
  off.SetActive(false);
  child.transform().SetParent(&off.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(log.back(), "child:OnDisable");
}

TEST(SceneLifecycleTest, DestroyTakesEffectAtFrameEndAndNullsRefsOfTheWholeTree) {
  Events log;
  TestWorld world;
  GameObject& root = world.Create("root");
  GameObject& child = world.scene.CreateObject("child", &root.transform());
  auto& rec = child.AddComponent<Recorder>(&log, "child");
  Ref<GameObject> rootRef(root), childRef(child);
  Ref<Recorder> recRef(rec);
  Ref<Transform> transformRef(child.transform());
  world.scene.Destroy(root);
  EXPECT_TRUE(rootRef && childRef && recRef);  // still there until the frame ends
  world.Step();
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(log.back(), "child:OnDestroy");
  EXPECT_EQ(world.scene.liveObjectCount(), 0);
}

TEST(SceneLifecycleTest, DelayedDestroyCountsGameSeconds) {
  TestWorld world(0.1);
  Time::SetTimeScale(0.5f);
  GameObject& go = world.Create("a");
  Ref<GameObject> ref(go);
  world.scene.Destroy(go, 1.0f);
  world.Step(19);  // 0.95 s of game time
  EXPECT_TRUE(ref);
  world.Step();
  EXPECT_FALSE(ref);
}

TEST(SceneLifecycleTest, DestroyingOneComponentKeepsTheObject) {
  Events log;
  TestWorld world;
  GameObject& go = world.Create("a");
  auto& rec = go.AddComponent<Recorder>(&log, "a");
  world.Step();
  world.scene.Destroy(rec);
  world.Step();
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.back(), "a:OnDestroy");
}

TEST(SceneLifecycleTest, DestroyImmediateIsRefusedInsideTheFrame) {
  TestWorld world;
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override { scene().DestroyImmediate(*victim); }
  };
  GameObject& victim = world.Create("victim");
  world.Create("killer").AddComponent<Killer>().victim = victim;
  LogCapture capture;
  world.Step();
  EXPECT_TRUE(capture.Contains("use Destroy"));
  EXPECT_EQ(world.scene.Find("victim"), &victim);
}

TEST(SceneQueryTest, FindByTagInCreationOrderSkipsInactive) {
  TestWorld world;
  GameObject& a = world.Create("a");
  GameObject& b = world.Create("b");
  GameObject& c = world.Create("c");
  for (auto* go : {&a, &b, &c}) go->tag = "brick";
  b.SetActive(false);
  EXPECT_EQ(world.scene.FindGameObjectsWithTag("brick"), (std::vector<GameObject*>{&a, &c}));
  EXPECT_EQ(world.scene.FindWithTag("brick"), &a);
  EXPECT_EQ(world.scene.FindWithTag("none"), nullptr);
}

TEST(SceneQueryTest, FindChildrenByPathAndComponentsInChildren) {
  TestWorld world;
  GameObject& quake = world.Create("earthquake");
  GameObject& plate = world.scene.CreateObject("plane_block", &quake.transform());
  GameObject& deep = world.scene.CreateObject("deep", &plate.transform());
  struct Marker : Component {};
  auto& marker = deep.AddComponent<Marker>();
  EXPECT_EQ(quake.transform().Find("plane_block/deep"), &deep.transform());
  EXPECT_EQ(quake.transform().Find("plane_block/none"), nullptr);
  EXPECT_EQ(world.scene.Find("earthquake/plane_block"), &plate);
  EXPECT_EQ(quake.GetComponentInChildren<Marker>(), &marker);
  plate.SetActive(false);
  EXPECT_EQ(quake.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(quake.GetComponentInChildren<Marker>(true), &marker);
  EXPECT_EQ(quake.transform().Find("plane_block"), &plate.transform());  // inactive still found
}

// A template whose component points inside the template and outside it.
struct Wiring : Component {
  Ref<GameObject> own;
  Ref<Transform> childTransform;
  std::vector<Ref<GameObject>> list;
  Ref<GameObject> outside;
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(InstantiateTest, CopiesTheHierarchyAndRemapsInnerReferences) {
  TestWorld world;
  GameObject& outside = world.Create("camera");
  GameObject& prefab = world.scene.CreateTemplate("wall_block_x_4");
  prefab.tag = "brick";
  prefab.SetLayer(8);
  GameObject& child = world.scene.CreateObject("green", &prefab.transform());
  child.transform().SetLocalPosition({0, 2, 0});
  auto& wiring = prefab.AddComponent<Wiring>();
  wiring.own = prefab;
  wiring.childTransform = child.transform();
  wiring.list = {Ref<GameObject>(child), Ref<GameObject>(outside)};
  wiring.outside = outside;

  GameObject& copy = world.scene.Instantiate(prefab, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
  auto* w = copy.GetComponent<Wiring>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(copy.name, "wall_block_x_4(Clone)");
  EXPECT_EQ(copy.tag, "brick");
  EXPECT_EQ(copy.layer(), 8);
  EXPECT_EQ(w->own.get(), &copy);
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& copiedChild = copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(w->childTransform.get(), &copiedChild.transform());
  EXPECT_EQ(w->list[0].get(), &copiedChild);
  EXPECT_EQ(w->list[1].get(), &outside);
  EXPECT_EQ(w->outside.get(), &outside);
  EXPECT_NEAR(copiedChild.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(copiedChild.transform().position().y, 2, 1e-4);
  // The template keeps its own references and never runs.
  EXPECT_EQ(wiring.own.get(), &prefab);
  world.Step(3);
  EXPECT_EQ(wiring.updates, 0);
  EXPECT_EQ(w->updates, 3);
  EXPECT_EQ(world.scene.FindWithTag("brick"), &copy);
}

TEST(InstantiateTest, CopyUnderATemplateStaysATemplate) {
  TestWorld world;
  GameObject& part = world.scene.CreateTemplate("part");
  GameObject& group = world.scene.CreateTemplate("group");
  GameObject& inner = world.scene.Instantiate(part, &group.transform());
  EXPECT_TRUE(inner.isTemplate());
  GameObject& live = world.scene.Instantiate(group);
  EXPECT_FALSE(live.isTemplate());
  ASSERT_EQ(live.transform().childCount(), 1);
  EXPECT_EQ(live.transform().GetChild(0)->gameObject().name, "part(Clone)");
  EXPECT_TRUE(live.transform().GetChild(0)->gameObject().activeInHierarchy());
}

TEST(TransformTest, WorldAndLocalPosesAgreeThroughRotatedScaledParents) {
  TestWorld world;
  GameObject& parent = world.Create("parent");
  parent.transform().SetPosition({1, 2, 3});
  parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = world.scene.CreateObject("child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  child.transform().SetPosition({0, 0, 0});
  Vector3 back = parent.transform().TransformPoint(child.transform().localPosition());
  EXPECT_NEAR(back.magnitude(), 0, 1e-4);
  // SetParent keeps the world pose.
  child.transform().SetPosition({5, 5, 5});
  child.transform().SetRotation(Quaternion::Euler(10, 20, 30));
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
  EXPECT_NEAR(Quaternion::Angle(child.transform().rotation(), Quaternion::Euler(10, 20, 30)), 0, 0.05);
  EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4);
}

TEST(TransformTest, TranslateRotateAroundAndLookAt) {
  TestWorld world;
  Transform& t = world.Create().transform();
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  t.Translate({0, 0, 1});  // own forward is world right
  EXPECT_NEAR(t.position().x, 1, 1e-4);
  t.Translate({0, 0, 1}, Space::World);
  EXPECT_NEAR(t.position().z, 1, 1e-4);
  t.SetPosition({1, 0, 0});
  t.RotateAround({0, 0, 0}, Vector3::up(), 90);
  EXPECT_NEAR(t.position().z, -1, 1e-4);
  t.LookAt({0, 0, 0});
  EXPECT_NEAR(t.forward().z, 1, 1e-4);
}

}  // namespace
}  // namespace rubble

namespace rubble {
namespace {

// The frame loop calls only the moments a class overrides; these must still all be found.
struct CountsUpdate : Component {
  int updates = 0;
  void Update() override { ++updates; }
};
struct InheritsUpdate : CountsUpdate {};
class PrivateUpdate : public Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};
struct CountsLate : Component {
  int lates = 0, fixeds = 0;
  void LateUpdate() override { ++lates; }
  void FixedUpdate() override { ++fixeds; }
};

TEST(SceneLifecycleTest, OverriddenMomentsAreCalledThroughBasesAndPrivateOverrides) {
  testing::TestWorld world(0.02);
  GameObject& go = world.Create();
  auto& direct = go.AddComponent<CountsUpdate>();
  auto& inherited = go.AddComponent<InheritsUpdate>();
  auto& hidden = go.AddComponent<PrivateUpdate>();
  auto& late = go.AddComponent<CountsLate>();
  GameObject& copy = world.scene.Instantiate(go);
  world.Step(3);
  EXPECT_EQ(direct.updates, 3);
  EXPECT_EQ(inherited.updates, 3);
  EXPECT_EQ(hidden.updates, 3);
  EXPECT_EQ(late.lates, 3);
  EXPECT_EQ(late.fixeds, 3);
  EXPECT_EQ(copy.GetComponent<InheritsUpdate>()->updates, 3);
  EXPECT_EQ(copy.GetComponent<PrivateUpdate>()->updates, 3);
}

TEST(SceneLifecycleTest, SwitchedOffBeforeStartStartsWhenSwitchedOnAgain) {
  Events log;
  testing::TestWorld world(0.02);
  GameObject& go = world.Create("a");
  go.AddComponent<Recorder>(&log, "a");
  go.SetActive(false);
  world.Step(2);
  EXPECT_EQ(log, (Events{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  go.SetActive(true);
  world.Step();
  EXPECT_EQ(log, (Events{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                         "a:LateUpdate"}));
}

// An interface a lower folder would declare, and a component of a higher one implementing it.
struct Host {
  virtual ~Host() = default;
  virtual int Answer() const = 0;
};
struct HostComponent : Component, Host {
  int answer = 0;
  int Answer() const override { return answer; }
};
struct HostUser : Component {
  InterfaceRef<Host> host;
};

TEST(InterfaceRefTest, FindsTheImplementerFollowsCopiesAndReadsNullOnceDestroyed) {
  TestWorld world;
  GameObject& holder = world.Create("uiController");
  holder.AddComponent<Wiring>();  // a component that does not implement the interface comes first
  auto& implementer = holder.AddComponent<HostComponent>();
  implementer.answer = 42;
  InterfaceRef<Host> found = InterfaceRef<Host>::Find(holder);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Answer(), 42);
  EXPECT_FALSE(InterfaceRef<Host>::Find(world.Create("plain")));

  // Inside a template the handle is remapped to the copy's implementer.
  GameObject& prefab = world.scene.CreateTemplate("prefab");
  auto& inner = prefab.AddComponent<HostComponent>();
  inner.answer = 1;
  prefab.AddComponent<HostUser>().host = &inner;
  GameObject& copy = world.scene.Instantiate(prefab);
  copy.GetComponent<HostComponent>()->answer = 2;
  EXPECT_EQ(copy.GetComponent<HostUser>()->host->Answer(), 2);

  world.scene.Destroy(holder);
  world.Step(1);
  EXPECT_FALSE(found);
  EXPECT_EQ(found.get(), nullptr);
}

}  // namespace
}  // namespace rubble
