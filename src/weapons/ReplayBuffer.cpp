/*
 * Packs the poses of each physics step and keeps a sliding window of them. AddStep drops steps
 * from the front until the new one fits, and DropOldest folds each dropped step into base_, so
 * base_ plus the kept steps still gives the picture at every kept step. Between two calls of
 * Clear, change indices and step serials only grow: chunkBase_ turns an index into a place in the
 * chunks, and oldestSerial_ tells which slots the kept steps may still use.
 */
#include "weapons/ReplayBuffer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace rubble {

namespace {

// The three smaller components of a unit quaternion lie within ±1/√2.
constexpr float kSmallest = 0.70710678f;
constexpr float kLevels = 65535.0f;
constexpr int kSweepEverySteps = 50;  // freeing unused slots costs a pass over the slot table

// The clamp keeps a component that rounding pushed past the limit from wrapping in 16 bits. Zero
// gives 0.5 x 65535 = 32767.5, stored as 32768, which Dequantize turns into about 0.00001.
std::uint16_t Quantize(float component) {
  float unit = std::clamp((component / kSmallest + 1.0f) * 0.5f, 0.0f, 1.0f);
  return std::uint16_t(std::lround(unit * kLevels));
}

float Dequantize(std::uint16_t stored) { return (float(stored) / kLevels * 2.0f - 1.0f) * kSmallest; }

}  // namespace

void ReplayPose::SetPose(const Vector3& p, const Quaternion& q) {
  position[0] = p.x;
  position[1] = p.y;
  position[2] = p.z;
  const float c[4] = {q.x, q.y, q.z, q.w};
  int largest = 0;
  for (int i = 1; i < 4; ++i)
    if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
  // q and -q are the same rotation: store the one whose left-out component is positive.
  const float sign = c[largest] < 0 ? -1.0f : 1.0f;
  for (int i = 0, out = 0; i < 4; ++i)
    if (i != largest) rotation[out++] = Quantize(sign * c[i]);
  // Replaces only the two index bits, so kAppears or kHides set earlier survive.
  flags = std::uint16_t((flags & ~kLargestMask) | std::uint16_t(largest));
}

Quaternion ReplayPose::Rotation() const {
  const int largest = flags & kLargestMask;
  float c[4];
  float sum = 0;
  for (int i = 0, in = 0; i < 4; ++i) {
    if (i == largest) continue;
    c[i] = Dequantize(rotation[in++]);
    sum += c[i] * c[i];
  }
  // For a unit quaternion the sum stays near 0.75 or below. A default pose, with three stored
  // zeros, gives 3 x 0.5 = 1.5, and max keeps its root from being NaN.
  c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
  return Quaternion(c[0], c[1], c[2], c[3]).normalized();
}

// The left-out index must match too: the same three numbers around another gap are another
// rotation. The slot, kAppears and kHides are not compared.
bool ReplayPose::SamePose(const ReplayPose& other) const {
  return position[0] == other.position[0] && position[1] == other.position[1] && position[2] == other.position[2] &&
         rotation[0] == other.rotation[0] && rotation[1] == other.rotation[1] && rotation[2] == other.rotation[2] &&
         (flags & kLargestMask) == (other.flags & kLargestMask);
}

ReplayBuffer::ReplayBuffer(const Limits& limits) : limits_(limits) {}

std::uint32_t ReplayBuffer::AddSlot(ReplayLook look) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = std::uint32_t(slots_.size());
    slots_.emplace_back();
  }
  // lastStep starts at the serial the next step will get, so a slot retired at once still outlives
  // that step.
  slots_[slot] = Slot{std::move(look), stepSerial_, false, false};
  return slot;
}

// Only marks the slot: kept steps and the base may still draw it, so FreeUnusedSlots decides when
// its number is free.
void ReplayBuffer::RetireSlot(std::uint32_t slot) {
  if (slot < slots_.size()) slots_[slot].retired = true;
}

// With chunkBase_ 4096, index 10000 has offset 5904: chunk 1, entry 1808. The index must lie in a
// held chunk; nothing checks it.
ReplayPose& ReplayBuffer::At(std::uint64_t index) {
  const std::uint64_t offset = index - chunkBase_;
  return chunks_[size_t(offset / kChunkChanges)]->changes[offset % kChunkChanges];
}

const ReplayPose& ReplayBuffer::change(std::uint64_t index) const {
  const std::uint64_t offset = index - chunkBase_;
  return chunks_[size_t(offset / kChunkChanges)]->changes[offset % kChunkChanges];
}

// Forecasts the size with one more step. The division rounds up: 4097 changes need 2 chunks. The
// spare is counted on top even if the new changes would use it, so the result can be one chunk
// high.
std::size_t ReplayBuffer::BytesWith(std::size_t moreChanges) const {
  // Chunks needed to hold what is kept plus the new changes.
  const std::uint64_t held = end_ - chunkBase_ + moreChanges;
  const std::size_t chunks = size_t((held + kChunkChanges - 1) / kChunkChanges) + (spare_ ? 1 : 0);
  return chunks * sizeof(Chunk) + (steps_.size() + 1) * sizeof(Step) + base_.capacity() * sizeof(ReplaySlotState) +
         slots_.capacity() * sizeof(Slot) + freeSlots_.capacity() * sizeof(std::uint32_t);
}

std::size_t ReplayBuffer::bytesUsed() const {
  return (chunks_.size() + (spare_ ? 1 : 0)) * sizeof(Chunk) + steps_.size() * sizeof(Step) +
         base_.capacity() * sizeof(ReplaySlotState) + slots_.capacity() * sizeof(Slot) +
         freeSlots_.capacity() * sizeof(std::uint32_t);
}

void ReplayBuffer::AddStep(double time, std::span<const ReplayPose> changes) {
  while (!steps_.empty() && time - steps_.front().time >= limits_.seconds) DropOldest();
  while (!steps_.empty() && BytesWith(changes.size()) > limits_.budgetBytes) DropOldest();
  // Still true only once the loop above has emptied steps_, so dropping more cannot help.
  if (BytesWith(changes.size()) > limits_.budgetBytes) {
    Log::Warning("replay: one physics step of " + std::to_string(changes.size()) +
                 " changes does not fit the replay budget of " + std::to_string(limits_.budgetBytes) +
                 " bytes; the replay starts over");
    Clear();
    return;
  }
  steps_.push_back({time, end_, std::uint32_t(changes.size())});
  if (steps_.size() == 1) oldestSerial_ = stepSerial_;
  for (const ReplayPose& c : changes) {
    // The held chunks are full, as at end_ 4096 with one chunk from index 0. The spare is used up
    // before a new one is allocated.
    if (end_ - chunkBase_ == chunks_.size() * kChunkChanges)
      chunks_.push_back(spare_ ? std::move(spare_) : std::make_unique<Chunk>());
    At(end_++) = c;
    if (c.slot < slots_.size()) slots_[c.slot].lastStep = stepSerial_;
  }
  ++stepSerial_;
}

// Needs a kept step. Its changes are folded in before ReleaseChunks runs, which may free the chunk
// they are read from.
void ReplayBuffer::DropOldest() {
  const Step oldest = steps_.front();
  for (std::uint64_t i = oldest.first; i < oldest.first + oldest.count; ++i) Apply(base_, change(i));
  steps_.pop_front();
  ++oldestSerial_;
  ReleaseChunks();
  if (++dropsSinceSweep_ >= kSweepEverySteps) FreeUnusedSlots();
}

// A chunk goes only when all its changes precede the first kept one: with chunkBase_ 0 and first
// kept 5000, one chunk goes, and the remaining offset of 904 stops the loop.
void ReplayBuffer::ReleaseChunks() {
  const std::uint64_t firstKept = steps_.empty() ? end_ : steps_.front().first;
  while (!chunks_.empty() && firstKept - chunkBase_ >= kChunkChanges) {
    if (!spare_) spare_ = std::move(chunks_.front());
    chunks_.pop_front();
    chunkBase_ += kChunkChanges;
  }
}

void ReplayBuffer::FreeUnusedSlots() {
  dropsSinceSweep_ = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.free || !slot.retired || slot.lastStep >= oldestSerial_) continue;
    // The base still draws this slot; it must wait until the step that hides it has been folded
    // in.
    if (i < base_.size() && base_[i].shown) continue;
    slot = Slot{};
    slot.free = true;
    // The next user of this number must start hidden, without the old pose.
    if (i < base_.size()) base_[i] = {};
    freeSlots_.push_back(i);
  }
}

// Swapping with empty vectors gives their memory back, which clear() would not, and BytesWith
// counts capacities. stepSerial_ runs on.
void ReplayBuffer::Clear() {
  steps_.clear();
  chunks_.clear();
  spare_.reset();
  chunkBase_ = end_ = 0;
  oldestSerial_ = stepSerial_;
  std::vector<ReplaySlotState>().swap(base_);
  std::vector<Slot>().swap(slots_);
  std::vector<std::uint32_t>().swap(freeSlots_);
  dropsSinceSweep_ = 0;
}

void ReplayBuffer::Apply(std::vector<ReplaySlotState>& state, const ReplayPose& change) {
  if (change.slot >= state.size()) state.resize(size_t(change.slot) + 1);
  ReplaySlotState& s = state[change.slot];
  // A hiding change carries no pose, so the last one is left as it was.
  if (change.flags & ReplayPose::kHides) {
    s.shown = false;
    return;
  }
  s.pose = change;
  // kAppears belongs to the step, not the state; the index bits stay because Rotation needs them.
  s.pose.flags &= ReplayPose::kLargestMask;
  s.shown = true;
}

}  // namespace rubble
