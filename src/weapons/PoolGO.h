#pragma once
// The object pool: inactive copies of balls, rockets, C4 charges, part groups and the smoke
// effect, handed out in turn. A pooled object is never destroyed and never leaves its queue:
// handing it out moves it to the back, so once every copy of a key is in use the oldest one is
// taken again, wherever it is. Copies are made switched off and wake when first handed out.
//
// Lifetime: the pools are built when the component starts (or at the first use before that),
// from `allPools` as authored; the settings record is loaded then too, through the game-flow
// controller's services. PoolData is the one pool of the scene, set when it wakes.
// Callers: ShotController (weapons), BrickCheck (part groups, smoke), the game-flow controller
// (PrepareForLevel at play start, ResetAll at reset and when leaving, GetQueue for the C4
// chain), the menu showcase (balls).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/scene/Ref.h"
#include "records/GameData.h"
#include "weapons/PoolClass.h"
#include "weapons/WeaponsHost.h"

namespace rubble {


class PoolGO : public Component {
 public:
  using Queue = std::deque<Ref<GameObject>>;

  // The twelve block kinds in the order a level grows their part-group pools.
  static const std::vector<std::string>& LevelKinds();

  std::vector<PoolClass> allPools;     // one entry per key, each key once
  InterfaceRef<WeaponsHost> uiControllerScript;  // reaches the settings record and the robots
  std::shared_ptr<GameData> data;      // this pool's own settings record
  std::map<std::string, Queue> poolQueues;
  float wantedCount = 0;
  std::int32_t wantedCountWhole = 0;

  static inline Ref<PoolGO> PoolData;  // the scene's pool

  void Awake() override;
  void Start() override;

  // For each entry in list order: minCount copies of `go`, switched off, queued under `tag`.
  // A key given twice keeps its first queue (logged). Runs once.
  void BuildPools();
  // Takes the front of the key's queue and puts it at the back; sets its world pose; switches
  // it off when it has children (the caller switches it on, which restores fragments). An
  // empty queue grows by one copy first. Null (logged) for an unknown key.
  GameObject* SpawnFromPool(const std::string& key, const Vector3& position, const Quaternion& rotation);
  void RefreshData();
  // Grows the three part-group pools of one kind for a level of n blocks: key1 wants
  // n x PartsLvlOne / 135 copies, key2 n x PartsLvlTwo / 138, key3 n x PartsLvlThree / 142
  // (whole numbers, remainder dropped). Pools only grow.
  void GrowForLevel(int n, const std::string& key1, const std::string& key2, const std::string& key3);
  // `count` more copies of entry `index`'s template, switched off, queued under `key`.
  void AddCopies(int index, int count, const std::string& key);
  // The key's queue in order (oldest hand-out first); null for an unknown key.
  const Queue* GetQueue(const std::string& key);
  // Level start: RefreshData, then GrowForLevel for each kind of LevelKinds().
  void PrepareForLevel(int blockCount);
  // Everything handed out goes back to rest (rockets, balls and charges reset first), and every
  // robot of the shot controller is destroyed.
  void ResetAll();

 private:
  void EnsureBuilt();
  void GrowPool(int index, const std::string& key);
  int EntryIndexOf(const std::string& key) const;
  GameObject* MakeCopy(int index);
  bool built_ = false;
  Ref<GameObject> copyHolder_;
};

}  // namespace rubble
