// Where the game's data files are found: --assets first, then RUBBLE_ASSETS (an empty one
// counts as unset), then what lies around the program (here: the build tree's marker).
#include "platform/AssetFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace rubble {
namespace {

class AssetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("RUBBLE_ASSETS")) saved_ = value;
  }
  void TearDown() override {
    if (saved_)
      ::setenv("RUBBLE_ASSETS", saved_->c_str(), 1);
    else
      ::unsetenv("RUBBLE_ASSETS");
    SetAssetFolderOverride("");
  }

  std::optional<std::string> saved_;
};

struct AssetCase {
  const char* option;    // --assets, "" for none
  const char* variable;  // RUBBLE_ASSETS, null for unset
  const char* origin;
  const char* folder;    // null: the build tree's own
};

TEST_F(AssetFolderTest, TheOptionComesBeforeTheVariableAndTheVariableBeforeTheBuildTree) {
  const AssetCase cases[] = {
      {"/opt/one", "/opt/two", "--assets", "/opt/one"},
      {"/opt/one/", nullptr, "--assets", "/opt/one"},
      {"", "/opt/two", "RUBBLE_ASSETS", "/opt/two"},
      {"", "", "the source tree of this build", nullptr},
      {"", nullptr, "the source tree of this build", nullptr},
  };
  for (const AssetCase& c : cases) {
    if (c.variable)
      ::setenv("RUBBLE_ASSETS", c.variable, 1);
    else
      ::unsetenv("RUBBLE_ASSETS");
    SetAssetFolderOverride(c.option);
    std::string label = "--assets '";
    label.append(c.option).append("', RUBBLE_ASSETS ").append(c.variable ? c.variable : "unset");
    EXPECT_EQ(AssetFolderOrigin(), c.origin) << label;
    if (c.folder) {
      EXPECT_EQ(AssetFolder(), c.folder) << label;
    } else {
      EXPECT_TRUE(std::filesystem::equivalent(AssetFolder(), RUBBLE_SOURCE_DIR "/assets")) << label << ": " << AssetFolder();
    }
  }
}

}  // namespace
}  // namespace rubble
