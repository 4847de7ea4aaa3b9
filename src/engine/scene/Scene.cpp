#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace rubble {
namespace {
Scene* g_current = nullptr;
}

struct Scene::CloneMap {
  std::unordered_map<ObjectLife*, std::shared_ptr<ObjectLife>> lives;
  void Add(const Object& from, const Object& to) { lives[from.life().get()] = to.life(); }
};

Scene::Scene(Clock* clock) : clock_(clock), previous_(g_current) {
  g_current = this;
  Time::Reset(clock);
  Input::Reset();
}

Scene::~Scene() {
  inFrame_ = false;
  tasks_.StopAll();
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->transform().parent()) DestroyNow(*objects_[i]);
  objects_.clear();
  templates_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() { return g_current; }

// ---- creation ----

GameObject& Scene::NewObject(std::string name, bool isTemplate) {
  auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), isTemplate));
  GameObject& ref = *object;
  auto& list = isTemplate ? templates_ : objects_;
  ref.sceneSlot_ = int(list.size());
  list.push_back(std::move(object));
  return ref;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  bool isTemplate = parent && parent->gameObject().isTemplate();
  GameObject& object = NewObject(std::move(name), isTemplate);
  if (parent) object.transform_.AttachTo(parent);
  RefreshActivation(object);
  return object;
}

GameObject& Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), true); }

GameObject* Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
  bool isTemplate = parent ? parent->gameObject().isTemplate() : false;
  GameObject& copy = NewObject(original.name, isTemplate);
  copy.tag = original.tag;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localRotation_ = original.transform_.localRotation_;
  copy.transform_.localScale_ = original.transform_.localScale_;
  if (parent) copy.transform_.AttachTo(parent);
  map.Add(original, copy);
  map.Add(original.transform_, copy.transform_);
  for (auto& component : original.components_) {
    if (component->destroyQueued_) continue;
    std::unique_ptr<Component> clone = component->cloner_ ? component->cloner_(*component) : nullptr;
    if (!clone) {
      Log::Error("Instantiate: a component of '" + original.name +
                 "' has no copy constructor, so the copy lacks it; make its fields copyable");
      continue;
    }
    clone->cloner_ = component->cloner_;
    map.Add(*component, *clone);
    copy.AttachComponent(std::move(clone));
  }
  for (Transform* child : original.transform_.children()) CloneTree(child->gameObject(), &copy.transform_, map);
  return &copy;
}

GameObject& Scene::CloneWithRefs(const GameObject& original, Transform* parent) {
  std::vector<RefBase*> copiedRefs;
  std::vector<RefBase*>* outer = CloneRefLog::active;
  CloneRefLog::active = &copiedRefs;
  CloneMap map;
  GameObject* root = CloneTree(original, parent, map);
  CloneRefLog::active = outer;
  for (RefBase* ref : copiedRefs)
    if (auto it = map.lives.find(ref->life().get()); it != map.lives.end()) ref->Retarget(it->second);
  root->name = original.name + "(Clone)";
  return *root;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = CloneWithRefs(original, parent);
  RefreshActivation(copy);
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  // Placed before it wakes, so Awake and OnEnable see the final pose.
  GameObject& copy = CloneWithRefs(original, parent);
  copy.transform_.SetPosition(position);
  copy.transform_.SetRotation(rotation);
  RefreshActivation(copy);
  return copy;
}

// ---- activation ----

void Scene::RegisterComponent(Component& component) {
  for (int m = 0; m < Component::kMomentCount; ++m) {
    if (!(component.moments_ & (1u << m))) continue;
    component.momentSlots_[m] = int(momentLists_[m].size());
    momentLists_[m].push_back(&component);
  }
  if (component.gameObject_->activeInHierarchy_) WakeComponent(component);
}

void Scene::RefreshActivation(GameObject& object) {
  if (object.isTemplate_) return;
  Transform* parent = object.transform_.parent();
  bool shouldBeActive = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (shouldBeActive && !object.activeInHierarchy_)
    Activate(object);
  else if (!shouldBeActive && object.activeInHierarchy_)
    Deactivate(object);
}

void Scene::Activate(GameObject& object) {
  object.activeInHierarchy_ = true;
  for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i)
    WakeComponent(*object.components_[i]);
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) {
    if (!object.activeInHierarchy_) return;
    GameObject& c = child->gameObject();
    if (c.activeSelf_ && !c.activeInHierarchy_ && child->parent() == &object.transform_) Activate(c);
  }
}

void Scene::Deactivate(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) SleepComponent(*object.components_[i]);
  tasks_.StopOwnedBy(object);
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children)
    if (child->gameObject().activeInHierarchy_) Deactivate(child->gameObject());
}

void Scene::WakeComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.live_ && c.gameObject_->activeInHierarchy_) {
    c.live_ = true;
    c.OnEnable();
    if (!c.started_ && !c.pendingStart_) {
      c.pendingStart_ = true;
      c.pendingSlot_ = int(pendingStarts_.size());
      pendingStarts_.push_back(&c);
    }
  }
}

void Scene::SleepComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  // Its Start waits until it is enabled on an active object again (WakeComponent queues it).
  DropPendingStart(c);
  c.OnDisable();
}

void Scene::DropPendingStart(Component& c) {
  if (!c.pendingStart_) return;
  if (c.pendingSlot_ >= 0 && c.pendingSlot_ < int(pendingStarts_.size()) && pendingStarts_[c.pendingSlot_] == &c)
    pendingStarts_[c.pendingSlot_] = nullptr;
  c.pendingStart_ = false;
  c.pendingSlot_ = -1;
}

void Scene::SetComponentEnabled(Component& c, bool enabled) {
  if (c.gameObject_->isTemplate_ || !c.gameObject_->activeInHierarchy_) return;
  if (enabled)
    WakeComponent(c);
  else
    SleepComponent(c);
}

// ---- frame loop ----

void Scene::RunFrame() { RunFrame(clock_ ? clock_->NextFrameSeconds() : 1.0 / 60.0); }

void Scene::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

template <class F>
void Scene::ForEachLiveComponent(int moment, F&& call) {
  // Components added during the walk wait for the next frame (after their Start).
  const std::vector<Component*>& list = momentLists_[moment];
  size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c && c->live_ && c->started_) call(*c);
  }
}

template <class F>
void Scene::ForEachRunningComponent(int moment, const TaskScheduler::OwnerFilter* runs, F&& call) {
  if (!runs) return ForEachLiveComponent(moment, call);
  ForEachLiveComponent(moment, [&](Component& c) {
    if ((*runs)(c)) call(c);
  });
}

void Scene::SuspendSimulation(std::function<bool(const Component&)> keepsRunning) {
  suspendNext_ = true;
  keepsRunningNext_ = keepsRunning ? std::move(keepsRunning) : [](const Component&) { return false; };
}

void Scene::ResumeSimulation() {
  suspendNext_ = false;
  keepsRunningNext_ = nullptr;
}

void Scene::RunPendingStarts() {
  // Every queued component is live (switching off drops it), so the list empties here;
  // components queued by a Start are appended and started in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    pendingStarts_[i] = nullptr;
    c->pendingStart_ = false;
    c->pendingSlot_ = -1;
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

// The fixed steps the frame's game time is due. When they take longer on the clock than the
// game time they advance (a collapse heavier than the machine simulates in real time), each
// frame owes more steps than the last, up to the 1/3 s cap: on the skyscraper's collapse, 17
// steps and half a second a frame. So while the physics is behind, a frame advances game time
// by at most one step: the game runs in slow motion at a steady frame rate, and game time and
// the physics stay in step. The manual clock of tests and headless runs does not move inside
// a frame, so there the physics is never behind.
void Scene::FixedSteps() {
  accumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  const double began = clock_ ? clock_->NowSeconds() : 0;
  int ran = 0;
  while (accumulator_ + 1e-9 >= step) {
    ++ran;
    accumulator_ -= step;
    Time::BeginFixedStep();
    RunPendingStarts();
    ForEachLiveComponent(0, [](Component& c) { c.FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(float(step));
    tasks_.ResumePhysicsWaits();
    Time::EndFixedStep();
  }
  if (ran > 0 && clock_) physicsBehind_ = (clock_->NowSeconds() - began) * Time::timeScale() > ran * step;
}

void Scene::RunFrame(double realSeconds) {
  if (inFrame_) {
    Log::Error("Scene::RunFrame called from inside a frame; call it only from the main loop");
    return;
  }
  inFrame_ = true;
  suspended_ = suspendNext_;
  if (suspended_ && keepsRunningNext_) keepsRunning_ = std::move(keepsRunningNext_);
  const TaskScheduler::OwnerFilter* runs = suspended_ ? &keepsRunning_ : nullptr;
  Time::BeginFrame(realSeconds, !suspended_, physicsBehind_ ? Time::fixedDeltaTime() : Time::maximumDeltaTime());
  Input::Apply(input_ ? input_->Poll() : InputFrame{});
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameInput();
  RunPendingStarts();
  if (!suspended_) FixedSteps();
  RunPendingStarts();
  ForEachRunningComponent(1, runs, [](Component& c) { c.Update(); });
  tasks_.ResumeFrameWaits(runs);
  ForEachRunningComponent(2, runs, [](Component& c) { c.LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->RenderOverlay();
  tasks_.ResumeEndOfFrame(runs);
  ProcessDestroys();
  tasks_.Compact();
  CompactSlots();
  inFrame_ = false;
}

// ---- destruction ----

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({Ref<Object>(&object), Time::frameTimeAsDouble() + delaySeconds, false});
    return;
  }
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component, float delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({Ref<Object>(&component), Time::frameTimeAsDouble() + delaySeconds, true});
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) {
  if (inFrame_) {
    Log::Error("DestroyImmediate('" + object.name +
               "') during the frame loop was refused: use Destroy, which takes effect at the end of the frame");
    return;
  }
  DestroyNow(object);
}

void Scene::ProcessDestroys() {
  const double now = Time::frameTimeAsDouble() + 1e-7;
  for (size_t i = 0; i < delayed_.size();) {
    Delayed& d = delayed_[i];
    if (!d.target) {
      delayed_.erase(delayed_.begin() + long(i));
    } else if (d.when <= now) {
      Object* target = d.target.get();
      bool isComponent = d.isComponent;
      delayed_.erase(delayed_.begin() + long(i));
      if (isComponent)
        Destroy(*static_cast<Component*>(target));
      else
        Destroy(*static_cast<GameObject*>(target));
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& c : components)
      if (c) DestroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& o : objects)
      if (o) DestroyNow(*o);
  }
}

void Scene::CallOnDestroy(GameObject& object) {
  tasks_.StopOwnedBy(object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) {
      c.awoken_ = false;
      c.OnDestroy();
    }
  }
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) CallOnDestroy(child->gameObject());
}

void Scene::DestroyNow(GameObject& object) {
  Ref<GameObject> alive(&object);
  if (object.activeInHierarchy_) Deactivate(object);
  if (!alive) return;
  CallOnDestroy(object);
  if (!alive) return;
  object.transform_.AttachTo(nullptr);
  Delete(object);
}

void Scene::Delete(GameObject& object) {
  std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) Delete(child->gameObject());
  tasks_.StopOwnedBy(object);
  for (auto& c : object.components_) ForgetComponent(*c);
  auto& list = object.isTemplate_ ? templates_ : objects_;
  int slot = object.sceneSlot_;
  slotsDirty_ = true;
  if (slot >= 0 && slot < int(list.size()) && list[slot].get() == &object) list[slot].reset();
}

void Scene::DestroyComponentNow(Component& c) {
  SleepComponent(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  tasks_.StopOwnedBy(c);
  ForgetComponent(c);
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Scene::ForgetComponent(Component& c) {
  for (int m = 0; m < Component::kMomentCount; ++m) {
    int slot = c.momentSlots_[m];
    auto& list = momentLists_[m];
    if (slot >= 0 && slot < int(list.size()) && list[slot] == &c) list[slot] = nullptr;
    c.momentSlots_[m] = -1;
  }
  DropPendingStart(c);
  slotsDirty_ = true;
}

void Scene::CompactSlots() {
  if (!slotsDirty_) return;
  slotsDirty_ = false;
  for (int m = 0; m < Component::kMomentCount; ++m) {
    auto& list = momentLists_[m];
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->momentSlots_[m] = int(i);
  }
  for (auto* list : {&objects_, &templates_}) {
    std::erase(*list, nullptr);
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->sceneSlot_ = int(i);
  }
}

// ---- queries ----

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag == tag) found.push_back(o.get());
  return found;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (!o || !o->activeInHierarchy_ || o->name != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->transform_.parent()) continue;
    Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

int Scene::liveObjectCount() const {
  return int(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

}  // namespace rubble
