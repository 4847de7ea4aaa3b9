// Runs the rubble-records program the way a maintainer would.
#ifdef RUBBLE_RECORDS_TOOL
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rubble {
namespace {

class RecordsTool : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("rubble-tool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the tool with the arguments; returns its exit code and keeps what it printed.
  int Run(const std::string& arguments) {
    const std::string command = std::string(RUBBLE_RECORDS_TOOL) + " " + arguments + " > " +
                                (folder / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(folder / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Path(const char* name) const { return (folder / name).string(); }
  void Write(const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }

  std::filesystem::path folder;
  std::string output;
};

TEST_F(RecordsTool, NewRecordsDecodeAndCheckInBothForms) {
  ASSERT_EQ(Run("new settings " + Path("tmp42")), 0) << output;
  ASSERT_EQ(Run("new store " + Path("userBuildingsData")), 0) << output;
  EXPECT_EQ(Run("decode " + Path("tmp42")), 0);
  EXPECT_EQ(output.rfind("{\"WeaponType\":\"Sphere\",", 0), 0u) << output;
  EXPECT_EQ(Run("decode " + Path("userBuildingsData")), 0);
  EXPECT_EQ(output.rfind("{\"LvlList\":{},", 0), 0u) << output;
  EXPECT_EQ(Run("check " + Path("tmp42")), 0);
  EXPECT_NE(output.find("loads as the settings record"), std::string::npos) << output;
  EXPECT_NE(output.find("every member was read"), std::string::npos) << output;
}

TEST_F(RecordsTool, EncodeThenCheckNamesTheMembersThatFellBack) {
  Write("in.json", "\xEF\xBB\xBF{\"WeaponType\":\"robot\",\"BallMass\":\"heavy\",\"OldStuff\":1}");
  ASSERT_EQ(Run("encode " + Path("in.json") + " " + Path("enc")), 0) << output;
  EXPECT_EQ(Run("check " + Path("enc")), 0);
  EXPECT_NE(output.find("44 members missing"), std::string::npos) << output;
  EXPECT_NE(output.find("1 values that could not be used kept their defaults:\n    BallMass"), std::string::npos)
      << output;
  EXPECT_EQ(Run("decode " + Path("enc")), 0);
  EXPECT_EQ(output, "{\"WeaponType\":\"robot\",\"BallMass\":\"heavy\",\"OldStuff\":1}\n");
  // Another pass phrase cannot open it.
  EXPECT_EQ(Run("--pass-phrase Other0Phra decode " + Path("enc")), 1);
}

TEST_F(RecordsTool, ExitCodesForUnreadableInputAndUsage) {
  Write("broken", "\xEF\xBB\xBF{\"LvlList\":{");
  Write("junk", "not a record at all");
  Write("notjson.json", "{nope");
  EXPECT_EQ(Run("check " + Path("broken")), 1);
  EXPECT_NE(output.find("does not load"), std::string::npos) << output;
  EXPECT_EQ(Run("decode " + Path("junk")), 1);
  EXPECT_EQ(Run("decode " + Path("missing")), 1);
  EXPECT_EQ(Run("encode " + Path("notjson.json") + " " + Path("out")), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("frobnicate x"), 2);
  EXPECT_EQ(Run("new levels " + Path("x")), 2);
  EXPECT_EQ(Run("decode"), 2);
  EXPECT_EQ(Run("--config " + Path("none.json") + " decode " + Path("junk")), 2) << "no pass phrase to be had";
}

// The kind of a file is told by what it holds, whatever its name; a damaged store is still
// called a store.
TEST_F(RecordsTool, CheckTellsTheKindOfAFileByItsContent) {
  ASSERT_EQ(Run("new settings " + Path("settings-under-any-name")), 0) << output;
  Write("damaged-store", "\xEF\xBB\xBF{\"LvlList\":{\"k\":");
  Write("store-without-mark", "  {\"LvlList\":{},\"addBlock\":true}");
  Write("plain-settings", "{\"WeaponType\":\"robot\"}");
  Write("junk", "\x01\x02 not a record");
  const struct {
    const char* file;
    int exitCode;
    const char* says;
  } cases[] = {
      {"settings-under-any-name", 0, "loads as the settings record"},
      {"damaged-store", 1, "does not load as the building store"},
      {"store-without-mark", 0, "loads as the building store"},
      {"plain-settings", 0, "loads as the settings record (plain JSON)"},
      {"junk", 1, "is neither a settings file nor a building store"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run("check " + Path(c.file)), c.exitCode) << c.file << ": " << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << c.file << ": " << output;
    EXPECT_EQ(output.find("as the settings record (unreadable)"), std::string::npos) << c.file << ": " << output;
  }
}

TEST_F(RecordsTool, APipeIsRefusedInsteadOfWaitedOn) {
  ASSERT_EQ(::mkfifo(Path("tmp42").c_str(), 0644), 0);
  EXPECT_EQ(Run("check " + Path("tmp42")), 1);
  EXPECT_NE(output.find("a pipe, not a regular file"), std::string::npos) << output;
  EXPECT_EQ(Run("decode " + Path("tmp42")), 1);
}

}  // namespace
}  // namespace rubble
#endif
