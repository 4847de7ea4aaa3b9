/*
 * Replays a recording by keeping a private copy of the slot states and applying recorded steps to
 * it. Begin rewinds to the oldest step and hooks Fill into the renderer; from then on Update moves
 * elapsed_ on, SeekTo applies the steps that have come due, and Fill turns state_ into mesh
 * instances. cursor_ ties them together: state_ holds the picture at that step, and next_ the
 * poses of the step after it. Steps apply only forwards, so going back means Rewind.
 */
#include "weapons/ReplayPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "weapons/ReplayRecorder.h"

namespace rubble {

namespace {

// Marks a slot that no look-ahead has touched; it never equals the index of a real step.
constexpr std::size_t kNoStep = ~std::size_t(0);

}  // namespace

const ReplayBuffer* ReplayPlayer::Buffer() const { return recorder ? &recorder->buffer() : nullptr; }

bool ReplayPlayer::Begin() {
  if (!recorder) recorder = ReplayRecorder::Of(scene());
  const ReplayBuffer* buffer = Buffer();
  if (!buffer || buffer->empty()) return false;
  active_ = true;
  paused_ = false;
  speedIndex_ = kNormalSpeed;
  // Fills state_ before the renderer is given a source that reads it. Rewind reads step 0, hence
  // the check for an empty buffer above.
  Rewind();
  AttachToRenderer(true);
  return true;
}

void ReplayPlayer::End() {
  // OnDestroy also comes here: a player that is not playing must not take away the renderer's mesh
  // source.
  if (!active_) return;
  active_ = false;
  AttachToRenderer(false);
  state_.clear();
  next_.clear();
  nextStep_.clear();
}

void ReplayPlayer::OnDestroy() { End(); }

void ReplayPlayer::AttachToRenderer(bool attach) {
  Renderer* renderer = scene().GetSystem<Renderer>();
  if (!renderer) return;  // headless without pictures: nothing to draw
  if (!attach) {
    renderer->SetMeshSource(nullptr);
    return;
  }
  // The renderer keeps this callback, so it holds a Ref and tests it on each call instead of
  // relying on a bare pointer.
  renderer->SetMeshSource([self = Ref<ReplayPlayer>(this)](std::vector<MeshInstance>& out) {
    if (self) self->Fill(out);
  });
}

double ReplayPlayer::lengthSeconds() const {
  const ReplayBuffer* buffer = Buffer();
  return buffer ? buffer->keptSeconds() : 0;
}

bool ReplayPlayer::atEnd() const {
  const ReplayBuffer* buffer = Buffer();
  // Adding 1 to the cursor, rather than taking 1 from the count, keeps an empty buffer from
  // wrapping to a huge number; it counts as the end.
  return !buffer || cursor_ + 1 >= buffer->stepCount();
}

void ReplayPlayer::SetPaused(bool paused) {
  // Without the rewind, the next Update would find the end again and pause at once.
  if (!paused && active_ && atEnd()) Rewind();
  paused_ = paused;
}

void ReplayPlayer::SetSpeedIndex(int index) {
  if (index < 0 || index >= kSpeedCount) {
    Log::Warning("replay: there is no speed " + std::to_string(index) + "; the speeds are 0 to " +
                 std::to_string(kSpeedCount - 1));
    return;
  }
  speedIndex_ = index;
}

// Needs a buffer with at least one step. The base is the state before step 0, so that step is
// applied here and cursor_ 0 already shows it.
void ReplayPlayer::Rewind() {
  const ReplayBuffer& buffer = *Buffer();
  state_ = buffer.base();
  next_.clear();
  nextStep_.clear();
  cursor_ = 0;
  elapsed_ = 0;
  for (std::uint64_t i = 0; i < buffer.step(0).count; ++i) ReplayBuffer::Apply(state_, buffer.change(buffer.step(0).first + i));
  NoteNextStep();
}

// The caller makes sure that a next step exists. Steps cannot be skipped, as each holds only what
// changed since the one before.
void ReplayPlayer::StepForward() {
  const ReplayBuffer& buffer = *Buffer();
  ++cursor_;
  const ReplayBuffer::Step& step = buffer.step(cursor_);
  for (std::uint64_t i = 0; i < step.count; ++i) ReplayBuffer::Apply(state_, buffer.change(step.first + i));
  NoteNextStep();
}

// Old marks need no clearing: a slot moved by step 5 is marked 5, and once cursor_ is 5 Fill looks
// for 6.
void ReplayPlayer::NoteNextStep() {
  const ReplayBuffer& buffer = *Buffer();
  if (cursor_ + 1 >= buffer.stepCount()) return;
  const ReplayBuffer::Step& step = buffer.step(cursor_ + 1);
  for (std::uint64_t i = 0; i < step.count; ++i) {
    const ReplayPose& change = buffer.change(step.first + i);
    // An appearing slot has no earlier pose to blend from, and a hiding change has no pose, so
    // blending would pull the mesh toward the origin.
    if (change.flags & (ReplayPose::kAppears | ReplayPose::kHides)) continue;
    if (change.slot >= next_.size()) {
      next_.resize(size_t(change.slot) + 1);
      nextStep_.resize(size_t(change.slot) + 1, kNoStep);
    }
    next_[change.slot] = change;
    nextStep_[change.slot] = cursor_ + 1;
  }
}

// Moves forwards only; Seek rewinds first when going back. With steps at 10.00, 10.02 and 10.04,
// an elapsed time of 0.03 stops at the second step. The small tolerance lets a step that is due
// exactly now count despite rounding.
void ReplayPlayer::SeekTo(double elapsed) {
  const ReplayBuffer& buffer = *Buffer();
  const double origin = buffer.step(0).time;
  elapsed_ = std::clamp(elapsed, 0.0, lengthSeconds());
  while (cursor_ + 1 < buffer.stepCount() && buffer.step(cursor_ + 1).time - origin <= elapsed_ + 1e-9) StepForward();
}

void ReplayPlayer::Seek(double seconds) {
  if (!active_ || !Buffer() || Buffer()->empty()) return;
  if (seconds < elapsed_) Rewind();  // steps only apply forwards: back means again from the base
  SeekTo(seconds);
}

void ReplayPlayer::Update() {
  if (!active_) return;
  const ReplayBuffer* buffer = Buffer();
  // Checked before anything reads a step, since the buffer can be cleared while cursor_ still
  // points into it.
  if (!buffer || cursor_ >= buffer->stepCount()) {
    Log::Warning("replay: the recording went away during playback; back to the live picture");
    End();
    return;
  }
  // Real seconds times the speed: 1x shows the game seconds as they were played.
  if (!paused_ && scene().simulationSuspended()) SeekTo(elapsed_ + double(Time::unscaledDeltaTime()) * speed());
  // SetPaused(false) starts over from here. onAdvance is called on paused frames too.
  if (atEnd()) paused_ = true;  // holds on the last step
  if (onAdvance) onAdvance();
}

void ReplayPlayer::LateUpdate() {
  // Paused frames count as well.
  if (active_ && scene().simulationSuspended()) ++framesDrawn_;
}

void ReplayPlayer::Fill(std::vector<MeshInstance>& out) const {
  const ReplayBuffer* buffer = Buffer();
  if (!active_ || !buffer || cursor_ >= buffer->stepCount()) return;
  float blend = 0;
  if (cursor_ + 1 < buffer->stepCount()) {
    const double shown = buffer->step(cursor_).time, next = buffer->step(cursor_ + 1).time;
    const double origin = buffer->step(0).time;
    // Two steps with the same time would divide by zero, so blend stays 0. With steps at 0.02 and
    // 0.04 after the oldest and elapsed_ 0.03, it is 0.01 / 0.02 = 0.5.
    if (next > shown) blend = float(std::clamp((elapsed_ - (shown - origin)) / (next - shown), 0.0, 1.0));
  }
  out.reserve(state_.size());
  for (std::uint32_t slot = 0; slot < state_.size(); ++slot) {
    const ReplaySlotState& s = state_[slot];
    // look() does not check its index, so slots beyond the buffer's table are passed over.
    if (!s.shown || slot >= buffer->slotCount()) continue;
    const ReplayLook& look = buffer->look(slot);
    MeshInstance instance;
    instance.mesh = look.mesh.get();
    instance.position = s.pose.Position();
    instance.rotation = s.pose.Rotation();
    // Only slots that the next step moves are blended; the others hold their pose until a step
    // changes them.
    if (blend > 0 && slot < nextStep_.size() && nextStep_[slot] == cursor_ + 1) {
      instance.position = Vector3::Lerp(instance.position, next_[slot].Position(), blend);
      instance.rotation = Quaternion::Lerp(instance.rotation, next_[slot].Rotation(), blend);
    }
    instance.scale = look.scale;
    instance.color = look.color;
    instance.layer = look.layer;
    instance.transparent = look.transparent;
    instance.castShadows = look.castShadows;
    out.push_back(instance);
  }
}

}  // namespace rubble
