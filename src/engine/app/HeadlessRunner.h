#pragma once
// Runs a scene for a number of frames on a manual clock (60 frames a second unless told
// otherwise) with scripted input, and measures the real time the frames took.
#include <functional>

#include "engine/app/RunSummary.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"

namespace rubble {

class Scene;

struct HeadlessResult {
  int frames = 0;
  double wallSeconds = 0;  // real time spent inside the frames
  double worstFrameSeconds = 0;
  // Frames per second of the real machine (frames / wallSeconds).
  double fps() const { return wallSeconds > 0 ? frames / wallSeconds : 0; }
};

class HeadlessRunner {
 public:
  // The scene must have been made with `clock()` as its clock.
  HeadlessRunner() = default;
  ManualClock& clock() { return clock_; }
  ScriptedInput& input() { return input_; }

  HeadlessResult Run(Scene& scene, int frames);
  // Called before each frame of Run with the frame's index (0 to frames - 1) and the count,
  // e.g. to switch the renderer on for the last frame only.
  void SetBeforeFrame(std::function<void(int index, int frames)> hook) { beforeFrame_ = std::move(hook); }
  // Called after each frame of Run, as SetBeforeFrame's hook before it.
  void SetAfterFrame(std::function<void(int index, int frames)> hook) { afterFrame_ = std::move(hook); }
  // The scene's input during Run: input() unless another source is given (a script driver).
  void SetInput(InputSource* source) { source_ = source; }
  // Ends Run after the frame being run (from inside a frame or a hook).
  void Stop() { stopped_ = true; }
  // Adds "frames" and "fps" to the summary.
  static void Describe(const HeadlessResult& result, RunSummary& summary);

 private:
  ManualClock clock_{1.0 / 60.0};
  ScriptedInput input_;
  std::function<void(int, int)> beforeFrame_;
  std::function<void(int, int)> afterFrame_;
  InputSource* source_ = nullptr;
  bool stopped_ = false;
};

}  // namespace rubble
