#pragma once
// The one scene: owns every game object (live ones and templates), its systems and its task
// scheduler, and runs the frame loop:
//   input -> systems' FrameInput -> Start points -> fixed steps (each: Starts, FixedUpdate,
//   systems' PhysicsStep, tasks waiting for the end of the physics step) -> Starts -> Update
//   -> tasks waiting for the next frame or for seconds -> LateUpdate -> systems' Render ->
//   systems' RenderOverlay -> tasks waiting for the end of the frame -> pending destroys.
// Fixed steps of Time::fixedDeltaTime() come from the accumulated scaled frame time.
//
// The newest Scene is Scene::Current(); create one per game (tests create one per case).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/TaskScheduler.h"

namespace rubble {

class Clock;
class InputSource;

class Scene {
 public:
  // The clock gives real frame lengths to RunFrame(); without one, RunFrame(seconds) is used.
  explicit Scene(Clock* clock = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();

  // A live object (active), at the origin or under `parent` with an identity local pose.
  // Under a template parent the new object belongs to that template.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // The root of a template hierarchy: kept outside the live scene, only copied.
  GameObject& CreateTemplate(std::string name);

  // Deep copy of `original`'s hierarchy; Refs that pointed inside it point into the copy.
  // The copy is named original.name + "(Clone)". It is live unless `parent` is a template.
  // With a pose the copy's root takes that world position and rotation; without one it keeps
  // the original's local pose under the new parent.
  GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

  // Takes effect at the end of the frame (called between frames: at the end of the next one),
  // or at the end of the first frame at least `delaySeconds` of game time later.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  // At once; refused (with a log line) while the frame loop runs: use Destroy there.
  void DestroyImmediate(GameObject& object);

  // Active live objects, in creation order.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The first active live object with this name, or a path "root/child/grandchild".
  GameObject* Find(std::string_view nameOrPath) const;
  // The first component of type T of every active live object that has one, in the objects'
  // creation order (a stable order for tests and tools that walk every body).
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  int liveObjectCount() const;

  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  void SetInputSource(InputSource* source) { input_ = source; }
  InputSource* inputSource() const { return input_; }
  TaskScheduler& tasks() { return tasks_; }

  void RunFrame();
  void RunFrame(double realSeconds);
  void RunFrames(int count);
  bool InFrame() const { return inFrame_; }
  // Runs now the Start of every component that waits for it, as the next frame would first:
  // for a composition that acts on the scene before its first frame in the order a player
  // meets it (the game flow's start sequence, then play). Not inside a frame.
  void StartPendingComponents() {
    if (!inFrame_) RunPendingStarts();
  }

  // Suspends the simulation (the instant replay shows the past meanwhile): from the start of the
  // next frame until resumed, a frame runs no fixed steps (no FixedUpdate, no physics step),
  // game time stands still (deltaTime 0, waits in game seconds keep waiting), and only the
  // components `keepsRunning` accepts get Update and LateUpdate and have their tasks resumed.
  // Input, the systems' FrameInput, Render and RenderOverlay, Starts and destroys go on.
  // Both calls take effect at the start of the next frame, so a frame is wholly live or wholly
  // suspended and a resumed simulation continues exactly as if it had never stopped.
  void SuspendSimulation(std::function<bool(const Component&)> keepsRunning);
  void ResumeSimulation();
  // The current frame's state (between frames: the last one's).
  bool simulationSuspended() const { return suspended_; }

  // Engine internals (GameObject, Component, Transform).
  void RegisterComponent(Component& component);
  void RefreshActivation(GameObject& object);
  void SetComponentEnabled(Component& component, bool enabled);

 private:
  GameObject& NewObject(std::string name, bool isTemplate);
  struct CloneMap;
  GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
  GameObject& CloneWithRefs(const GameObject& original, Transform* parent);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void WakeComponent(Component& component);
  void SleepComponent(Component& component);
  void RunPendingStarts();
  template <class F>
  void ForEachLiveComponent(int moment, F&& call);
  template <class F>
  void ForEachRunningComponent(int moment, const TaskScheduler::OwnerFilter* runs, F&& call);
  void DropPendingStart(Component& component);
  void FixedSteps();
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void ForgetComponent(Component& component);
  void Delete(GameObject& object);
  void CompactSlots();

  struct Delayed {
    Ref<Object> target;
    double when;
    bool isComponent;
  };

  Clock* clock_;
  InputSource* input_ = nullptr;
  Scene* previous_;
  std::vector<std::unique_ptr<GameObject>> objects_;    // live, creation order; null = deleted
  std::vector<std::unique_ptr<GameObject>> templates_;  // template objects
  // Per frame moment (FixedUpdate, Update, LateUpdate): the live components whose class
  // overrides it, in order of addition; null = removed.
  std::vector<Component*> momentLists_[Component::kMomentCount];
  std::vector<Component*> pendingStarts_;  // enabled on an active object, Start not yet run
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Delayed> delayed_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  TaskScheduler tasks_;
  double accumulator_ = 0;
  // The last frame's fixed steps took longer on the clock than the game time they advanced:
  // the next frame advances at most one step (FixedSteps).
  bool physicsBehind_ = false;
  bool inFrame_ = false;
  bool suspended_ = false;
  bool suspendNext_ = false;
  TaskScheduler::OwnerFilter keepsRunning_, keepsRunningNext_;
  bool slotsDirty_ = false;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> found;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy())
      if (T* component = o->template GetComponent<T>()) found.push_back(component);
  return found;
}

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  systems_.push_back(std::move(system));
  return ref;
}

template <class T>
T* Scene::GetSystem() const {
  for (auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

}  // namespace rubble
