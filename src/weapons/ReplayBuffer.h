#pragma once
// The instant replay's memory: the last seconds of play as a ring of physics steps, each step
// holding only what changed in it (a shown mesh that moved, appeared or was hidden). Memory is
// bounded by construction: a step that would pass the byte budget, or the kept duration, first
// drops the oldest steps, whose changes are folded into the base state (what was shown, and
// where, just before the oldest kept step). Playback starts from the base and applies steps in
// order (ReplayPlayer).
//
// A slot is one drawn thing with a fixed look (mesh, colour, scale, layer); the recorder
// (ReplayRecorder) gives each shown mesh renderer a slot, and a new one when its look
// changes. Slots it retires are reused once no kept step and no base pose refers to them.
//
// Single-threaded, like the frame loop that fills it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace rubble {

// One change of one slot in one step: 24 bytes. The rotation is kept as its three smallest
// components in 16 bits each (the largest is rebuilt; about 2e-5 of error per component).
struct ReplayPose {
  static constexpr std::uint16_t kLargestMask = 3;  // which component was left out
  static constexpr std::uint16_t kAppears = 4;      // the slot is shown from this step on
  static constexpr std::uint16_t kHides = 8;        // the slot is hidden from this step on (no pose)

  std::uint32_t slot = 0;
  float position[3] = {0, 0, 0};
  std::uint16_t rotation[3] = {0, 0, 0};
  std::uint16_t flags = 0;

  void SetPose(const Vector3& p, const Quaternion& q);
  Vector3 Position() const { return {position[0], position[1], position[2]}; }
  Quaternion Rotation() const;
  // Same stored pose (the quantized rotation compared, so jitter below it records nothing).
  bool SamePose(const ReplayPose& other) const;
};
static_assert(sizeof(ReplayPose) == 24);

// How a slot is drawn; fixed for the slot's life.
struct ReplayLook {
  MeshRef mesh;
  Color color = Color::white();
  Vector3 scale = Vector3::one();  // world scale of the renderer's object
  int layer = 0;
  bool transparent = false;
  bool castShadows = true;
};

// What the base state knows of a slot.
struct ReplaySlotState {
  ReplayPose pose;
  bool shown = false;
};

class ReplayBuffer {
 public:
  struct Limits {
    double seconds = 20;                          // game seconds kept
    std::size_t budgetBytes = std::size_t(48) << 20;  // steps, base and slots together
  };
  struct Step {
    double time = 0;          // game time of the physics step
    std::uint64_t first = 0;  // index of its first change (counted since the buffer was cleared)
    std::uint32_t count = 0;
  };

  ReplayBuffer() : ReplayBuffer(Limits{}) {}
  explicit ReplayBuffer(const Limits& limits);

  const Limits& limits() const { return limits_; }

  // A new slot with `look` (a free one is reused). The recorder retires it when the look no
  // longer applies; it is freed when nothing kept refers to it.
  std::uint32_t AddSlot(ReplayLook look);
  void RetireSlot(std::uint32_t slot);
  const ReplayLook& look(std::uint32_t slot) const { return slots_[slot].look; }
  std::size_t slotCount() const { return slots_.size(); }
  std::size_t freeSlotCount() const { return freeSlots_.size(); }

  // Keeps one physics step taken at game time `time` with its changes (slots from AddSlot).
  // Steps older than the kept duration, and as many more as the budget needs, are dropped
  // first. A step too large for the budget on its own starts the buffer over (logged).
  void AddStep(double time, std::span<const ReplayPose> changes);
  // Forgets every step, the base and the slots.
  void Clear();

  std::size_t stepCount() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  const Step& step(std::size_t index) const { return steps_[index]; }
  const ReplayPose& change(std::uint64_t index) const;
  // The state just before the oldest kept step, one entry per slot.
  const std::vector<ReplaySlotState>& base() const { return base_; }
  // Game seconds from the oldest kept step to the newest.
  double keptSeconds() const { return steps_.empty() ? 0 : steps_.back().time - steps_.front().time; }

  // Bytes held now: change chunks, step list, base and slot table (capacities, not sizes).
  std::size_t bytesUsed() const;

  // Applies one change to a state vector (base or a player's copy), growing it to the slot.
  static void Apply(std::vector<ReplaySlotState>& state, const ReplayPose& change);

 private:
  static constexpr std::size_t kChunkChanges = 4096;  // 96 KiB per chunk
  struct Chunk {
    ReplayPose changes[kChunkChanges];
  };
  struct Slot {
    ReplayLook look;
    std::uint64_t lastStep = 0;  // serial of the newest step that changed it
    bool retired = false;
    bool free = false;
  };

  void DropOldest();
  void ReleaseChunks();
  void FreeUnusedSlots();
  std::size_t BytesWith(std::size_t moreChanges) const;
  ReplayPose& At(std::uint64_t index);

  Limits limits_;
  std::deque<Step> steps_;
  std::deque<std::unique_ptr<Chunk>> chunks_;
  std::unique_ptr<Chunk> spare_;       // one released chunk kept, so the ring does not churn
  std::uint64_t chunkBase_ = 0;        // change index of chunks_.front()->changes[0]
  std::uint64_t end_ = 0;              // index of the next change
  std::uint64_t stepSerial_ = 0;       // serial of the next step
  std::uint64_t oldestSerial_ = 0;     // serial of steps_.front()
  std::vector<ReplaySlotState> base_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  int dropsSinceSweep_ = 0;
};

}  // namespace rubble
