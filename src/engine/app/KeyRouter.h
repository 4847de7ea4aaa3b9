#pragma once
// The desktop keys of the game, one path for the window and for scripted runs: the window
// turns each SDL key press into a KeyPress and hands it to its KeyRouter; the script driver's
// `key NAME` lines hand theirs to the run's KeyRouter (the window's own in a window run).
//
//   Escape (and the device's back key "AC Back"): the back action, or quit without one
//   F11: full screen (window runs)            F12: a screenshot into the data folder
//   any other key: the key handler, then, for a plain character key without Ctrl or Alt
//   (digits, letters as lower case, Space as ' '), the character action.
// While the player types into a text field (`typing`), only F11 and F12 act.
// Main thread only; actions run inside Press.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rubble {

struct KeyPress {
  std::string name;  // SDL's key name, e.g. "Z", "Delete", "F12", "Space", "Escape", "1"
  bool ctrl = false;
  bool shift = false;
  bool alt = false;

  // "Delete", "ctrl+z", "Shift+Ctrl+F5", "+" : modifiers Ctrl, Shift and Alt (any case) joined
  // with '+', then one SDL key name (any case; turned into SDL's spelling). Nothing, with
  // `error` set, for an unknown key or modifier.
  static std::optional<KeyPress> Parse(std::string_view text, std::string& error);
  // The SDL key name of an SDL key code; empty for an unknown code.
  static std::string NameOfKeyCode(int keyCode);
  // "Ctrl+Shift+Z" form.
  std::string ToString() const;
  // The plain character of the key ('1', 'z', ' '), or 0 when it is not one (or has Ctrl/Alt).
  char Character() const;
};

class KeyRouter {
 public:
  void SetBackAction(std::function<void()> action) { back_ = std::move(action); }
  void SetQuitAction(std::function<void()> action) { quit_ = std::move(action); }
  void SetFullscreenAction(std::function<void()> action) { fullscreen_ = std::move(action); }
  void SetScreenshotAction(std::function<void()> action) { screenshot_ = std::move(action); }
  // Called with every other key; returns true when it used the key.
  void SetKeyHandler(std::function<bool(const KeyPress&)> handler) { handler_ = std::move(handler); }
  // Called with the character of a plain key the handler did not use.
  void SetCharacterAction(std::function<void(char)> action) { character_ = std::move(action); }

  // Returns whether an action took the key.
  bool Press(const KeyPress& key, bool typing = false);

 private:
  std::function<void()> back_, quit_, fullscreen_, screenshot_;
  std::function<bool(const KeyPress&)> handler_;
  std::function<void(char)> character_;
};

}  // namespace rubble
