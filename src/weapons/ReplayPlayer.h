#pragma once
// Plays back what the scene's ReplayRecorder kept: from the oldest kept step to the newest, at
// 0.25x to 2x of game time, pausable, seekable, holding on the last step when it gets there
// (resuming from there starts again at the oldest). The picture is the recorded poses only: while it
// plays, the scene's Renderer draws the player's instances in place of the scene's mesh
// renderers, with poses between two steps blended so slow speeds stay smooth.
//
// The game flow suspends the simulation while it plays (Scene::SuspendSimulation); this
// component must be among those kept running. It changes nothing in the scene; the recorder
// must outlive it (both belong to one scene; the recorder, a system, goes last).
//
//   player.recorder = ReplayRecorder::Of(scene);
//   if (player.Begin()) ... scene.SuspendSimulation(...) ...;   player.End();
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/MeshInstance.h"
#include "engine/scene/Component.h"
#include "weapons/ReplayBuffer.h"

namespace rubble {

class ReplayRecorder;

class ReplayPlayer final : public Component {
 public:
  static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f};
  static constexpr int kSpeedCount = 4;
  static constexpr int kNormalSpeed = 2;  // index of 1x

  ReplayRecorder* recorder = nullptr;  // the scene's, found by Begin when not set
  // Called after each frame's advance while playing (the panel's readout).
  std::function<void()> onAdvance;

  // Starts at the oldest kept step, at normal speed and not paused; false (nothing changes)
  // when nothing is recorded.
  bool Begin();
  // Back to the scene's own picture.
  void End();
  bool active() const { return active_; }

  bool paused() const { return paused_; }
  // Resuming at the last step starts again from the oldest.
  void SetPaused(bool paused);
  int speedIndex() const { return speedIndex_; }
  float speed() const { return kSpeeds[speedIndex_]; }
  // An index of kSpeeds; others are refused with a log line.
  void SetSpeedIndex(int index);

  // Shows the picture `seconds` of game time after the oldest kept step (clamped to the
  // recording), back or forth; the pause is kept.
  void Seek(double seconds);
  // Game seconds from the oldest kept step to the one shown, and to the newest.
  double elapsedSeconds() const { return elapsed_; }
  double lengthSeconds() const;
  bool atEnd() const;
  // Frames drawn while playing back since the scene began (frames of a suspended simulation).
  long long framesDrawn() const { return framesDrawn_; }
  std::size_t stepShown() const { return cursor_; }

  // The picture now: every recorded mesh shown at the step shown, blended toward the next.
  void Fill(std::vector<MeshInstance>& out) const;

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  const ReplayBuffer* Buffer() const;
  void Rewind();
  void SeekTo(double elapsed);
  void StepForward();
  void NoteNextStep();
  void AttachToRenderer(bool attach);

  bool active_ = false;
  bool paused_ = false;
  int speedIndex_ = kNormalSpeed;
  double elapsed_ = 0;
  std::size_t cursor_ = 0;  // index of the step shown (applied to state_)
  long long framesDrawn_ = 0;
  std::vector<ReplaySlotState> state_;
  // Poses of the step after the shown one, for blending: nextStep_[slot] == cursor_ + 1 marks
  // a slot the next step moves (without appearing or hiding).
  std::vector<ReplayPose> next_;
  std::vector<std::size_t> nextStep_;
};

}  // namespace rubble
