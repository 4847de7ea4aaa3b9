#include "platform/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/MemoryStorage.h"

namespace rubble {
namespace {

const char* const kRussianPlay = "\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0\xd1\x82\xd1\x8c";  // "Играть"

class DesktopLocalizationTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("rubble-phrases-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "English.json") << R"({"play":"Play","menu":"Menu","level":"Level {CurrentLvl} of {MaxLvl}"})";
    std::ofstream(folder / "Russian.json") << "{\"play\":\"" << kRussianPlay
                                           << "\",\"level\":\"\xd0\xa3\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb5\xd0\xbd\xd1\x8c "
                                              "{CurrentLvl} \xd0\xb8\xd0\xb7 {MaxLvl}\"}";
    std::ofstream(folder / "Broken.json") << "{\"play\":";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string LanguageFile() const { return JoinPath(storage.DataFolder(), DesktopLocalization::kLanguageFileName); }

  std::filesystem::path folder;
  MemoryStorage storage;
};

TEST_F(DesktopLocalizationTest, LooksUpPhrasesOfTheCurrentLanguage) {
  DesktopLocalization localization(folder.string());
  EXPECT_EQ(localization.CurrentLanguage(), "English");
  EXPECT_EQ(localization.Phrase("play"), "Play");
  int refreshed = 0;
  localization.AddRefreshListener([&] { ++refreshed; });
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(localization.CurrentLanguage(), "Russian");
  EXPECT_EQ(localization.Phrase("play"), kRussianPlay);
  EXPECT_EQ(localization.Phrase("menu"), "menu") << "a missing phrase shows its key";
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"Broken", "English", "Russian"}));
}

TEST_F(DesktopLocalizationTest, AMissingOrDamagedTableLeavesKeysUntranslated) {
  LogCapture log;
  DesktopLocalization localization(folder.string());
  localization.SetCurrentLanguage("Broken");
  EXPECT_EQ(localization.Phrase("play"), "play");
  localization.SetCurrentLanguage("Klingon");
  EXPECT_EQ(localization.Phrase("play"), "play");
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(DesktopLocalizationTest, ANameThatIsNotALanguageChangesNothing) {
  // Language names become file names: a path must never get through.
  LogCapture log;
  DesktopLocalization localization(folder.string(), &storage);
  localization.SetCurrentLanguage("Russian");
  storage.calls.clear();
  int refreshed = 0;
  localization.AddRefreshListener([&] { ++refreshed; });
  for (const char* name : {"../English", "Russian.json", "", "English/"}) {
    localization.SetCurrentLanguage(name);
    EXPECT_EQ(localization.CurrentLanguage(), "Russian") << name;
  }
  EXPECT_EQ(localization.Phrase("play"), kRussianPlay);
  EXPECT_EQ(refreshed, 0);
  EXPECT_TRUE(storage.calls.empty()) << storage.calls.front();
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.Contains("localization: \"../English\" is not a language name"));
}

TEST_F(DesktopLocalizationTest, KeepsTheChosenLanguageForTheNextRun) {
  {
    DesktopLocalization first(folder.string(), &storage);
    EXPECT_EQ(first.CurrentLanguage(), "English") << "no file yet: the first run is in English";
    first.SetCurrentLanguage("Russian");
  }
  ASSERT_TRUE(storage.files.count(LanguageFile()));
  EXPECT_NE(std::find(storage.calls.begin(), storage.calls.end(), "write " + LanguageFile()), storage.calls.end())
      << "written with the atomic replace";
  DesktopLocalization next(folder.string(), &storage);
  EXPECT_EQ(next.CurrentLanguage(), "Russian");
  EXPECT_EQ(next.Phrase("play"), kRussianPlay);
}

// The game sets its language at several moments of a run: the file is written only when it
// would say something else than it does, or is gone.
TEST_F(DesktopLocalizationTest, TheLanguageFileIsWrittenOnlyWhenItWouldChange) {
  storage.files[LanguageFile()] = "{\"language\":\"Russian\"}\n";
  DesktopLocalization localization(folder.string(), &storage);
  auto writes = [&] { return std::count(storage.calls.begin(), storage.calls.end(), "write " + LanguageFile()); };
  localization.SetCurrentLanguage("Russian");
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(writes(), 0) << "the file says Russian already";
  localization.SetCurrentLanguage("English");
  localization.SetCurrentLanguage("English");
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(storage.files[LanguageFile()], "{\"language\":\"English\"}\n");
  storage.files.erase(LanguageFile());
  localization.SetCurrentLanguage("English");
  EXPECT_EQ(writes(), 2) << "a file removed meanwhile is written again";
  EXPECT_TRUE(storage.files.count(LanguageFile()));
}

TEST_F(DesktopLocalizationTest, ADamagedLanguageFileMeansEnglishWithALogLine) {
  const std::string tooLarge = "{\"language\":\"Russian\",\"x\":\"" + std::string(5000, 'x') + "\"}";
  const struct {
    std::string bytes;
    const char* why;
  } cases[] = {
      {"Russian", "it does not hold"},
      {"{\"language\":", "it does not hold"},
      {"{\"language\":5}", "it does not hold"},
      {"[\"Russian\"]", "it does not hold"},
      {"{\"language\":\"../Russian\"}", "without a phrase table"},
      {"{\"language\":\"Klingon\"}", "without a phrase table"},
      {tooLarge, "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    storage.files[LanguageFile()] = c.bytes;
    LogCapture log;
    DesktopLocalization localization(folder.string(), &storage);
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_EQ(localization.Phrase("play"), "Play");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("localization: cannot use the saved language in /data/language.json")) << log.Texts()[0];
    EXPECT_TRUE(log.Contains(c.why)) << log.Texts()[0];
  }
}

TEST_F(DesktopLocalizationTest, AFailedWriteKeepsTheLanguageForThisRunAndSaysSo) {
  DesktopLocalization localization(folder.string(), &storage);
  storage.failWrites = 3;
  LogCapture log;
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(localization.CurrentLanguage(), "Russian");
  EXPECT_FALSE(storage.files.count(LanguageFile()));
  EXPECT_TRUE(log.Contains("localization: cannot keep the language Russian for the next run"));
  // The game sets its language several times a run: the same failure is said once.
  localization.SetCurrentLanguage("Russian");
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
}

TEST_F(DesktopLocalizationTest, TokensFillTheirPlacesInEveryLanguageAndRefreshWhenTheyChange) {
  DesktopLocalization localization(folder.string());
  std::vector<std::string> shown;
  localization.AddRefreshListener([&] { shown.push_back(localization.Localize("level")); });
  localization.SetToken("CurrentLvl", "3");
  localization.SetToken("MaxLvl", "18");
  localization.SetToken("MaxLvl", "18");  // same text: no refresh
  localization.SetCurrentLanguage("Russian");
  localization.SetToken("CurrentLvl", "4");
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Level 3 of {MaxLvl}",
                       "Level 3 of 18",
                       "\xd0\xa3\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb5\xd0\xbd\xd1\x8c 3 \xd0\xb8\xd0\xb7 18",
                       "\xd0\xa3\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb5\xd0\xbd\xd1\x8c 4 \xd0\xb8\xd0\xb7 18",
                   }));
  EXPECT_EQ(localization.Token("MaxLvl"), "18");
  EXPECT_EQ(localization.Token("Unset"), "");
}

TEST_F(DesktopLocalizationTest, ARemovedListenerIsNotCalledAgain) {
  DesktopLocalization localization(folder.string());
  int first = 0, second = 0;
  int handle = localization.AddRefreshListener([&] { ++first; });
  localization.AddRefreshListener([&] { ++second; });
  localization.RefreshTexts();
  localization.RemoveRefreshListener(handle);
  localization.SetToken("CurrentLvl", "1");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_TRUE(localization.HasPhrase("menu"));
  EXPECT_FALSE(localization.HasPhrase("Menu"));
}

TEST(LocalizationTokens, FillTokensInOnePass) {
  RecordingLocalization localization;
  localization.SetToken("A", "1");
  localization.SetToken("Path", "/tmp/{A}");
  localization.SetToken("Empty", "");
  const struct {
    const char* phrase;
    const char* filled;
  } cases[] = {
      {"{A} and {A}", "1 and 1"},
      {"saved to {Path}", "saved to /tmp/{A}"},  // a token's text is not searched again
      {"{Unset} stays", "{Unset} stays"},
      {"{{A}}", "{1}"},
      {"open {A", "open {A"},
      {"}{A}{", "}1{"},
      {"[{Empty}]", "[]"},
      {"", ""},
      {"no places", "no places"},
  };
  for (const auto& c : cases) EXPECT_EQ(localization.FillTokens(c.phrase), c.filled) << c.phrase;
}

TEST(RecordingLocalization, RecordsLanguageChanges) {
  RecordingLocalization localization;
  localization.SetCurrentLanguage("English");
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(localization.languageChanges, (std::vector<std::string>{"English", "Russian"}));
  EXPECT_EQ(localization.CurrentLanguage(), "Russian");
}

}  // namespace
}  // namespace rubble
