#include "engine/app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/scene/Scene.h"

namespace rubble {

HeadlessResult HeadlessRunner::Run(Scene& scene, int frames) {
  scene.SetInputSource(source_ ? source_ : &input_);
  HeadlessResult result;
  using Wall = std::chrono::steady_clock;
  stopped_ = false;
  for (int i = 0; i < frames && !stopped_; ++i) {
    if (beforeFrame_) beforeFrame_(i, frames);
    auto begin = Wall::now();
    scene.RunFrame();
    double seconds = std::chrono::duration<double>(Wall::now() - begin).count();
    result.wallSeconds += seconds;
    result.worstFrameSeconds = std::max(result.worstFrameSeconds, seconds);
    ++result.frames;
    if (afterFrame_) afterFrame_(i, frames);
  }
  return result;
}

void HeadlessRunner::Describe(const HeadlessResult& result, RunSummary& summary) {
  summary.Set("frames", static_cast<long long>(result.frames));
  summary.Set("fps", std::round(result.fps() * 10) / 10);
}

}  // namespace rubble
