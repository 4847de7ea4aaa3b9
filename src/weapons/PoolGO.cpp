#include "weapons/PoolGO.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "weapons/WeaponsHost.h"
#include "weapons/CFourController.h"
#include "weapons/RocketController.h"
#include "weapons/ShotController.h"
#include "weapons/SpheraStatus.h"
#include "weapons/WeaponSettings.h"

namespace rubble {

const std::vector<std::string>& PoolGO::LevelKinds() {
  static const std::vector<std::string> kinds = {
      "base_block",           "beams_block_x_4", "glass_block_x_4",    "wall_block_x_4",
      "wall_block_x_4_z_2",   "window_block_x_4", "stairs_block_solo", "column_block_fixed",
      "column_support_block", "glass_2_block",    "window_2_block",    "stairs_block_solo_floor"};
  return kinds;
}

void PoolGO::Awake() { PoolData = this; }

void PoolGO::Start() { EnsureBuilt(); }

void PoolGO::EnsureBuilt() {
  if (built_) return;
  RefreshData();
  poolQueues.clear();
  BuildPools();
}

void PoolGO::RefreshData() { data = LoadWeaponSettings(uiControllerScript.get(), "PoolGO"); }

GameObject* PoolGO::MakeCopy(int index) {
  const PoolClass& entry = allPools[std::size_t(index)];
  if (!entry.go) return nullptr;
  // Made under a switched-off holder and taken out switched off, a copy wakes (and queues its
  // Start) only when it is first handed out: a level's thousands of resting fragments cost the
  // frame loop nothing.
  if (!copyHolder_) {
    copyHolder_ = &scene().CreateObject("poolCopies");
    copyHolder_->SetActive(false);
  }
  GameObject& copy = scene().Instantiate(*entry.go, &copyHolder_->transform());
  copy.SetActive(false);
  copy.transform().SetParent(nullptr, false);
  return &copy;
}

void PoolGO::BuildPools() {
  built_ = true;
  for (int i = 0; i < int(allPools.size()); ++i) {
    const PoolClass& entry = allPools[std::size_t(i)];
    if (poolQueues.count(entry.tag)) {
      Log::Error("PoolGO: the key \"" + entry.tag + "\" is listed twice in allPools; only its first entry is used");
      continue;
    }
    if (!entry.go) Log::Error("PoolGO: the entry \"" + entry.tag + "\" has no template; its queue stays empty");
    Queue queue;
    for (std::int32_t n = 0; n < entry.minCount; ++n)
      if (GameObject* copy = MakeCopy(i)) queue.push_back(copy);
    poolQueues.emplace(entry.tag, std::move(queue));
  }
}

int PoolGO::EntryIndexOf(const std::string& key) const {
  for (int i = 0; i < int(allPools.size()); ++i)
    if (allPools[std::size_t(i)].tag == key) return i;
  return -1;
}

GameObject* PoolGO::SpawnFromPool(const std::string& key, const Vector3& position, const Quaternion& rotation) {
  EnsureBuilt();
  auto found = poolQueues.find(key);
  if (found == poolQueues.end()) {
    Log::Error("PoolGO: no pool under the key \"" + key + "\"; add an entry for it to allPools");
    return nullptr;
  }
  Queue& queue = found->second;
  // Copies destroyed by someone else are dropped; an empty queue grows instead of failing.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) {
    int index = EntryIndexOf(key);
    if (index >= 0) {
      Log::Warning("PoolGO: the pool \"" + key + "\" was empty; it grows by one copy");
      AddCopies(index, 1, key);
      allPools[std::size_t(index)].minCount += 1;
    }
    if (queue.empty()) return nullptr;
  }
  Ref<GameObject> object = queue.front();
  queue.pop_front();
  queue.push_back(object);
  object->transform().SetPositionAndRotation(position, rotation);
  if (object->transform().childCount() > 0) object->SetActive(false);
  return object.get();
}

void PoolGO::AddCopies(int index, int count, const std::string& key) {
  if (index < 0 || index >= int(allPools.size())) return;
  Queue& queue = poolQueues[key];
  for (int n = 0; n < count; ++n)
    if (GameObject* copy = MakeCopy(index)) queue.push_back(copy);
}

void PoolGO::GrowPool(int index, const std::string& key) {
  PoolClass& entry = allPools[std::size_t(index)];
  wantedCountWhole = std::int32_t(std::ceil(wantedCount));
  wantedCount -= float(entry.minCount);
  entry.minCount = wantedCountWhole;
  if (wantedCount > 0) AddCopies(index, int(std::ceil(wantedCount)), key);
}

void PoolGO::GrowForLevel(int n, const std::string& key1, const std::string& key2, const std::string& key3) {
  EnsureBuilt();
  const GameData& settings = data ? *data : GameData();
  struct Want {
    const std::string& key;
    std::int32_t share;
    std::int64_t divisor;
  } wants[] = {{key1, settings.PartsLvlOne, 135}, {key2, settings.PartsLvlTwo, 138}, {key3, settings.PartsLvlThree, 142}};
  for (int i = 0; i < int(allPools.size()); ++i) {
    for (const Want& want : wants) {
      if (allPools[std::size_t(i)].tag != want.key) continue;
      // 64 bits: a hostile block count or share cannot overflow the product.
      wantedCount = float(std::int64_t(n) * want.share / want.divisor);
      if (wantedCount > float(allPools[std::size_t(i)].minCount)) GrowPool(i, want.key);
    }
  }
}

const PoolGO::Queue* PoolGO::GetQueue(const std::string& key) {
  EnsureBuilt();
  auto found = poolQueues.find(key);
  return found == poolQueues.end() ? nullptr : &found->second;
}

void PoolGO::PrepareForLevel(int blockCount) {
  EnsureBuilt();
  RefreshData();
  for (const std::string& kind : LevelKinds()) GrowForLevel(blockCount, kind + "_1", kind + "_2", kind + "_3");
}

void PoolGO::ResetAll() {
  EnsureBuilt();
  for (auto& [key, queue] : poolQueues) {
    for (const Ref<GameObject>& object : queue) {
      if (!object || !object->activeSelf()) continue;
      if (key == "rocket") {
        if (auto* rocket = object->GetComponent<RocketController>()) rocket->ResetRocket();
        object->SetActive(false);
      } else if (key == "sphere") {
        if (auto* ball = object->GetComponent<SpheraStatus>()) ball->ResetBallVelocity();
        object->SetActive(false);
      } else if (key == "c4") {
        if (auto* charge = object->GetComponent<CFourController>()) charge->ResetCharge();
        object->SetActive(false);
      } else {
        object->SetActive(false);
      }
    }
  }
  ShotController* shots = uiControllerScript ? uiControllerScript->shotControllerScript.get() : nullptr;
  if (!shots)
    if (GameObject* camera = scene().FindWithTag("MainCamera")) shots = camera->GetComponent<ShotController>();
  if (shots) {
    for (Ref<GameObject>& robot : shots->robotList)
      if (robot) Destroy(*robot);
    shots->robotList.clear();
  }
}

}  // namespace rubble
