#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace rubble {

double Time::realtimeSinceStartup() { return clock_ ? clock_->NowSeconds() : unscaledTime_; }

void Time::Reset(Clock* clock) {
  time_ = fixedTime_ = unscaledTime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixed_ = false;
  clock_ = clock;
}

void Time::BeginFrame(double realSeconds, bool gameTimeRuns, float maxDelta) {
  realSeconds = std::max(0.0, realSeconds);
  ++frameCount_;
  unscaledDeltaTime_ = float(realSeconds);
  unscaledTime_ += realSeconds;
  maxDelta = std::clamp(maxDelta, 0.0f, kMaximumDeltaTime);
  deltaTime_ = gameTimeRuns ? std::min(float(realSeconds * timeScale_), maxDelta) : 0.0f;
  time_ += deltaTime_;
}

}  // namespace rubble
