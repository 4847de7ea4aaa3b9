// The program run the way a tester or a bug report runs it: `rubble --headless ... --script FILE
// --language NAME`, its exit status, its summary line and its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingFile.h"
#include "camera/CameraRig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Scene.h"
#include "game/GameComposition.h"
#include "game/GameProgram.h"
#include "game/GameScript.h"
#include "platform/DesktopStorage.h"
#include "records/GameData.h"
#include "records/JsonReader.h"
#include "records/PrefabData.h"
#include "records/RecordJson.h"
#include "records/RecordStorage.h"
#include "ui/UiController.h"

namespace rubble {
namespace {

namespace fs = std::filesystem;

class ScriptedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("rubble-script-run-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  }

  // Runs the program on a fresh copy of nothing but the data folder; keeps what it printed.
  int Run(std::vector<std::string> arguments) {
    std::vector<std::string> all = {"rubble", "--headless", "--data-dir", (folder / "data").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<const char*> argv;
    for (const std::string& a : all) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = RunGameProgram(int(argv.size()), argv.data());
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }

  fs::path folder;
  std::string out, err;
};

TEST_F(ScriptedProgram, AScriptedTapFiresAShotOnALevel) {
  std::string script = Write("tap.txt", "# one ball at the small house\n30 tap 640,260\n");
  ASSERT_EQ(Run({"--frames", "90", "--level", "1", "--weapon", "ball", "--script", script}), 0) << err;
  EXPECT_NE(out.find("\"shots\":1,"), std::string::npos) << out;
  EXPECT_NE(out.find("\"screen\":\"play\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"language\":\"English\""), std::string::npos) << out;
  // The same tap given with --tap in a scripted run goes through the script's fingers too.
  std::string empty = Write("empty.txt", "# nothing\n");
  ASSERT_EQ(Run({"--frames", "90", "--level", "1", "--weapon", "ball", "--tap", "640,260@30", "--script", empty}), 0);
  EXPECT_NE(out.find("\"shots\":1,"), std::string::npos) << out;
}

TEST_F(ScriptedProgram, APressOfAShownButtonCallsIt) {
  // The physics button of the play screen opens the physics panel; its close button shuts it.
  std::string open = Write("open.txt", "20 press PhysicsOptionBtn\n");
  ASSERT_EQ(Run({"--frames", "40", "--level", "1", "--script", open}), 0) << err;
  EXPECT_NE(out.find("\"screen\":\"physics\""), std::string::npos) << out;
  std::string shut = Write("shut.txt", "20 press PhysicsOptionBtn\n30 press closePhysPanelBtn\n");
  ASSERT_EQ(Run({"--frames", "40", "--level", "1", "--script", shut}), 0) << err;
  EXPECT_NE(out.find("\"screen\":\"play\""), std::string::npos) << out;
  // Once the panel is open the physics button is hidden: pressing it again is an error.
  std::string twice = Write("twice.txt", "20 press PhysicsOptionBtn\n30 press PhysicsOptionBtn\n");
  EXPECT_EQ(Run({"--frames", "40", "--level", "1", "--script", twice}), 2);
  EXPECT_NE(err.find("twice.txt:2: no shown button named \"PhysicsOptionBtn\" at frame 30"), std::string::npos) << err;
}

TEST_F(ScriptedProgram, ScreenshotLinesAndF12WritePicturesOfTheirFrames) {
  const std::string picture = (folder / "shot.png").string();
  std::string script = Write("shots.txt", "3 screenshot " + picture + "\n5 key F12\n");
  ASSERT_EQ(Run({"--frames", "8", "--level", "1", "--script", script}), 0) << err;
  ASSERT_TRUE(fs::is_regular_file(picture)) << err;
  EXPECT_GT(fs::file_size(picture), 1000u);
  int inDataFolder = 0;
  for (const auto& entry : fs::directory_iterator(folder / "data"))
    if (entry.path().filename().string().rfind("screenshot-", 0) == 0 && entry.path().extension() == ".png") ++inDataFolder;
  EXPECT_EQ(inDataFolder, 1) << "F12 saves into the data folder, as in the window";
  EXPECT_EQ(out.find("\"screenshot\""), std::string::npos) << "no --screenshot, no summary field: " << out;
}

TEST_F(ScriptedProgram, ABadScriptEndsTheRunWithStatusTwoAndNamesTheLine) {
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"10 tap 640,260\n20 tap 640\n", "bad.txt:2: tap wants a point X,Y"},
      {"# a\n\n10 fire 640,260\n", "bad.txt:3: unknown verb \"fire\""},
      {"500 tap 640,260\n", "bad.txt:1: frame 500 is after the run's last frame (90)"},
      {"10 tap 640,260\n20 press startBtn\n", "bad.txt:2: no shown button named \"startBtn\" at frame 20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    std::string script = Write("bad.txt", c.script);
    EXPECT_EQ(Run({"--frames", "90", "--level", "1", "--script", script}), 2);
    EXPECT_TRUE(out.empty()) << "no summary after a script error: " << out;
    EXPECT_NE(err.find(std::string("rubble: ") + folder.string() + "/" + c.says), std::string::npos) << err;
  }
  EXPECT_EQ(Run({"--frames", "10", "--level", "1", "--script", (folder / "missing.txt").string()}), 2);
  EXPECT_NE(err.find("cannot read the script"), std::string::npos) << err;
}

TEST_F(ScriptedProgram, TheLanguageOfTheCommandLineIsKeptForTheNextRun) {
  ASSERT_EQ(Run({"--frames", "2", "--level", "1", "--language", "Russian"}), 0) << err;
  EXPECT_NE(out.find("\"language\":\"Russian\""), std::string::npos) << out;
  ASSERT_EQ(Run({"--frames", "2", "--level", "1"}), 0) << err;
  EXPECT_NE(out.find("\"language\":\"Russian\""), std::string::npos) << "kept in the data folder: " << out;

  Write("data/language.json", "{\"language\": ");  // a torn file
  {
    LogCapture expected(false);  // the error is expected; the console still prints it into err
    ASSERT_EQ(Run({"--frames", "2", "--level", "1"}), 0) << err;
  }
  EXPECT_NE(out.find("\"language\":\"English\""), std::string::npos) << out;
  EXPECT_NE(err.find("localization: cannot use the saved language"), std::string::npos) << err;

  EXPECT_EQ(Run({"--frames", "2", "--level", "1", "--language", "Klingon"}), 2);
  EXPECT_NE(err.find("unknown language \"Klingon\"; the languages are English, Russian"), std::string::npos) << err;
  EXPECT_TRUE(out.empty());
}

TEST_F(ScriptedProgram, TheLanguageOfTheCommandLineReachesTheFlowsTranslatedTokensOnAFirstStart) {
  // A first start makes the records and so sets English; the run still plays in the language
  // asked for, the weapon's name on the play screen included.
  for (const char* run : {"first start", "second start"}) {
    SCOPED_TRACE(run);
    GameData::data.reset();
    ScriptOptions extras;
    extras.language = "Russian";
    GameRun game;
    ManualClock clock(1.0 / 60.0);
    Scene scene(&clock);
    rubble::ScriptRun scripted(extras, (folder / "data").string());
    AddGameSystems(scene, GameSound::Silent);
    PlayRequest request;
    request.play.weapon = "Sphere";
    std::string error;
    ASSERT_TRUE(StartPlay(request, scene, nullptr, (folder / "data").string(), game, error)) << error;
    scripted.Attach(scene, game);
    EXPECT_EQ(game.services->localization.CurrentLanguage(), "Russian");
    EXPECT_EQ(game.session->ui().weaponDisplayName, "\xd0\xa8\xd0\xb0\xd1\x80");  // "Шар"
    game.session.reset();
  }
  GameData::data.reset();
}

// The options chosen on the panel by a script hold in the next run on the same data folder:
// the language through the localization's file, the quality level through the engine's own.
TEST_F(ScriptedProgram, OptionsChosenOnThePanelHoldInTheNextRun) {
  // The quality level is the program's: put it back for the tests that follow in this process.
  struct RestoreQuality {
    ~RestoreQuality() {
      QualitySettings::UseFile("");
      QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    }
  } restore;
  std::string choose = Write("options.txt",
                             "20 press optionBtn\n"
                             "30 dropdown dropdownGraphicsQuality 1\n"
                             "40 dropdown dropdownLanguage 0\n"
                             "50 slider partsZeroSlider 71\n"
                             "60 press closeOptionsPanelBtn\n");
  ASSERT_EQ(Run({"--frames", "80", "--script", choose}), 0) << err;
  EXPECT_NE(out.find("\"screen\":\"menu\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"qualityLevel\":1"), std::string::npos) << out;
  EXPECT_NE(out.find("\"language\":\"Russian\""), std::string::npos) << out;

  // The next run starts at the default level until it reads the data folder.
  QualitySettings::UseFile("");
  QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
  ASSERT_EQ(Run({"--frames", "10"}), 0) << err;
  EXPECT_NE(out.find("\"qualityLevel\":1"), std::string::npos) << out;
  EXPECT_NE(out.find("\"language\":\"Russian\""), std::string::npos) << out;
}

// ---- The camera's control mode from the command line ----

// The numbers of `key` in the summary (the program's last line).
std::vector<double> SummaryNumbers(const std::string& out, const char* key) {
  std::string line = out.substr(out.rfind('{'));
  JsonParseResult summary = ParseJson(line);
  std::vector<double> numbers;
  const JsonValue* value = summary.value ? summary.value->Find(key) : nullptr;
  if (value)
    for (const JsonValue& item : value->items()) numbers.push_back(std::stod(item.text()));
  return numbers;
}

double AngleGap(double a, double b) { return std::fmod(a - b + 540.0, 360.0) - 180.0; }

// --control chooses the mode as the options panel does and keeps it in the record; a drag
// across half the screen's width turns the view half round in the touch mode only.
TEST_F(ScriptedProgram, TheControlModeOfTheCommandLineIsKeptAndAHalfScreenDragTurnsTheViewInTouchOnly) {
  // Half of the 1280-pixel width, slowly enough (half a second) not to count as a tap.
  std::string drag = Write("drag.txt", "30 drag 320,520 960,520 30\n");
  const struct {
    const char* control;  // nothing: the mode the last run kept
    bool free;            // the mode's home pose
    double turn;          // degrees of yaw the drag gives
  } runs[] = {
      {"touch", false, 180}, {nullptr, false, 180}, {"joystick", false, 0}, {"free", true, 0}, {nullptr, true, 0},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.control ? run.control : "(kept)");
    std::vector<std::string> arguments = {"--frames", "80", "--level", "1", "--weapon", "ball", "--script", drag};
    if (run.control) arguments.insert(arguments.end(), {"--control", run.control});
    ASSERT_EQ(Run(arguments), 0) << err;
    std::vector<double> euler = SummaryNumbers(out, "cameraEuler");
    ASSERT_EQ(euler.size(), 3u) << out;
    Vector3 home = HomeCameraRotation(run.free).eulerAngles();
    EXPECT_NEAR(AngleGap(euler[0], home.x), 0, 0.05) << out;
    EXPECT_NEAR(AngleGap(euler[1], home.y + run.turn), 0, 0.05) << out;
    EXPECT_NEAR(AngleGap(euler[2], home.z), 0, 0.05) << out;
  }
  // The joystick mode's camera buttons are on the screen and turn the rig; in the touch mode
  // they are not shown.
  std::string hold = Write("hold.txt", "20 hold cameraLeftBtn 30\n");
  ASSERT_EQ(Run({"--frames", "60", "--level", "1", "--control", "joystick", "--script", hold}), 0) << err;
  std::vector<double> euler = SummaryNumbers(out, "cameraEuler");
  ASSERT_EQ(euler.size(), 3u) << out;
  EXPECT_GT(std::fabs(AngleGap(euler[1], 0)), 5) << out;
  EXPECT_EQ(Run({"--frames", "60", "--level", "1", "--control", "touch", "--script", hold}), 2);
  EXPECT_NE(err.find("no shown button named \"cameraLeftBtn\""), std::string::npos) << err;
}

// The mouse wheel in the touch mode is a pinch: away from the player it brings the camera
// nearer along its view, towards the player it takes it back; in the joystick mode it does
// nothing.
TEST_F(ScriptedProgram, TheWheelZoomsTheCameraInTheTouchModeOnly) {
  std::string none = Write("none.txt", "# no input\n");
  ASSERT_EQ(Run({"--frames", "60", "--level", "1", "--control", "touch", "--script", none}), 0) << err;
  const std::vector<double> home = SummaryNumbers(out, "cameraPosition");
  ASSERT_EQ(home.size(), 3u) << out;
  const Vector3 forward = HomeCameraRotation(false) * Vector3::forward();
  const struct {
    const char* control;
    const char* steps;
    int towards;  // +1 nearer along the view, -1 back, 0 not moved
  } cases[] = {{"touch", "3", 1}, {"touch", "-3", -1}, {"joystick", "3", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " wheel " + c.steps);
    std::string wheel = Write("wheel.txt", std::string("20 wheel ") + c.steps + "\n");
    ASSERT_EQ(Run({"--frames", "60", "--level", "1", "--control", c.control, "--script", wheel}), 0) << err;
    const std::vector<double> at = SummaryNumbers(out, "cameraPosition");
    ASSERT_EQ(at.size(), 3u) << out;
    const Vector3 moved{float(at[0] - home[0]), float(at[1] - home[1]), float(at[2] - home[2])};
    const float along = Vector3::Dot(moved, forward);
    if (c.towards == 0) {
      EXPECT_LT(moved.magnitude(), 1e-4f) << out;
    } else {
      EXPECT_GT(along * float(c.towards), 0.5f) << out;
      EXPECT_NEAR(moved.magnitude(), std::fabs(along), 1e-3f) << "along the view only";
    }
  }
}

TEST_F(ScriptedProgram, AControlModeOutsideTheThreeOrWithoutTheGameIsRefused) {
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"--frames", "2", "--level", "1", "--control", "orbit"}, "--control takes free, touch or joystick, not \"orbit\""},
      {{"--frames", "2", "--control", "Touch"}, "--control takes free, touch or joystick, not \"Touch\""},
      {{"--frames", "2", "--control", "touch", "--scene", "demo"}, "--control works with the game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(Run(c.arguments), 2);
    EXPECT_NE(err.find(std::string("rubble: ") + c.says), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << out;
  }
}

// Drop lines go the program's own drop path: the building file reaches the store file in the
// data folder, a path with spaces whole; the text file is only noted.
TEST_F(ScriptedProgram, ADroppedBuildingFileReachesTheStoreFileAndATextFileDoesNot) {
  BuildingFileContent content;
  content.name = "Bridge";
  for (int i = 0; i < 6; ++i)
    content.building.BlockDataTmpList.push_back({std::string(BlockKindName(i)), {float(i) * 2.5f, 0.5f, 0}, {0, 0, 0, 1}});
  fs::create_directories(folder / "my files");
  const std::string building = Write("my files/bridge 1.rubble-building", ExportBuildingFile(content));
  const std::string text = Write("my files/notes.txt", "hello");
  const std::string script = Write("drops.txt", "5 drop " + text + "\n8 drop " + building + "\n");
  ASSERT_EQ(Run({"--frames", "12", "--script", script}), 0) << err;
  EXPECT_NE(err.find("notes.txt was dropped; only building files are taken"), std::string::npos) << err;

  DesktopStorage storage((folder / "data").string());
  RecordStorage stored(storage, "unused");
  stored.encode = false;
  auto loaded = stored.Load<PrefabData>(PrefabData::kIdentifier).record;
  GameData::data.reset();
  PrefabData::data.reset();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->LvlList.Count(), 1);
  EXPECT_EQ(ToRecordJson(loaded->LvlList.At(0)->second), ToRecordJson(content.building));
}

}  // namespace
}  // namespace rubble
