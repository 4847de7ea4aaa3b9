#pragma once
// The frame clock as game code reads it. Written only by the frame loop (Scene::RunFrame).
//   time, deltaTime: scaled game seconds. deltaTime = min(real frame * timeScale, 1/3 s), or
//   at most one fixed step while the physics runs slower than real time (Scene::RunFrame).
//   Inside a fixed step, time reads the fixed-step clock and deltaTime reads fixedDeltaTime.
//   unscaledTime, unscaledDeltaTime: real seconds of the frames.
//   timeScale 0 stops fixed steps and every wait in game seconds.
#include <cmath>

namespace rubble {

class Clock;

class Time {
 public:
  static float time() { return float(InFixedStep() ? fixedTime_ : time_); }
  static double timeAsDouble() { return InFixedStep() ? fixedTime_ : time_; }
  // The frame's game time even inside a fixed step (what waits in game seconds count).
  static double frameTimeAsDouble() { return time_; }
  static float deltaTime() { return InFixedStep() ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledTime() { return float(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float fixedTime() { return float(fixedTime_); }
  // Whole fixed steps in `seconds` of game time, rounded: what a wait counted in physics steps
  // (co_await EndOfPhysicsStep() that many times) lasts, the same at any frame rate.
  static long FixedStepsIn(float seconds) { return std::lround(seconds / fixedDeltaTime_); }
  static float timeScale() { return timeScale_; }
  static int frameCount() { return frameCount_; }
  static float maximumDeltaTime() { return kMaximumDeltaTime; }
  // Real seconds since start from the loop's clock; moves on inside a frame.
  static double realtimeSinceStartup();

  // Negative scales are treated as 0.
  static void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }

  // Frame loop only.
  static void Reset(Clock* clock);
  // `gameTimeRuns` false: a frame of a suspended simulation (Scene::SuspendSimulation): real
  // time moves on, game time stands still (deltaTime 0) whatever the time scale.
  // `maxDelta`: the most game time this frame may advance (the 1/3 s cap unless said).
  static void BeginFrame(double realSeconds, bool gameTimeRuns = true, float maxDelta = kMaximumDeltaTime);
  static void BeginFixedStep() { inFixed_ = true; }
  static void EndFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    inFixed_ = false;
  }
  static bool InFixedStep() { return inFixed_; }

 private:
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  static inline double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f, timeScale_ = 1.0f;
  static inline int frameCount_ = 0;
  static inline bool inFixed_ = false;
  static inline Clock* clock_ = nullptr;
};

}  // namespace rubble
