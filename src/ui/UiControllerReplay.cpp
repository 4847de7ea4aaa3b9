// The instant replay's part of the game flow: play is recorded from its start; a restart or
// the way back to the menu forgets what was recorded; the replay button (or R) shows the
// recording with the simulation suspended, and the live button (R, Esc) resumes play.
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_set>

#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "ui/MusicController.h"
#include "ui/UiController.h"
#include "ui/WidgetWiring.h"
#include "weapons/ReplayPlayer.h"
#include "weapons/ReplayRecorder.h"
#include "weapons/ShotController.h"

namespace rubble {

namespace {

constexpr double kReadoutStep = 0.1;  // seconds the time readout counts in

void AddTree(const GameObject& object, const Component* except, std::unordered_set<const Component*>& into) {
  for (const auto& component : object.components())
    if (component.get() != except) into.insert(component.get());
  for (const Transform* child : object.transform().children()) AddTree(child->gameObject(), except, into);
}

// A number as the language writes it: 0.25 in English, 0,25 in Russian.
std::string Decimal(const char* format, double value, const std::string& language) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  std::string shown = text;
  if (language == "Russian")
    for (char& c : shown)
      if (c == '.') c = ',';
  return shown;
}

std::string Seconds(double seconds, const std::string& language) {
  return Decimal("%.1f", std::floor(seconds / kReadoutStep + 1e-6) * kReadoutStep, language);
}

}  // namespace

void UiController::BeginReplayRecording() {
  if (ReplayRecorder* recorder = ReplayRecorder::Of(scene())) {
    recorder->Clear();
    recorder->SetRecording(true);
  }
}

void UiController::ClearReplay(bool keepRecording) {
  if (Replaying()) ReturnToLive();
  if (ReplayRecorder* recorder = ReplayRecorder::Of(scene())) {
    recorder->Clear();
    recorder->SetRecording(keepRecording);
  }
}

bool UiController::Replaying() const { return replayPlayer && replayPlayer->active(); }

void UiController::WireReplayButtons() {
  BindClick(replayBtn, [this] { StartReplay(); });
  BindClick(replayLiveBtn, [this] { ReturnToLive(); });
  BindClick(replayPauseBtn, [this] { ToggleReplayPause(); });
  for (size_t i = 0; i < replaySpeedBtns.size(); ++i) BindClick(replaySpeedBtns[i], [this, i] { SetReplaySpeed(int(i)); });
  if (replayProgressSlider) {
    replayProgressSlider->onValueChanged.RemoveAllListeners();
    replayProgressSlider->onValueChanged.AddListener([this](float share) { SeekReplay(share); });
  }
  if (replayPlayer) replayPlayer->onAdvance = [this] { RefreshReplayPanel(); };
}

bool UiController::StartReplay() {
  if (!replayPlayer || Replaying() || CurrentScreen() != "play") return false;
  if (!replayPlayer->recorder) replayPlayer->recorder = ReplayRecorder::Of(scene());
  if (!replayPlayer->Begin()) return false;
  PlayClick(okClick);
  hiddenForReplay_.clear();
  auto hide = [this](GameObject* object) {
    if (!object) return;
    hiddenForReplay_.emplace_back(object, object->activeSelf());
    object->SetActive(false);
  };
  // The play controls go, but not the camera's sticks and buttons among them.
  if (ControlPanel)
    for (Transform* child : ControlPanel->transform().children())
      if (&child->gameObject() != JoystickGO.get() && &child->gameObject() != FreeJoystickControlPanel.get())
        hide(&child->gameObject());
  for (const Ref<GameObject>& shown : {ChangeWeaponPanel, WeaponBoomBtn, meterPanel, resultCardPanel}) hide(shown.get());
  Show(replayPanel, true);
  replayTimeShown_.clear();
  RefreshReplayPanel();
  // What keeps running: the screens' widgets, the camera's controls (not its shot controller),
  // this controller, the player and the music. Everything else waits with the simulation.
  auto keep = std::make_shared<std::unordered_set<const Component*>>();
  if (replayPanel) AddTree(replayPanel->transform().root().gameObject(), nullptr, *keep);
  if (mainCamera) AddTree(mainCamera->transform().root().gameObject(), shotControllerScript.get(), *keep);
  keep->insert(this);
  keep->insert(replayPlayer.get());
  scene().SuspendSimulation([keep](const Component& c) {
    return keep->count(&c) > 0 || dynamic_cast<const MusicController*>(&c) != nullptr;
  });
  return true;
}

void UiController::ReturnToLive() {
  if (!Replaying()) return;
  PlayClick(closeClick);
  replayPlayer->End();
  scene().ResumeSimulation();
  Show(replayPanel, false);
  for (const auto& [object, shown] : hiddenForReplay_)
    if (object) object->SetActive(shown);
  hiddenForReplay_.clear();
}

bool UiController::ToggleReplay() {
  if (Replaying()) {
    ReturnToLive();
    return true;
  }
  return StartReplay();
}

void UiController::ToggleReplayPause() {
  if (!Replaying()) return;
  PlayClick(okClick);
  replayPlayer->SetPaused(!replayPlayer->paused());
  RefreshReplayPanel();
}

void UiController::SetReplaySpeed(int index) {
  if (!Replaying()) return;
  PlayClick(okClick);
  replayPlayer->SetSpeedIndex(index);
  RefreshReplayPanel();
}

void UiController::SeekReplay(float share) {
  if (!Replaying()) return;
  replayPlayer->Seek(double(share) * replayPlayer->lengthSeconds());
  RefreshReplayPanel();
}

void UiController::RefreshReplayPanel() {
  if (!replayPlayer) return;
  const ReplayPlayer& player = *replayPlayer;
  if (replayPauseBtn) replayPauseBtn->icon = player.paused() ? Icon::Play : Icon::Pause;
  const std::string language = services_ ? services_->localization.CurrentLanguage() : std::string();
  for (size_t i = 0; i < replaySpeedBtns.size(); ++i)
    if (replaySpeedBtns[i]) {
      replaySpeedBtns[i]->style = int(i) == player.speedIndex() ? ButtonStyle::Primary : ButtonStyle::Secondary;
      replaySpeedBtns[i]->label = Decimal("%g", double(ReplayPlayer::kSpeeds[i]), language) + "\u00D7";
    }
  const double length = player.lengthSeconds();
  // Not under the player's finger: the slider stays where it is being dragged.
  const bool dragged = replayProgressSlider && EventSystem::currentSelectedGameObject() == &replayProgressSlider->gameObject();
  if (replayProgressSlider && !dragged)
    replayProgressSlider->SetValueWithoutNotify(length > 0 ? float(player.elapsedSeconds() / length) : 0);
  const std::string elapsed = Seconds(player.elapsedSeconds(), language);
  if (elapsed == replayTimeShown_) return;  // the texts are refreshed only when it reads otherwise
  replayTimeShown_ = elapsed;
  SetToken("ReplayLength", Seconds(length, language));
  SetToken("ReplayElapsed", elapsed);
}

}  // namespace rubble
