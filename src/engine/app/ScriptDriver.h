#pragma once
// Plays a ScriptFile through the game's real input paths, as the scene's InputSource:
//
//   ScriptDriver driver(std::move(script), scene, pointer, keys);
//   scene.SetInputSource(&driver);   // after the window's Attach, or for a headless run
//   driver.SetStopAction([&] { ... end the run ... });
//   driver.SetScreenshotAction([&](const std::string& file) { ... write this frame to file ... });
//
// At the start of each frame (Poll, with Time::frameCount() already the frame's number) it
// runs what is due: fingers and the wheel go into `pointer`, the TouchEmulator whose touches it
// then returns (the window's own in a window run, so scripted and real pointers mix as on a
// device); keys go to `keys`, the run's KeyRouter (while an input field has the focus, as in
// the window: Backspace, Return and Escape edit the field and the router sees typing); a widget line finds the shown widget whose
// object has the name through the scene's UiSystem: press and hold touch the button's centre
// through the pointer (so the UI routes them as a finger), slider, dropdown, type and toggle
// make the widget's own calls (SetValue; Focus, Backspace over the old text, TypeText and
// EndEdit; SetIsOn), which run its listeners as a player's change would.
//
// A widget line whose name is not a shown, interactable widget of its kind at its frame (or
// whose centre another widget covers, or whose value is out of range) sets error() to
// "FILE:LINE: ..." and calls the stop action once; nothing later in the script runs.
#include <functional>
#include <map>
#include <string>

#include "engine/app/KeyRouter.h"
#include "engine/app/ScriptFile.h"
#include "engine/app/TouchEmulator.h"
#include "engine/input/Input.h"

namespace rubble {

class Scene;
class UiSystem;
class Widget;

class ScriptDriver final : public InputSource {
 public:
  ScriptDriver(ScriptFile script, Scene& scene, TouchEmulator& pointer, KeyRouter& keys);

  // A tap outside the script (the --tap option of a scripted run), played like a `tap` line.
  void AddTap(int frame, Vector2 position);
  void SetStopAction(std::function<void()> action) { stop_ = std::move(action); }
  // Called at a `screenshot` line's frame, before the frame is drawn.
  void SetScreenshotAction(std::function<void(const std::string& file)> action) { screenshot_ = std::move(action); }
  // Called at a `drop` line's frame with its file: the run's drop path (the window's, in a window run).
  void SetDropAction(std::function<void(const std::string& file)> action) { drop_ = std::move(action); }

  InputFrame Poll() override;

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const ScriptFile& script() const { return script_; }

 private:
  void Run(const ScriptCommand& command, int frame);
  void Key(const KeyPress& key);
  void Touch(Vector2 position, int frame, int upAfter);
  void Drag(const ScriptCommand& command, int frame);
  void Pinch(const ScriptCommand& command, int frame);
  void RunWidget(const ScriptCommand& command, int frame);
  // The shown widget of type T named by the command, or nullptr with the error set.
  template <class T>
  T* Find(const ScriptCommand& command, const char* kind);
  void Fail(const ScriptCommand& command, const std::string& why);
  void At(int frame, std::function<void()> action) { later_.emplace(frame, std::move(action)); }

  ScriptFile script_;
  Scene& scene_;
  TouchEmulator& pointer_;
  KeyRouter& keys_;
  std::function<void()> stop_;
  std::function<void(const std::string&)> screenshot_;
  std::function<void(const std::string&)> drop_;
  std::multimap<int, std::function<void()>> later_;  // by frame, in the order they were added
  std::size_t next_ = 0;                              // the next command of script_ (sorted by frame)
  std::int64_t nextFingerId_ = std::int64_t(1) << 40;  // far from any device's finger ids
  std::string error_;
};

}  // namespace rubble
