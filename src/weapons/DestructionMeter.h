#pragma once
// How much of the played building is destroyed: the share of its mass in blocks that broke
// (switched off, replaced by their parts), fell onto the kill floor, or moved more than their
// own size from where they stood when play started. A block once counted stays counted: one
// the earthquake's plate carries off and back, or one that rolls back onto its place, does not
// make the meter fall. Also counts the joints torn and the shots fired since then, for the
// play screen's meter and the result card.
//
// Begin takes a source of the building's blocks (a level copy's children, or a played stored
// building's placed blocks); the blocks are read when they first exist, so a stored building
// still being generated is measured from the moment it stands. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class ShotController;

class DestructionMeter final : public Component {
 public:
  using BlockSource = std::function<std::vector<GameObject*>()>;

  Ref<ShotController> shotControllerScript;  // for the shots fired (may be empty)

  // Starts measuring the blocks `source` gives (empty: none yet, asked again each frame).
  void Begin(BlockSource source);
  // Stops measuring; every figure reads 0.
  void Clear();

  // 0..1: the share of the building's mass destroyed or moved off its place.
  float destroyedShare() const;
  std::uint64_t jointsTorn() const;
  int shotsFired() const;
  bool measuring() const { return bool(source_) || !blocks_.empty(); }

  void Update() override;

 private:
  struct Block {
    Ref<GameObject> object;
    Vector3 start;
    float size = 1;  // how far it may move and still count as standing
    float mass = 1;
    bool destroyed = false;  // counted once, for the rest of the round (latched in Update)
  };
  static bool Destroyed(const Block& block);
  void TakeBlocks();
  static Block Measure(GameObject& block);

  BlockSource source_;
  std::vector<Block> blocks_;
  float totalMass_ = 0;
  std::uint64_t jointsAtStart_ = 0;
  int shotsAtStart_ = 0;
};

}  // namespace rubble
