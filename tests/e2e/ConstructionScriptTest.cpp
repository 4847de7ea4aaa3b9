// Construction mode through the program, as a tester or a bug report drives it: `rubble
// --headless --script FILE`, the editor built with taps, picker and transform buttons and keys,
// the building stored on disk with its joints, played, and hit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameProgram.h"
#include "platform/DesktopStorage.h"
#include "records/GameData.h"
#include "records/PrefabData.h"
#include "records/RecordStorage.h"

namespace rubble {
namespace {

namespace fs = std::filesystem;

// Presses every few frames: a click ends two frames after it begins, and a physics step must
// judge the overlaps of a moved block before the next command.
std::string WallScript() {
  std::ostringstream s;
  int f = 5;
  auto line = [&](const std::string& what, int wait = 4) {
    s << f << ' ' << what << '\n';
    f += wait;
  };
  line("press startConstructionBtn");
  line("press GDPRYesBtn");  // a first start asks for consent over the panel
  line("press GDPRCloseOneBtn");
  line("press CreateNewConstructionBtn");
  for (int i = 0; i < 4; ++i) line("press changeConstrRightBtn");  // the plain wall
  line("tap 640,250", 6);
  line("key M");  // side by side
  for (int storey = 0; storey < 4; ++storey) {
    if (storey > 0) {
      line("press axisYBtn");
      line("press movePlusBtn");
    }
    line("key X");
    for (int i = 0; i < 4; ++i) line(storey % 2 == 0 ? "key Right" : "key Left");
  }
  line("key Ctrl+Z");
  line("key Ctrl+Y");
  line("press goToMenuBtn", 90);  // generation, joints and saving, then the menu
  line("press startConstructionBtn", 10);
  line("press PlayConstructionBtn", 10);
  line("tap 640,300", 120);
  s << "# " << f << " frames\n";
  return s.str();
}

TEST(ConstructionScript, AWallBuiltByScriptIsStoredWithItsJointsAndPlayed) {
  const fs::path folder = fs::temp_directory_path() / ("rubble-construction-script-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::string script = (folder / "wall.txt").string();
  std::ofstream(script) << WallScript();

  std::vector<std::string> all = {"rubble", "--headless", "--frames", "440", "--data-dir", (folder / "data").string(),
                                  "--script", script};
  std::vector<const char*> argv;
  for (const std::string& a : all) argv.push_back(a.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunGameProgram(int(argv.size()), argv.data());
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  GameData::data.reset();
  PrefabData::data.reset();
  ASSERT_EQ(status, 0) << err;
  EXPECT_NE(out.find("\"screen\":\"play\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"shots\":1,"), std::string::npos) << out;
  EXPECT_EQ(out.find("\"jointsBroken\":0,"), std::string::npos) << "the ball tears joints: " << out;

  DesktopStorage storage((folder / "data").string());
  RecordStorage records(storage, "unused");
  records.encode = false;
  auto store = records.Load<PrefabData>(PrefabData::kIdentifier).record;
  ASSERT_TRUE(store);
  ASSERT_EQ(store->LvlList.Count(), 1);
  const BuildingData* building = store->LvlList.Find(store->CurrentConstructionLvlIndexKey);
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->BlockDataTmpList.size(), 20u);
  ASSERT_TRUE(building->BlockDataList);
  size_t joints = 0;
  for (const BlockData& block : *building->BlockDataList) joints += block.FJList.size();
  EXPECT_GE(joints, 19u);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace rubble
