// Every phrase key that a built scene's widgets show is in both phrase tables: keys reached
// through helpers and variables escape a scan of the source, not a walk of the scene.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetGallery.h"
#include "platform/AssetFolder.h"
#include "e2e/PlayFixture.h"
#include "support/TestWorld.h"

namespace rubble::testing {
namespace {

// A missing file, broken JSON or a top level that is not an object all end as an empty set, which
// ExpectInBothTables turns into a failure. Only top-level keys are collected; the phrases
// themselves are not looked at.
std::set<std::string> TableKeys(const std::string& language) {
  std::ifstream in(AssetPath("phrases") + "/" + language + ".json", std::ios::binary);
  // The false turns exceptions off, so bad input gives a discarded value that fails is_object()
  // below instead of throwing out of the test.
  auto json = nlohmann::json::parse(in, nullptr, false);
  std::set<std::string> keys;
  if (json.is_object())
    for (auto& [key, value] : json.items()) keys.insert(key);
  return keys;
}

// The phrase keys of every widget under `root`, shown or not, with the object that uses each.
std::map<std::string, std::string> PhraseKeysUnder(const GameObject& root) {
  std::map<std::string, std::string> keys;
  auto add = [&](const std::string& key, const Component& where) {
    // An empty key means there is no phrase to look up. emplace keeps the first entry, so a key
    // used by several widgets is reported with the first object found, in the order of the loops
    // below.
    if (!key.empty()) keys.emplace(key, where.gameObject().name);
  };
  for (auto* text : root.GetComponentsInChildren<LocalizedText>(true)) add(text->key, *text);
  for (auto* button : root.GetComponentsInChildren<Button>(true)) add(button->labelKey, *button);
  for (auto* toggle : root.GetComponentsInChildren<Toggle>(true)) add(toggle->labelKey, *toggle);
  for (auto* field : root.GetComponentsInChildren<InputField>(true)) add(field->placeholderKey, *field);
  for (auto* dropdown : root.GetComponentsInChildren<Dropdown>(true))
    for (const std::string& key : dropdown->optionKeys) add(key, *dropdown);
  return keys;
}

// The ASSERT leaves only this function, not the calling test: with an unreadable English table the
// Russian one is not checked. A missing phrase is an EXPECT, so one run lists every gap in a
// table.
void ExpectInBothTables(const std::map<std::string, std::string>& used) {
  for (const char* language : {"English", "Russian"}) {
    const std::set<std::string> table = TableKeys(language);
    ASSERT_FALSE(table.empty()) << language;
    for (const auto& [key, object] : used)
      EXPECT_TRUE(table.count(key)) << "\"" << key << "\" (shown by " << object << ") is missing from " << language
                                    << ".json";
  }
}

TEST(PhraseCoverage, TheWidgetGalleryShowsOnlyKeysOfBothTables) {
  TestWorld world;
  WidgetGallery gallery = BuildWidgetGallery(world.scene);
  ASSERT_TRUE(gallery.root);
  const auto used = PhraseKeysUnder(*gallery.root);
  // An empty map would pass ExpectInBothTables without checking anything, so a walk that finds too
  // little has to fail here.
  EXPECT_GE(used.size(), 10u) << "the gallery shows the game's phrases: the walk must see them";
  ExpectInBothTables(used);
}

using GameScenePhrases = PlayTest;

TEST_F(GameScenePhrases, EveryPanelOfTheGameShowsOnlyKeysOfBothTables) {
  PlaySession& play = Play(1, "Sphere");
  ASSERT_TRUE(play.panels().canvas);
  const auto used = PhraseKeysUnder(*play.panels().canvas);
  // This key stands for the panels that are closed when a level starts; if the walk skipped
  // inactive objects, their phrases would go unchecked.
  EXPECT_TRUE(used.count("PlayPhysics")) << "the walk must see the hidden panels too";
  ExpectInBothTables(used);
}

}  // namespace
}  // namespace rubble::testing
