// Per-frame cost of the engine core: 10,000 objects with one updating component each.
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
#include <benchmark/benchmark.h>

#include "../support/FigureReporter.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {

using namespace rubble;

class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override {
    angle += 90.0f * Time::deltaTime();
    transform().SetLocalRotation(Quaternion::Euler(0, angle, 0));
  }
};

class Counter : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class Ticker : public Component {
 public:
  int ticks = 0;
  Task Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  void Start() override { StartTask(Tick()); }
};

enum class Kind { Spinner, Counter, Task };

void Populate(Scene& scene, int count, Kind kind) {
  for (int i = 0; i < count; ++i) {
    GameObject& go = scene.CreateObject("block");
    go.transform().SetPosition({float(i % 100), 0, float(i / 100)});
    switch (kind) {
      case Kind::Spinner: go.AddComponent<Spinner>(); break;
      case Kind::Counter: go.AddComponent<Counter>(); break;
      case Kind::Task: go.AddComponent<Ticker>(); break;
    }
  }
}

// Each component turns its object a little every frame (a rotation built from Euler angles).
void BM_Frame10kSpinning(benchmark::State& state) {
  ManualClock clock(1.0 / 60.0);
  Scene scene(&clock);
  Populate(scene, int(state.range(0)), Kind::Spinner);
  scene.RunFrame();
  for (auto _ : state) scene.RunFrame();
}
BENCHMARK(BM_Frame10kSpinning)->Arg(10000)->Unit(benchmark::kMillisecond);

// The engine's own cost: each Update only counts.
void BM_Frame10kCounting(benchmark::State& state) {
  ManualClock clock(1.0 / 60.0);
  Scene scene(&clock);
  Populate(scene, int(state.range(0)), Kind::Counter);
  scene.RunFrame();
  for (auto _ : state) scene.RunFrame();
}
BENCHMARK(BM_Frame10kCounting)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Frame10kTasks(benchmark::State& state) {
  ManualClock clock(1.0 / 60.0);
  Scene scene(&clock);
  Populate(scene, int(state.range(0)), Kind::Task);
  scene.RunFrame();
  for (auto _ : state) scene.RunFrame();
}
BENCHMARK(BM_Frame10kTasks)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Instantiate100(benchmark::State& state) {
  ManualClock clock(1.0 / 60.0);
  Scene scene(&clock);
  GameObject& prefab = scene.CreateTemplate("block");
  for (int i = 0; i < 6; ++i) scene.CreateObject("probe", &prefab.transform()).AddComponent<Spinner>();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) scene.Destroy(scene.Instantiate(prefab));
    scene.RunFrame();
  }
}
BENCHMARK(BM_Instantiate100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return rubble::bench::RunAndPrintFigures(argc, argv, rubble::bench::FigureTime::Real);
}
