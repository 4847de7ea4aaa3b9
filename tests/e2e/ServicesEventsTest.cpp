// The game's reported events over two runs played as a player does (buttons found by name
// among the shown widgets and clicked, the age typed into its field), compared line by line
// with the game's table of events: a first start, then a start that asks the age, the consent
// question on the level panel, a level and three restarts. Also where the top banner
// shows in construction mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "platform/PlatformServices.h"
#include "records/GameData.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "ui/UiController.h"

namespace rubble {
namespace {

using testing::TestWorld;

class ServicesEvents : public ::testing::Test {
 protected:
  ServicesEvents() { Screen::SetSize(1280, 720); }
  ~ServicesEvents() override { Quit(); }

  void Launch() {
    Time::SetTimeScale(1);
    world = std::make_unique<TestWorld>(1.0 / 60.0, 20261230);
    AddGameSystems(world->scene, GameSound::Silent);
    session = std::make_unique<PlaySession>(world->scene, records.context, "1.0", &platform);
    world->Step(2);
  }
  void Quit() {
    session.reset();
    world.reset();
    GameData::data.reset();
    Time::SetTimeScale(1);
  }
  void Press(const std::string& name) {
    Button* button = UiSystem::Of(world->scene)->FindShown<Button>(name);
    ASSERT_NE(button, nullptr) << name << " is not shown on " << session->ui().CurrentScreen();
    ASSERT_TRUE(button->Click()) << name << " did not click";
    world->Step(2);
  }
  void Type(const std::string& field, const std::string& text) {
    InputField* input = UiSystem::Of(world->scene)->FindShown<InputField>(field);
    ASSERT_NE(input, nullptr) << field << " is not shown";
    input->TypeText(text);
    world->Step(1);
  }
  std::vector<std::string> Lines() const { return records.analytics.Lines(); }

  test::RecordWorld records;
  RecordingAdvertising ads;
  RecordingBrowser browser;
  RecordingReview review;
  PlatformServices platform{ads, browser, review, ServiceLinks{}};
  std::unique_ptr<TestWorld> world;
  std::unique_ptr<PlaySession> session;
};

TEST_F(ServicesEvents, TwoRunsReportTheTableOfEventsLineByLine) {
  // A first start: both record files are missing, each is created once.
  Launch();
  EXPECT_FALSE(session->ui().AgePanel->activeSelf()) << "a new record does not ask the age";
  Quit();
  const std::vector<std::string> firstStart = Lines();
  EXPECT_EQ(firstStart, (std::vector<std::string>{"data_second_catch", "data_second_catch"}));

  // A record left with the age gate pending (as an earlier version of the game stored it).
  GameData pending = *GameData::Load(records.context);
  pending.AgeCheck = true;
  GameData::Save(records.context, pending);
  records.analytics.events.clear();

  Launch();
  ASSERT_TRUE(session->ui().AgePanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the game waits for the age";
  Type("InputFieldAge", "2");
  Type("InputFieldAge", "5");
  Press("AgeAcceptBtn");
  Press("startBtn");
  ASSERT_EQ(session->ui().CurrentScreen(), "consent") << "the banner waits for the consent answer";
  Press("GDPRYesBtn");
  Press("GDPRCloseOneBtn");
  EXPECT_EQ(ads.Count("show 16"), 1) << "the banner follows the answer";
  Press("startlvlPanelBtn");
  for (int restart = 0; restart < 3; ++restart) Press("restartPlayBtn");
  Press("goToMenuBtn");
  Quit();

  const std::vector<std::string> expected = {
      "level_start {level_index=1}",                              // the age gate is shown
      "level_complete {level_index=1}", "level_start {level_index=2}",  // the first valid age
      "user_age {age=25}", "level_complete {level_index=2}",      // the age is accepted
      "gdpr_yes",                                                 // the consent answer
      "lvl_statistic {lvlIndex=1}", "lvl_statistic_type {lvlIndex='base'}",  // play of level 1
      "lvl_statistic {lvlIndex=1}", "lvl_statistic_type {lvlIndex='base'}",  // three restarts
      "lvl_statistic {lvlIndex=1}", "lvl_statistic_type {lvlIndex='base'}",
      "lvl_statistic {lvlIndex=1}", "lvl_statistic_type {lvlIndex='base'}",
  };
  const std::vector<std::string> lines = Lines();
  for (size_t i = 0; i < std::max(lines.size(), expected.size()); ++i)
    EXPECT_EQ(i < lines.size() ? lines[i] : "(none)", i < expected.size() ? expected[i] : "(none)") << "line " << i;

  GameData stored = *GameData::Load(records.context);
  EXPECT_FALSE(stored.AgeCheck);
  EXPECT_EQ(stored.UserAge, 25);
  EXPECT_FALSE(stored.GDPRCheck);
  EXPECT_TRUE(stored.GDPRConsentValue);
}

// The top banner comes with the construction panel and stays in the editor opened from it;
// the editor's help hides it while it is open and brings it back on closing; leaving the
// editor for the menu hides it, and so does the way back from the construction panel.
TEST_F(ServicesEvents, TheBannerOfTheConstructionPanelStaysInTheEditorUntilTheMenu) {
  Launch();
  Press("startConstructionBtn");
  ASSERT_EQ(session->ui().CurrentScreen(), "consent");
  Press("GDPRYesBtn");
  Press("GDPRCloseOneBtn");
  ASSERT_EQ(session->ui().CurrentScreen(), "construction");
  EXPECT_TRUE(ads.bannerShown);
  Press("CreateNewConstructionBtn");
  ASSERT_EQ(session->ui().CurrentScreen(), "editor");
  EXPECT_TRUE(ads.bannerShown);
  Press("constrHelpBtn");
  ASSERT_EQ(session->ui().CurrentScreen(), "help");
  EXPECT_FALSE(ads.bannerShown) << "hidden while the help is open";
  Press("Close");
  EXPECT_EQ(session->ui().CurrentScreen(), "editor");
  EXPECT_TRUE(ads.bannerShown) << "back with the closed help";
  Press("goToMenuBtn");
  ASSERT_EQ(session->ui().CurrentScreen(), "menu");
  EXPECT_FALSE(ads.bannerShown);
  Press("startConstructionBtn");
  EXPECT_TRUE(ads.bannerShown);
  Press("menuFromConstructionBtn");
  EXPECT_FALSE(ads.bannerShown);
}

}  // namespace
}  // namespace rubble
