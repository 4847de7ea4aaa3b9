// CPU cost of the UI per frame: touch routing, layout and drawing (the ImGui draw lists built
// on the CPU, as the window's frame builds them; the GPU's share is not counted) of the widget
// gallery, of one panel of 60 widgets and of a help page of long wrapped text, at 1280 x 720. Goal: under 0.5 ms a frame each.
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../support/FigureReporter.h"

#include "engine/core/Clock.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetGallery.h"

namespace {

using namespace rubble;

constexpr double kGoalMs = 0.5;

std::string Phrase(std::string_view key) {
  // Every key has a phrase of a realistic length, with a token place in some.
  return "Phrase for " + std::string(key) + (key.size() % 2 ? " {CurrentLvl}" : "");
}

template <class T>
T& Place(Scene& scene, Transform& parent, const std::string& name, Vector2 anchor, Vector2 size) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, size);
  return object.AddComponent<T>();
}

// A settings-like panel: 20 buttons, 15 sliders, 15 toggles and 10 localized texts in a grid.
void BuildSixtyWidgetPanel(Scene& scene) {
  GameObject& root = scene.CreateObject("Panel60");
  root.AddComponent<RectTransform>().Stretch(20);
  root.AddComponent<Panel>();
  for (int i = 0; i < 60; ++i) {
    const Vector2 anchor{0.1f + 0.2f * float(i % 5), 0.95f - 0.075f * float(i / 5)};
    const std::string name = "Widget" + std::to_string(i);
    if (i < 20) {
      auto& b = Place<Button>(scene, root.transform(), name, anchor, {330, 70});
      b.labelKey = "Button" + std::to_string(i);
      if (i % 4 == 0) b.icon = Icon(i % kIconCount);
    } else if (i < 35) {
      Place<Slider>(scene, root.transform(), name, anchor, {330, 70}).SetValueWithoutNotify(float(i % 10) / 10);
    } else if (i < 50) {
      auto& t = Place<Toggle>(scene, root.transform(), name, anchor, {330, 70});
      t.labelKey = "Toggle" + std::to_string(i);
      t.SetIsOnWithoutNotify(i % 2);
    } else {
      auto& t = Place<LocalizedText>(scene, root.transform(), name, anchor, {330, 70});
      t.key = "Text" + std::to_string(i);
      t.SetToken("CurrentLvl", std::to_string(i));
    }
  }
}

// A help page: a title and three long paragraphs wrapped in a large box.
void BuildHelpPage(Scene& scene) {
  GameObject& root = scene.CreateObject("HelpPanel");
  root.AddComponent<RectTransform>().Stretch(120);
  root.AddComponent<Panel>().modal = true;
  auto& body = Place<Text>(scene, root.transform(), "HelpBody", {0.5f, 0.5f}, {1500, 600});
  std::string paragraph =
      "Коснитесь здания, чтобы запустить в это место выбранное оружие. Оружие меняется стрелками на панели "
      "выбора. Заряды C4 прилипают там, куда упали: нажмите «Взорвать», чтобы их подорвать.";
  body.text = paragraph + "\n" + paragraph + "\n" + paragraph;
  body.alignment = TextAlign::Left;
  Place<Button>(scene, root.transform(), "HelpClose", {0.5f, 0.1f}, {400, 110}).labelKey = "ButtonClose";
}

// One frame as the window makes it: ImGui frame, the scene's frame (touch routing, layout and
// drawing of the UI), ImGui's draw data.
void RunUiFrames(benchmark::State& state, void (*build)(Scene&)) {
  Screen::SetSize(1280, 720);
  std::string error;
  auto layer = ImGuiLayer::CreateWithoutBackends(error);
  if (!layer) {
    state.SkipWithError(error.c_str());
    return;
  }
  ManualClock clock(1.0 / 60.0);
  Scene scene(&clock);
  UiSystem& ui = scene.AddSystem<UiSystem>(scene);
  ui.SetPhraseLookup(Phrase);
  build(scene);
  for (int i = 0; i < 3; ++i) {  // fonts baked, Starts run
    layer->BeginFrame();
    scene.RunFrame();
    layer->EndFrame();
  }
  for (auto _ : state) {
    layer->BeginFrame();
    scene.RunFrame();
    layer->EndFrame();
  }
  state.counters["widgets"] = double(ui.ShownWidgets().size());
}

void BM_GalleryFrame(benchmark::State& state) {
  RunUiFrames(state, [](Scene& scene) { BuildWidgetGallery(scene); });
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

void BM_SixtyWidgetPanelFrame(benchmark::State& state) { RunUiFrames(state, BuildSixtyWidgetPanel); }
BENCHMARK(BM_SixtyWidgetPanelFrame)->Unit(benchmark::kMillisecond);

void BM_HelpPageFrame(benchmark::State& state) { RunUiFrames(state, BuildHelpPage); }
BENCHMARK(BM_HelpPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return rubble::bench::RunAndPrintFigures(argc, argv, rubble::bench::FigureTime::Cpu, kGoalMs);
}
