// The game's two phrase tables (assets/phrases) against each other and against the keys the
// code uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace rubble {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string>;

const fs::path kRoot = RUBBLE_SOURCE_DIR;

Table LoadTable(const std::string& language) {
  std::ifstream in(kRoot / "assets/phrases" / (language + ".json"), std::ios::binary);
  auto json = nlohmann::json::parse(in, nullptr, false);
  Table table;
  if (!json.is_object()) {
    ADD_FAILURE() << language << ".json is missing or not a JSON object";
    return table;
  }
  for (auto& [key, value] : json.items()) {
    if (!value.is_string()) {
      ADD_FAILURE() << language << ".json: \"" << key << "\" is not a text";
      continue;
    }
    table[key] = value.get<std::string>();
  }
  return table;
}

std::set<std::string> TokensOf(const std::string& phrase) {
  static const std::regex token(R"(\{([A-Za-z]+)\})");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(phrase.begin(), phrase.end(), token); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

// Phrase keys written as literals in the code's calls that take them (see phrase-keys list:
// keys are written as literals in exactly these forms so that this scan sees them).
std::map<std::string, std::string> KeysUsedInSource() {
  static const std::regex uses[] = {
      std::regex(R"(\b(?:Phrase|Localize|SetPhraseKey)\(\s*"([^"]+)\")"),
      std::regex(R"(\bShowHelp\(\s*"([^"]+)\",\s*"([^"]+)\")"),
      std::regex(R"(\b(?:ShowConstructionProgress|RefreshProgress)\([^;"]*,\s*"([^"]+)\")"),
      std::regex(R"(\b(?:key|labelKey|placeholderKey)\s*=\s*"([^"]+)\")"),
  };
  std::map<std::string, std::string> found;  // key -> where it was seen first
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (const std::regex& use : uses)
      for (auto it = std::sregex_iterator(source.begin(), source.end(), use); it != std::sregex_iterator(); ++it)
        for (size_t group = 1; group < it->size(); ++group)
          if ((*it)[group].matched) found.emplace((*it)[group], fs::relative(path, kRoot).string());
  }
  return found;
}

TEST(PhraseTables, BothLanguagesHoldTheSameKeysWithTheSameTokens) {
  const Table english = LoadTable("English");
  const Table russian = LoadTable("Russian");
  ASSERT_FALSE(english.empty());
  for (const auto& [key, text] : english) {
    auto other = russian.find(key);
    if (other == russian.end()) {
      ADD_FAILURE() << "\"" << key << "\" is in English.json but not in Russian.json";
      continue;
    }
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_FALSE(other->second.empty()) << key;
    EXPECT_EQ(TokensOf(text), TokensOf(other->second)) << "the translations of \"" << key << "\" fill different tokens";
  }
  for (const auto& [key, text] : russian)
    EXPECT_TRUE(english.count(key)) << "\"" << key << "\" is in Russian.json but not in English.json";
}

TEST(PhraseTables, RussianTextsAreTranslated) {
  // Texts that read the same in both languages on purpose: the game's name, the C4's name and
  // the axis letters.
  const std::set<std::string> sameInBoth = {"GameTitle", "c4", "TransformAxisX", "TransformAxisY", "TransformAxisZ"};
  const Table english = LoadTable("English");
  const Table russian = LoadTable("Russian");
  for (const auto& [key, text] : russian) {
    if (sameInBoth.count(key)) continue;
    bool cyrillic = text.find("\xd0") != std::string::npos || text.find("\xd1") != std::string::npos;
    EXPECT_TRUE(cyrillic) << "\"" << key << "\" has no Russian letters: " << text;
    EXPECT_NE(text, english.count(key) ? english.at(key) : "") << key;
  }
}

TEST(PhraseTables, HoldEveryKeyTheGameUses) {
  // Keys the game passes through variables (the weapon names the physics panel translates,
  // the construction help) as well as every literal key in the source.
  std::map<std::string, std::string> used = {
      {"Ball", "weapon names"},        {"Rocket", "weapon names"},   {"c4", "weapon names"},
      {"earthquake", "weapon names"},  {"robot", "weapon names"},    {"ConstrHelpHead", "construction help"},
      {"ConstrHelpBase", "construction help"},
  };
  const auto inSource = KeysUsedInSource();
  // The scan must see the calls it is meant to see, or it would pass on an empty list.
  ASSERT_TRUE(inSource.count("BuildingGeneration")) << "the source scan no longer finds RefreshProgress keys";
  ASSERT_TRUE(inSource.count("SavingABuilding"));
  used.insert(inSource.begin(), inSource.end());
  for (const std::string language : {"English", "Russian"}) {
    const Table table = LoadTable(language);
    for (const auto& [key, where] : used)
      EXPECT_TRUE(table.count(key)) << "\"" << key << "\" (used in " << where << ") is missing from " << language
                                    << ".json";
  }
}

}  // namespace
}  // namespace rubble
