#include "engine/app/KeyRouter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace rubble {

namespace {

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<KeyPress> KeyPress::Parse(std::string_view text, std::string& error) {
  KeyPress key;
  std::string_view rest = text;
  // Modifiers end at the last '+' that has something after it, so "Ctrl++" is Ctrl and '+'.
  for (;;) {
    size_t plus = rest.find('+');
    if (plus == std::string_view::npos || plus + 1 >= rest.size() || plus == 0) break;
    std::string_view word = rest.substr(0, plus);
    if (SameWord(word, "ctrl") || SameWord(word, "control"))
      key.ctrl = true;
    else if (SameWord(word, "shift"))
      key.shift = true;
    else if (SameWord(word, "alt"))
      key.alt = true;
    else {
      error = "unknown modifier \"" + std::string(word) + "\" in \"" + std::string(text) + "\" (use Ctrl, Shift or Alt)";
      return std::nullopt;
    }
    rest = rest.substr(plus + 1);
  }
  std::string name(rest);
  SDL_Keycode code = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
  key.name = NameOfKeyCode(code);
  if (key.name.empty()) {
    error = "unknown key \"" + name + "\" (SDL key names, e.g. A, 1, Space, Delete, F12, Ctrl+Z)";
    return std::nullopt;
  }
  return key;
}

std::string KeyPress::NameOfKeyCode(int keyCode) {
  if (keyCode == SDLK_UNKNOWN) return {};
  const char* name = SDL_GetKeyName(SDL_Keycode(keyCode));
  return name ? std::string(name) : std::string();
}

std::string KeyPress::ToString() const {
  std::string text;
  if (ctrl) text += "Ctrl+";
  if (shift) text += "Shift+";
  if (alt) text += "Alt+";
  return text + name;
}

char KeyPress::Character() const {
  if (ctrl || alt) return 0;
  if (name == "Space") return ' ';
  if (name.size() != 1 || name[0] < 33 || name[0] > 126) return 0;
  return char(std::tolower(static_cast<unsigned char>(name[0])));
}

bool KeyRouter::Press(const KeyPress& key, bool typing) {
  auto run = [](const std::function<void()>& action) {
    if (action) action();
    return bool(action);
  };
  if (key.name == "F11") return run(fullscreen_);
  if (key.name == "F12") return run(screenshot_);
  if (typing) return false;
  if (key.name == "Escape" || key.name == "AC Back") return back_ ? run(back_) : run(quit_);
  if (handler_ && handler_(key)) return true;
  char c = key.Character();
  if (c && character_) {
    character_(c);
    return true;
  }
  return false;
}

}  // namespace rubble
