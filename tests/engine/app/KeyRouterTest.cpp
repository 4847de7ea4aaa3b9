#include "engine/app/KeyRouter.h"

#include <gtest/gtest.h>

#include <vector>

namespace rubble {
namespace {

TEST(KeyPress, ParsesSdlNamesAndModifiers) {
  const struct {
    const char* text;
    const char* shown;  // empty: refused
  } cases[] = {
      {"Delete", "Delete"},       {"delete", "Delete"},   {"ctrl+z", "Ctrl+Z"},       {"Control+z", "Ctrl+Z"},
      {"Shift+Ctrl+F5", "Ctrl+Shift+F5"},                 {"F12", "F12"},             {"space", "Space"},
      {"1", "1"},                 {"+", "+"},             {"Ctrl++", "Ctrl++"},       {"Alt+Return", "Alt+Return"},
      {"Escape", "Escape"},       {"", ""},               {"Ctrl+", ""},              {"Super+A", ""},
      {"NoSuchKey", ""},          {"F99", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    auto key = KeyPress::Parse(c.text, error);
    if (*c.shown) {
      ASSERT_TRUE(key) << c.text << ": " << error;
      EXPECT_EQ(key->ToString(), c.shown) << c.text;
    } else {
      EXPECT_FALSE(key) << c.text << " read as " << key->ToString();
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

TEST(KeyRouter, SendsEachKeyWhereTheWindowWould) {
  std::vector<std::string> done;
  KeyRouter keys;
  keys.SetQuitAction([&] { done.push_back("quit"); });
  keys.SetFullscreenAction([&] { done.push_back("fullscreen"); });
  keys.SetScreenshotAction([&] { done.push_back("screenshot"); });
  keys.SetCharacterAction([&](char c) { done.push_back(std::string("char ") + c); });
  keys.SetKeyHandler([&](const KeyPress& key) {
    if (key.name != "Delete" && !(key.ctrl && key.name == "Z")) return false;
    done.push_back("handler " + key.ToString());
    return true;
  });
  auto press = [&](const char* text, bool typing = false) {
    std::string error;
    auto key = KeyPress::Parse(text, error);
    EXPECT_TRUE(key) << error;
    return keys.Press(*key, typing);
  };
  EXPECT_TRUE(press("Escape"));  // no back action yet: quits
  keys.SetBackAction([&] { done.push_back("back"); });
  EXPECT_TRUE(press("Escape"));
  EXPECT_TRUE(press("F11"));
  EXPECT_TRUE(press("F12"));
  EXPECT_TRUE(press("3"));
  EXPECT_TRUE(press("Shift+A"));
  EXPECT_TRUE(press("Space"));
  EXPECT_TRUE(press("Delete"));
  EXPECT_TRUE(press("Ctrl+Z"));
  EXPECT_FALSE(press("Ctrl+A")) << "a character with Ctrl is no plain character";
  EXPECT_FALSE(press("Left"));
  // While a text field takes the keys only F11 and F12 act.
  EXPECT_FALSE(press("Escape", true));
  EXPECT_FALSE(press("Delete", true));
  EXPECT_FALSE(press("a", true));
  EXPECT_TRUE(press("F12", true));
  EXPECT_EQ(done, (std::vector<std::string>{"quit", "back", "fullscreen", "screenshot", "char 3", "char a", "char  ",
                                            "handler Delete", "handler Ctrl+Z", "screenshot"}));
}

}  // namespace
}  // namespace rubble
