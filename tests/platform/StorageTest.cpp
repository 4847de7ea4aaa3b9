#include "platform/DesktopStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/MemoryStorage.h"

namespace rubble {
namespace {

class DesktopStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("rubble-storage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string At(const char* name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

TEST_F(DesktopStorageTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  DesktopStorage storage(folder.string() + "/");
  EXPECT_EQ(storage.DataFolder(), folder.string());
  ASSERT_TRUE(storage.WriteFileAtomic(At("record"), std::string(100000, 'a')).ok);
  ASSERT_TRUE(storage.WriteFileAtomic(At("record"), "short").ok);
  ReadResult read = storage.ReadFile(At("record"), 1 << 20);
  ASSERT_EQ(read.status, ReadStatus::Ok);
  EXPECT_EQ(read.bytes, "short");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
}

TEST_F(DesktopStorageTest, AFailedWriteKeepsTheOldFile) {
  DesktopStorage storage(folder.string());
  ASSERT_TRUE(storage.WriteFileAtomic(At("record"), "old").ok);
  // A folder where the temporary file would go makes the write fail before the target is touched.
  std::filesystem::create_directories(folder / "record.saving" / "x");
  WriteResult result = storage.WriteFileAtomic(At("record"), "new");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(storage.ReadFile(At("record"), 100).bytes, "old");
  EXPECT_FALSE(storage.WriteFileAtomic(At("no/such/folder/record"), "x").ok);
}

TEST_F(DesktopStorageTest, ReadTellsMissingTooLargeAndUnreadableApart) {
  DesktopStorage storage(folder.string());
  EXPECT_EQ(storage.ReadFile(At("none"), 100).status, ReadStatus::Missing);
  std::ofstream(At("big")) << std::string(101, 'x');
  ReadResult big = storage.ReadFile(At("big"), 100);
  EXPECT_EQ(big.status, ReadStatus::TooLarge);
  EXPECT_TRUE(big.bytes.empty());
  EXPECT_EQ(storage.ReadFile(At("big"), 101).bytes.size(), 101u);
  std::filesystem::create_directories(folder / "dir");
  EXPECT_EQ(storage.ReadFile(At("dir"), 100).status, ReadStatus::Failed);
  EXPECT_TRUE(storage.Exists(At("dir")));
  EXPECT_FALSE(storage.Exists(At("none")));
}

TEST_F(DesktopStorageTest, FoldersAndRenames) {
  DesktopStorage storage(folder.string());
  EXPECT_TRUE(storage.CreateFolder(At("a/b/c")));
  EXPECT_TRUE(storage.CreateFolder(At("a/b/c")));
  std::ofstream(At("file")) << "x";
  {
    LogCapture log;
    EXPECT_FALSE(storage.CreateFolder(At("file")));
    EXPECT_TRUE(log.Contains("cannot create folder"));
  }
  EXPECT_TRUE(storage.CreateFolder(At("a/b/d/")));
  std::ofstream(At("other")) << "y";
  EXPECT_FALSE(storage.Rename(At("file"), At("other")).ok) << "never over an existing file";
  EXPECT_TRUE(storage.Rename(At("file"), At("moved")).ok);
  EXPECT_FALSE(storage.Exists(At("file")));
  EXPECT_EQ(storage.ReadFile(At("moved"), 10).bytes, "x");
  EXPECT_FALSE(storage.Rename(At("file"), At("again")).ok);
}

// A pipe where a record file should be used to block the game in open() forever.
TEST_F(DesktopStorageTest, PipesAndDevicesAreRefusedWithoutWaiting) {
  DesktopStorage storage(folder.string());
  ASSERT_EQ(::mkfifo(At("tmp42").c_str(), 0644), 0);
  ReadResult pipe = storage.ReadFile(At("tmp42"), 1 << 20);
  EXPECT_EQ(pipe.status, ReadStatus::Failed);
  EXPECT_NE(pipe.error.find("a pipe, not a regular file"), std::string::npos) << pipe.error;
  ReadResult device = storage.ReadFile("/dev/zero", 1 << 20);
  EXPECT_EQ(device.status, ReadStatus::Failed);
  EXPECT_NE(device.error.find("a device"), std::string::npos) << device.error;
  std::filesystem::create_symlink(At("tmp42"), At("link"));
  EXPECT_EQ(storage.ReadFile(At("link"), 1 << 20).status, ReadStatus::Failed) << "a link to a pipe too";
}

// The cause of a folder that cannot be made is the one the system gives, logged once however
// often a save asks again.
TEST_F(DesktopStorageTest, AFolderThatCannotBeMadeIsReportedOnceWithItsCause) {
  std::ofstream(At("file")) << "x";
  DesktopStorage storage(At("file"));
  LogCapture log;
  for (int save = 0; save < 5; ++save) EXPECT_FALSE(storage.CreateFolder(At("file")));
  EXPECT_FALSE(storage.CreateFolder(At("file/inner")));
  ASSERT_EQ(log.Lines().size(), 2u) << testing::PrintToString(log.Texts());
  EXPECT_NE(log.Texts()[0].find("is a regular file, not a folder"), std::string::npos) << log.Texts()[0];
  EXPECT_FALSE(log.Contains("Success"));
  EXPECT_FALSE(storage.CreateFolder(""));
  EXPECT_TRUE(log.Contains("the folder name is empty"));
}

TEST_F(DesktopStorageTest, ListsTheNamesInAFolder) {
  DesktopStorage storage(folder.string());
  std::ofstream(At("a")) << "1";
  std::filesystem::create_directories(folder / "sub");
  auto names = storage.ListFolder(folder.string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "sub"}));
  EXPECT_TRUE(storage.ListFolder(At("none")).empty());
}

TEST(DesktopStorageFolder, TheUserFolderIsAnAbsolutePathWithoutTrailingSlash) {
  std::string folder = DesktopStorage::UserDataFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
}

TEST(MemoryStorageTest, RecordsCallsAndFailsOnRequest) {
  MemoryStorage storage;
  storage.CreateFolder("/data");
  EXPECT_TRUE(storage.WriteFileAtomic("/data/f", "1").ok);
  storage.failWrites = 1;
  EXPECT_FALSE(storage.WriteFileAtomic("/data/f", "2").ok);
  EXPECT_EQ(storage.ReadFile("/data/f", 10).bytes, "1");
  EXPECT_TRUE(storage.Rename("/data/f", "/data/g").ok);
  EXPECT_EQ(storage.ReadFile("/data/f", 10).status, ReadStatus::Missing);
  EXPECT_EQ(storage.calls, (std::vector<std::string>{"mkdir /data", "write /data/f", "write /data/f", "read /data/f",
                                                     "rename /data/f /data/g", "read /data/f"}));
}

}  // namespace
}  // namespace rubble
