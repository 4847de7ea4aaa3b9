/*
 * Plays timed commands by turning them into finger, wheel, key and widget calls on the frame they
 * are due. Poll first runs the actions queued in later_ for the frame, then the commands that
 * next_ has reached, and last asks the pointer for the resulting input. Gestures make their first
 * touch at once and queue their moves and lifts through At. A failure sets error_, which stops
 * both sources of work while the pointer is still polled.
 */
#include "engine/app/ScriptDriver.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

namespace {

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

}  // namespace

ScriptDriver::ScriptDriver(ScriptFile script, Scene& scene, TouchEmulator& pointer, KeyRouter& keys)
    : script_(std::move(script)), scene_(scene), pointer_(pointer), keys_(keys) {
  // Poll walks the commands with one index and stops at the first later frame, so they must be in
  // frame order. Lines of the same frame keep their order in the file.
  std::stable_sort(script_.commands.begin(), script_.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
}

void ScriptDriver::AddTap(int frame, Vector2 position) {
  // Touch is called only when the frame comes, so its lift is queued from inside Poll.
  At(frame, [this, frame, position] { Touch(position, frame, 2); });
}

InputFrame ScriptDriver::Poll() {
  const int frame = Time::frameCount();
  if (!failed()) {
    // What earlier lines left for this frame (finger moves and lifts), then this frame's lines.
    auto due = later_.equal_range(frame);
    // Taken out of later_ before they run, since an action may add to it, as AddTap's does. The
    // lookup matches the exact frame, so a queued step plays only if Poll is called on its frame.
    std::vector<std::function<void()>> actions;
    for (auto it = due.first; it != due.second; ++it) actions.push_back(std::move(it->second));
    later_.erase(due.first, due.second);
    for (auto& action : actions) action();
    // A command whose frame has passed still runs, with its gesture timed from the current frame.
    while (next_ < script_.commands.size() && script_.commands[next_].frame <= frame && !failed())
      Run(script_.commands[next_++], frame);
  }
  return pointer_.Poll();
}

void ScriptDriver::Run(const ScriptCommand& command, int frame) {
  switch (command.verb) {
    case ScriptVerb::Tap: Touch(command.from, frame, 2); break;
    case ScriptVerb::Drag: Drag(command, frame); break;
    case ScriptVerb::Pinch: Pinch(command, frame); break;
    case ScriptVerb::Wheel:
      pointer_.MouseWheel(command.value, {float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f});
      break;
    case ScriptVerb::Key: Key(command.key); break;
    case ScriptVerb::Screenshot:
      if (screenshot_) screenshot_(command.name);
      break;
    case ScriptVerb::Drop:
      if (drop_) drop_(command.name);
      break;
    default: RunWidget(command, frame); break;
  }
}

void ScriptDriver::Key(const KeyPress& key) {
  // As in the window: while a text field has the focus its editing keys go to the UI, and the
  // game's key path sees the key as typed.
  UiSystem* ui = UiSystem::Of(scene_);
  // Read before the UI gets the key: if Escape ends the editing, the router must still see typing,
  // or the same key would also trigger the back action.
  const bool typing = ui && ui->focusedField();
  if (typing && !key.ctrl && !key.alt) {
    if (key.name == "Backspace") ui->PressKey(UiKey::Backspace);
    if (key.name == "Return" || key.name == "Keypad Enter") ui->PressKey(UiKey::Enter);
    if (key.name == "Escape") ui->PressKey(UiKey::Escape);
  }
  keys_.Press(key, typing);
}

void ScriptDriver::Touch(Vector2 position, int frame, int upAfter) {
  const std::int64_t id = nextFingerId_++;
  pointer_.FingerDown(id, position);
  // A touch at frame 10 with upAfter 2 lifts at frame 12, at the same point.
  At(frame + upAfter, [this, id, position] { pointer_.FingerUp(id, position); });
}

void ScriptDriver::Drag(const ScriptCommand& command, int frame) {
  const std::int64_t id = nextFingerId_++;
  const Vector2 from = command.from, to = command.to;
  const int n = command.frames;
  pointer_.FingerDown(id, from);
  // From 0,0 to 100,0 at frame 10 with N 4, the moves at frames 11 to 14 reach x 25, 50, 75 and
  // 100, and the lift comes at 15. The parser refuses N below 1, so the division is never by zero.
  for (int i = 1; i <= n; ++i)
    At(frame + i, [this, id, p = from + (to - from) * (float(i) / float(n))] { pointer_.FingerMove(id, p); });
  At(frame + n + 1, [this, id, to] { pointer_.FingerUp(id, to); });
}

void ScriptDriver::Pinch(const ScriptCommand& command, int frame) {
  const std::int64_t left = nextFingerId_++, right = nextFingerId_++;
  const Vector2 centre = command.from;
  // Captures by value, as the copies queued below run after this call has returned. About x 400 a
  // spread of 100 puts the fingers at 350 and 450.
  auto place = [this, left, right, centre](float spread, bool down) {
    Vector2 a = centre - Vector2{spread * 0.5f, 0}, b = centre + Vector2{spread * 0.5f, 0};
    if (down) {
      pointer_.FingerDown(left, a);
      pointer_.FingerDown(right, b);
    } else {
      pointer_.FingerMove(left, a);
      pointer_.FingerMove(right, b);
    }
  };
  place(command.startSpread, true);
  const int n = command.frames;
  for (int i = 1; i <= n; ++i) {
    float spread = command.startSpread + (command.endSpread - command.startSpread) * (float(i) / float(n));
    At(frame + i, [place, spread] { place(spread, false); });
  }
  At(frame + n + 1, [this, left, right, centre, spread = command.endSpread] {
    pointer_.FingerUp(left, centre - Vector2{spread * 0.5f, 0});
    pointer_.FingerUp(right, centre + Vector2{spread * 0.5f, 0});
  });
}

// On nullptr the failure is already recorded, so callers just return. A scene without a UiSystem
// is reported like a missing widget.
template <class T>
T* ScriptDriver::Find(const ScriptCommand& command, const char* kind) {
  UiSystem* ui = UiSystem::Of(scene_);
  T* widget = ui ? ui->FindShown<T>(command.name) : nullptr;
  if (!widget) {
    Fail(command, std::string("no shown ") + kind + " named \"" + command.name + "\"");
    return nullptr;
  }
  if (!widget->IsInteractable()) {
    Fail(command, std::string("the ") + kind + " \"" + command.name + "\" is shown but not interactable");
    return nullptr;
  }
  return widget;
}

void ScriptDriver::RunWidget(const ScriptCommand& command, int frame) {
  switch (command.verb) {
    case ScriptVerb::Press:
    case ScriptVerb::Hold: {
      Button* button = Find<Button>(command, "button");
      if (!button) return;
      Vector2 centre = button->ScreenRect().center();
      // Checked before touching, because a finger would reach whatever lies on top at that point.
      // Find has already shown that the scene has a UiSystem.
      Widget* top = UiSystem::Of(scene_)->WidgetAt(centre);
      if (top != button) {
        Fail(command, "the button \"" + command.name + "\" is covered at its centre by " +
                          (top ? "\"" + top->gameObject().name + "\"" : std::string("a modal panel")));
        return;
      }
      Touch(centre, frame, command.verb == ScriptVerb::Press ? 2 : command.frames);
      break;
    }
    case ScriptVerb::Slider: {
      Slider* slider = Find<Slider>(command, "slider");
      if (!slider) return;
      // The ends may be in either order: with a minValue of 10 and a maxValue of 0, 5 is accepted.
      if (command.value < std::min(slider->minValue, slider->maxValue) ||
          command.value > std::max(slider->minValue, slider->maxValue)) {
        Fail(command, "the slider \"" + command.name + "\" goes from " + Number(slider->minValue) + " to " +
                          Number(slider->maxValue) + ", not to " + Number(command.value));
        return;
      }
      slider->SetValue(command.value);
      break;
    }
    case ScriptVerb::Dropdown: {
      Dropdown* dropdown = Find<Dropdown>(command, "dropdown");
      if (!dropdown) return;
      if (command.index >= dropdown->optionCount()) {
        Fail(command, "the dropdown \"" + command.name + "\" has " + std::to_string(dropdown->optionCount()) +
                          " options (0 to " + std::to_string(dropdown->optionCount() - 1) + ")");
        return;
      }
      dropdown->SetValue(command.index);
      break;
    }
    case ScriptVerb::Type: {
      InputField* field = Find<InputField>(command, "input field");
      if (!field) return;
      // As a player would: into the field, the old text erased, the new one typed.
      field->Focus();
      // The starting size bounds the loop even if a Backspace removes nothing; the second test
      // ends it once the text is empty.
      for (std::size_t left = field->text().size(); left > 0 && !field->text().empty(); --left) field->Backspace();
      field->TypeText(command.text);
      field->EndEdit();
      break;
    }
    case ScriptVerb::Toggle: {
      Toggle* toggle = Find<Toggle>(command, "toggle");
      if (toggle) toggle->SetIsOn(!toggle->isOn());
      break;
    }
    default: break;
  }
}

void ScriptDriver::Fail(const ScriptCommand& command, const std::string& why) {
  error_ = script_.Where(command) + ": " + why + " at frame " + std::to_string(command.frame) + ": " + command.source;
  // Drops the queued moves and lifts; error_, set above, keeps Poll from starting more commands.
  later_.clear();
  if (stop_) stop_();
}

}  // namespace rubble
