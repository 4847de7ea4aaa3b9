// The whole game against a hostile machine: a data folder that is read-only, full or
// vanishes while playing, no sound device, no GL for --screenshot. The program runs as a
// player runs it; the folders are real file systems (a small tmpfs, mounted in a mount
// namespace of this test process only) where the machine allows it.
#ifdef RUBBLE_PROGRAM
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/GameComposition.h"
#include "records/GameData.h"
#include "records/PrefabData.h"
#include "support/ProgramRun.h"
#include "ui/UiController.h"

namespace rubble {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;

class FaultsSurvived : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::ScratchFolder("faults");
    data = root / "data";
  }
  void TearDown() override {
    if (mounted) ::umount2(data.c_str(), MNT_DETACH);
    fs::remove_all(root);
  }

  // Mounts a tmpfs of `bytes` at the data folder, seen by this process and its children only.
  // False (the test is skipped) where the machine does not allow it.
  bool MountSmallFolder(std::size_t bytes) {
    fs::create_directories(data);
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", data.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) return false;
    mounted = true;
    return true;
  }
  bool MakeReadOnly() {
    return ::mount("tmpfs", data.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
  }

  // Runs the game program; keeps the exit code, stdout and stderr.
  int Run(const std::string& arguments, const std::string& environment = "") {
    testing::ProgramOutput run = testing::RunProgram(environment + " " + RUBBLE_PROGRAM + " " + arguments, root);
    out = run.out;
    err = run.err;
    return run.exitCode;
  }
  // A short headless play of level 1 with a shot, in the data folder.
  int Play() { return Run("--headless --frames 90 --level 1 --weapon ball --tap 640,300@5 --data-dir " + data.string()); }
  int SaveErrors() const {
    std::smatch match;
    if (!std::regex_search(out, match, std::regex("\"saveErrors\":([0-9]+)"))) return -1;
    return std::stoi(match[1]);
  }
  int Count(const std::string& text, const std::string& fragment) const {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
  }

  fs::path root, data;
  bool mounted = false;
  std::string out, err;
};

TEST_F(FaultsSurvived, AReadOnlyDataFolderKeepsItsFilesAndTheRunSaysSavesFailed) {
  if (!MountSmallFolder(1 << 20)) GTEST_SKIP() << "no private tmpfs on this machine";
  ASSERT_EQ(Play(), 0) << err;
  ASSERT_EQ(SaveErrors(), 0) << out;
  const std::string settings = ReadAll(data / "tmp42");
  ASSERT_TRUE(MakeReadOnly());
  EXPECT_EQ(Play(), 0) << err;
  EXPECT_GT(SaveErrors(), 0) << "the summary tells that the saves did not reach the disk: " << out;
  EXPECT_EQ(ReadAll(data / "tmp42"), settings) << "the files are as they were";
  EXPECT_NE(err.find("Read-only file system"), std::string::npos) << "the real cause: " << err;
  EXPECT_EQ(Count(err, "cannot save tmp42"), 1) << "said once: " << err;
}

// The settings hold a value the game cannot use, and the disk has no room for the copy
// that must be made before a save drops it: the file must survive the whole session.
TEST_F(FaultsSurvived, AFullDataFolderNeverCostsThePlayersFile) {
  if (!MountSmallFolder(64 << 10)) GTEST_SKIP() << "no private tmpfs on this machine";
  ASSERT_EQ(Run("--headless --frames 1 --level 1 --data-dir " + data.string()), 0) << err;
  // A file as another build might have left it: NaN is a value the file form carries.
  std::ofstream(root / "settings.json") << "{\"WeaponType\":\"Sphere\",\"BallMass\":NaN,\"BallForce\":555}";
  ASSERT_EQ(std::system((std::string(RUBBLE_RECORDS_TOOL) + " encode " + (root / "settings.json").string() + " " +
                         (data / "tmp42").string())
                            .c_str()),
            0);
  const std::string settings = ReadAll(data / "tmp42");
  {
    std::ofstream filler(data / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {}
  }
  EXPECT_EQ(Play(), 0) << err;
  EXPECT_EQ(ReadAll(data / "tmp42"), settings) << "not replaced while no copy could be kept";
  EXPECT_GT(SaveErrors(), 0) << out;
  EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
  EXPECT_EQ(Count(err, "could not keep a copy of tmp42"), 1) << err;

  fs::remove(data / "filler");
  EXPECT_EQ(Play(), 0) << err;
  EXPECT_EQ(SaveErrors(), 0) << out;
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(data))
    kept = kept || (entry.path().filename().string().rfind("tmp42.partial-", 0) == 0 && ReadAll(entry.path()) == settings);
  EXPECT_TRUE(kept) << "with room again the original is kept aside before the first save";
}

// The folder and both files go while a level is played: the game plays on, and the player's
// next save (leaving for the menu) makes the folder again and writes both records whole.
TEST_F(FaultsSurvived, ADataFolderThatVanishesWhilePlayingIsMadeAgainAtTheNextSave) {
  HeadlessRunner runner;
  GameRun run;
  Scene scene(&runner.clock());
  AddGameSystems(scene, GameSound::Silent);
  PlayRequest request;
  request.play.level = 1;
  request.play.taps.push_back({{640, 300}, 5});
  std::string error;
  ASSERT_TRUE(StartPlay(request, scene, &runner.input(), data.string(), run, error)) << error;
  runner.Run(scene, 30);
  ASSERT_TRUE(fs::exists(data / GameData::kIdentifier));
  fs::remove_all(data);
  runner.Run(scene, 60);
  UiController& ui = run.session->ui();
  ui.data->BallForce = 321;  // a change of this session's, as the physics panel makes one
  ui.GoToMenu();
  runner.Run(scene, 2);
  EXPECT_EQ(ui.CurrentScreen(), "menu");
  ASSERT_TRUE(fs::is_directory(data));
  EXPECT_EQ(GameData::Load(run.services->context)->BallForce, 321.0f) << "the settings reached the disk";
  EXPECT_TRUE(fs::is_regular_file(data / PrefabData::kIdentifier)) << "and the building store";
  EXPECT_EQ(run.services->records.saveErrors(), 0);
}

// A data folder to be made under a read-only parent: the cause the system gives, said once,
// and the run still plays and tells that nothing was saved.
TEST_F(FaultsSurvived, ADataFolderUnderAReadOnlyParentIsReportedWithItsRealCause) {
  if (!MountSmallFolder(1 << 20)) GTEST_SKIP() << "no private tmpfs on this machine";
  ASSERT_TRUE(MakeReadOnly());
  const fs::path inside = data / "rubble";
  EXPECT_EQ(Run("--headless --frames 30 --level 1 --data-dir " + inside.string()), 0) << err;
  EXPECT_GT(SaveErrors(), 0) << out;
  EXPECT_EQ(Count(err, "cannot create folder " + inside.string() + ": Read-only file system"), 1) << err;
  EXPECT_EQ(err.find("No such file or directory"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(inside));
}

// The player hears of a file that can neither be used nor backed up on screen, once.
TEST_F(FaultsSurvived, AFileThatCannotBeBackedUpIsAnnouncedOnScreen) {
  fs::create_directories(data);
  // A name so long that one more suffix does not fit the file system's limit.
  const std::string name(250, 's');
  std::ofstream(data / name) << "not a store";
  HeadlessRunner runner;
  GameRun run;
  Scene scene(&runner.clock());
  AddGameSystems(scene, GameSound::Silent);
  PlayRequest request;
  std::string error;
  ASSERT_TRUE(StartPlay(request, scene, &runner.input(), data.string(), run, error)) << error;
  NoticeBanner* banner = scene.Find("fileNotices")->GetComponent<NoticeBanner>();
  ASSERT_NE(banner, nullptr);
  LogCapture log;
  RecordStorage& records = run.services->records;
  records.encode = false;
  EXPECT_FALSE(records.KeepAside(name, "unreadable"));
  EXPECT_TRUE(log.Contains("File name too long")) << ::testing::PrintToString(log.Texts());
  EXPECT_FALSE(records.SaveText(name, "{}").ok);
  EXPECT_EQ(ReadAll(data / name), "not a store") << "never replaced";
  ASSERT_EQ(banner->notices().size(), 1u);
  EXPECT_NE(banner->notices()[0].find("no backup"), std::string::npos) << banner->notices()[0];
}

TEST_F(FaultsSurvived, NoSoundDeviceStillPlays) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  HeadlessRunner runner;
  GameRun run;
  Scene scene(&runner.clock());
  LogCapture log;
  AddGameSystems(scene, GameSound::Device);
  unsetenv("SDL_AUDIODRIVER");
  PlayRequest request;
  request.play.level = 1;
  request.play.taps.push_back({{640, 300}, 5});
  std::string error;
  ASSERT_TRUE(StartPlay(request, scene, &runner.input(), data.string(), run, error)) << error;
  runner.Run(scene, 120);
  RunSummary summary;
  run.session->Describe(summary);
  EXPECT_NE(summary.ToJson().find("\"shots\":1"), std::string::npos) << summary.ToJson();
  EXPECT_TRUE(log.Contains("audio")) << "the missing device is reported";
}

// No picture can be made: no video driver at all, no EGL library for the offscreen driver, or
// a driver whose OpenGL is older than the 3.3 core the renderer needs. Each is one clear line,
// exit code 1 and no file.
struct NoGlCase {
  const char* name;
  const char* environment;
};

class NoGlForAScreenshot : public FaultsSurvived, public ::testing::WithParamInterface<NoGlCase> {};

TEST_P(NoGlForAScreenshot, IsOneClearLineAndExitOne) {
  EXPECT_EQ(Run("--headless --frames 2 --screenshot " + (root / "shot.png").string(), GetParam().environment), 1)
      << err;
  EXPECT_NE(err.find("cannot render offscreen"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(root / "shot.png"));
  EXPECT_EQ(Count(err, "\n"), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(
    FaultsSurvived, NoGlForAScreenshot,
    ::testing::Values(NoGlCase{"NoVideoDriver", "SDL_VIDEODRIVER=no_such_driver"},
                      NoGlCase{"NoEglLibrary", "SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so"},
                      NoGlCase{"OpenGlOlderThan33", "SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=2.1 "
                                                    "MESA_GLSL_VERSION_OVERRIDE=120"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rubble
#endif
