// The game's screens played as a player does: buttons found by their object's name among the
// shown widgets and clicked, sliders moved, on the real game scene headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "e2e/ConsentAnswered.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "records/GameData.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "ui/UiController.h"
#include "ui/ScreenNote.h"
#include "ui/UniversalHelpPanel.h"
#include "weapons/ShotController.h"

namespace rubble {
namespace {

using testing::TestWorld;

// Plays the game headless through its own widgets: a test finds a shown button, clicks it, steps
// the world a frame, then reads the controller, the shot controller, the saved record or the
// analytics events. Launch builds the world, the game systems and the session over one set of
// records, and Quit takes them down in reverse. The records outlive both, so whatever a test finds
// after Restart came through them. The fault test at the end builds its own world, because it has
// to empty the level list before the first frame.
class ScreensTest : public ::testing::Test {
 protected:
  // The size is set before Launch so that the scene starts on it. The tap point kHouse is given
  // for this size, and a test that resizes the screen leaves no trace, as the next fixture sets it
  // again.
  ScreensTest() {
    Screen::SetSize(1280, 720);
    Launch();
  }
  ~ScreensTest() override { Quit(); }

  // The program's start: a fresh scene on the same record files, on the main menu.
  void Launch() {
    // Done while no session exists yet, so the session built below starts on records that already
    // hold the answer.
    test::AnswerConsentBeforehand(records);
    Time::SetTimeScale(1);
    // A fixed step of 1/60 second makes frame counts readable as time: at time scale 1, 60 steps
    // are one second.
    world = std::make_unique<TestWorld>(1.0 / 60.0, 20261230);
    // The systems go in before the session is built on the scene; widgets() dereferences the
    // UiSystem it finds there without a check.
    AddGameSystems(world->scene, GameSound::Silent);
    session = std::make_unique<PlaySession>(world->scene, records.context, "1.0");
    // The first frame is part of the launch: start-up work such as the check for an empty level
    // list happens in it, not in the session's constructor.
    world->Step(1);
  }
  // The session was built on the world's scene, so it goes first. The record and the time scale
  // are static and would otherwise reach the next launch: a record left in memory would hide
  // whether a value was really saved.
  void Quit() {
    session.reset();
    world.reset();
    GameData::data.reset();
    Time::SetTimeScale(1);
  }
  // References got from ui() or widgets() before this call dangle after it, since the session and
  // the scene are new.
  void Restart() {
    Quit();
    Launch();
  }

  UiController& ui() { return session->ui(); }
  UiSystem& widgets() { return *UiSystem::Of(world->scene); }
  // Clicks the shown button on the object `name`, then runs a frame.
  void Press(const std::string& name) {
    // A button that exists but is hidden counts as missing, so a press also proves that the player
    // could see it. A failed ASSERT returns from Press only; the calling test carries on with its
    // next line.
    Button* button = widgets().FindShown<Button>(name);
    ASSERT_NE(button, nullptr) << name << " is not shown on " << ui().CurrentScreen();
    // Click returns false on a button that is not interactable, so a disabled button fails here
    // instead of being pressed without effect.
    ASSERT_TRUE(button->Click()) << name << " did not click";
    world->Step(1);
  }
  bool Showing(const std::string& name) { return widgets().FindShown<Widget>(name) != nullptr; }
  // The tap is booked for the coming frame, as the current one has already run. Three steps are
  // enough for the shot to be counted when Tap returns, and they take only 0.05 s at normal time
  // scale.
  void Tap(Vector2 at) {
    world->input.Tap(Time::frameCount() + 1, at);
    world->Step(3);
  }
  // Works from the menu only, and starts whichever level the panel opens on: the first on fresh
  // records, otherwise the one started last.
  void PlayFromMenu() {
    Press("startBtn");
    Press("startlvlPanelBtn");
  }
  // Clicks the selector's right arrow until `weapon` is chosen.
  void ChooseWeapon(const std::string& weapon) {
    // The choice is checked before each press, so a weapon already chosen costs none. The limit of
    // five turns a misspelt name into a failed assertion instead of an endless loop.
    for (int i = 0; i < 5 && ui().data->WeaponType != weapon; ++i) Press("ChangeRightWeaponBtn");
    ASSERT_EQ(ui().data->WeaponType, weapon);
  }
  // `from` is the event count noted before an action. An index is kept, not an iterator, because
  // appending events may move the vector's storage; with nothing new the result is empty.
  std::vector<RecordingAnalytics::Event> EventsSince(size_t from) const {
    return {records.analytics.events.begin() + long(from), records.analytics.events.end()};
  }

  // The middle of the small house (level 1) as the home camera sees it.
  static constexpr Vector2 kHouse{640, 260};

  // Members are destroyed in reverse order, so the records, declared first, outlive the world and
  // the session that use their context.
  test::RecordWorld records;
  std::unique_ptr<TestWorld> world;
  std::unique_ptr<PlaySession> session;
};

TEST_F(ScreensTest, OneLevelFromTheMenuToDestructionAndBack) {
  EXPECT_EQ(ui().CurrentScreen(), "menu");
  EXPECT_TRUE(Showing("startBtn"));
  EXPECT_FALSE(Showing("goToMenuBtn"));

  Press("startBtn");
  EXPECT_EQ(ui().CurrentScreen(), "levels");
  EXPECT_TRUE(ui().LvlList[0].TemplateLvl->activeSelf()) << "the preview of the selected level shows";
  EXPECT_TRUE(ui().selectLvlCameraGO->activeSelf());
  // Levels are counted from 0 in LvlList and from 1 in what the player reads, so index 0 gives
  // "1".
  EXPECT_EQ(records.localization.Token("CurrentLvl"), "1");
  EXPECT_EQ(records.localization.Token("MaxLvl"), std::to_string(ui().LvlList.size()));
  EXPECT_EQ(records.localization.Token("BlocksCountValue"), std::to_string(ui().LvlList[0].BlocksCount));

  Press("startlvlPanelBtn");
  EXPECT_EQ(ui().CurrentScreen(), "play");
  // The preview gives way to levelInstance, a separate copy that can be broken and thrown away.
  EXPECT_FALSE(ui().LvlList[0].TemplateLvl->activeSelf());
  ASSERT_TRUE(ui().levelInstance);
  EXPECT_TRUE(session->shots().shotRight);
  EXPECT_TRUE(ui().mainCamera->activeSelf());
  EXPECT_TRUE(Showing("selectWeaponImg")) << "the chosen weapon is on screen";

  Tap(kHouse);
  ASSERT_EQ(session->shots().shotsFired, 1);
  // The ball needs time to fly: up to 300 frames, five seconds, but the loop ends with the first
  // broken block.
  for (int frame = 0; frame < 300 && session->blocksBroken() < 1; ++frame) world->Step(1);
  EXPECT_GE(session->blocksBroken(), 1);

  // Held as a Ref because it turns false once its object is destroyed; a plain pointer would
  // dangle and could not be tested after leaving.
  Ref<GameObject> level = ui().levelInstance;
  Press("goToMenuBtn");
  EXPECT_EQ(ui().CurrentScreen(), "menu");
  EXPECT_FALSE(level) << "the level copy is destroyed";
  EXPECT_FALSE(session->shots().shotRight);
  EXPECT_FALSE(ui().mainCamera->activeSelf());
  EXPECT_FALSE(Showing("ChangeLeftWeaponBtn"));
  // Load reads the store afresh, so this checks what the start saved and not the record in memory.
  EXPECT_EQ(GameData::Load(records.context)->CurrentLvlIndex, 0);
}

TEST_F(ScreensTest, ATapDuringTheShotIntervalIsAnsweredWithANoteThatGoesAway) {
  PlayFromMenu();
  Tap(kHouse);
  ASSERT_EQ(session->shots().shotsFired, 1);
  EXPECT_FALSE(Showing("notePanel"));
  // Only the three frames of the first Tap lie between the two, about 0.05 s, well inside the
  // interval.
  Tap(kHouse);
  EXPECT_EQ(session->shots().shotsFired, 1) << "the second tap came inside the shot interval";
  EXPECT_EQ(session->shots().tapsIgnored, 1);
  ASSERT_TRUE(Showing("notePanel"));
  EXPECT_EQ(ui().screenNote->key(), "PlayShotNotReady");
  // The wait must outlast both the note and the shot interval, as the next lines test the end of
  // each.
  world->Step(120);  // two seconds
  EXPECT_FALSE(Showing("notePanel"));
  Tap(kHouse);
  EXPECT_EQ(session->shots().shotsFired, 2) << "once the interval is over a tap shoots again";
}

TEST_F(ScreensTest, LevelsWrapBothWaysAndThePreviewLeftIsHidden) {
  const int count = int(ui().LvlList.size());
  // With a single level the first and the last would be the same entry, and the checks for one
  // shown and the other hidden would contradict each other.
  ASSERT_GE(count, 2);
  Press("startBtn");
  // Left from index 0 wraps to count - 1, and right from there wraps back to 0.
  Press("selectLeftLvlBtn");
  EXPECT_EQ(ui().selectedLevelIndex, count - 1);
  EXPECT_TRUE(ui().LvlList[size_t(count - 1)].TemplateLvl->activeSelf());
  EXPECT_FALSE(ui().LvlList[0].TemplateLvl->activeSelf());
  EXPECT_EQ(records.localization.Token("CurrentLvl"), std::to_string(count));
  Press("selectRightLvlBtn");
  EXPECT_EQ(ui().selectedLevelIndex, 0);
  EXPECT_FALSE(ui().LvlList[size_t(count - 1)].TemplateLvl->activeSelf());
  Press("selectRightLvlBtn");
  EXPECT_EQ(ui().selectedLevelIndex, 1);
  EXPECT_FALSE(ui().LvlList[0].TemplateLvl->activeSelf());
  EXPECT_TRUE(ui().LvlList[1].TemplateLvl->activeSelf());
  EXPECT_EQ(records.localization.Token("CurrentLvl"), "2");
  Press("MenulvlPanelBtn");
  EXPECT_EQ(ui().CurrentScreen(), "menu");
  EXPECT_FALSE(ui().LvlList[1].TemplateLvl->activeSelf());
}

TEST_F(ScreensTest, ADamagedLevelKeepsItsPlaceButCannotBeStarted) {
  // Marked before the panel opens. Index 1 is the level the log line below calls level 2.
  ui().LvlList[1].available = false;
  ui().LvlList[1].unavailableMessage = "its file is damaged";
  Press("startBtn");
  EXPECT_TRUE(ui().startlvlPanelBtn->interactable);
  Press("selectRightLvlBtn");
  EXPECT_FALSE(ui().startlvlPanelBtn->interactable);
  EXPECT_EQ(ui().screenNote->key(), "LevelUnavailable");
  LogCapture log;
  // Called directly because Press would already fail on the disabled button; the method has to
  // refuse by itself.
  ui().PlayLevel();  // called anyway: refused with a line naming the level
  EXPECT_TRUE(log.Contains("ui: level 2 cannot be played: its file is damaged"));
  EXPECT_EQ(ui().CurrentScreen(), "levels");
  // Moving on to a playable level must enable the button again, or one damaged file would block
  // the rest of the list.
  Press("selectRightLvlBtn");
  EXPECT_TRUE(ui().startlvlPanelBtn->interactable);
  Press("startlvlPanelBtn");
  EXPECT_EQ(ui().CurrentScreen(), "play");
}

TEST_F(ScreensTest, PlayStartsAtNormalTimeAndGravityAfterAnEarlierGameChangedThem) {
  PlayFromMenu();
  // Set through the slider, so the engine value and the label have to follow from its change
  // handler.
  ui().TimeScaleSlider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(ui().timeMultipleTMP->text, "x0.5");
  Press("PhysicsOptionBtn");
  ui().gravitySlider->SetValue(-3);
  EXPECT_FLOAT_EQ(Physics::gravity().y, -3);
  EXPECT_EQ(ui().gravityMultipleTMP->text, "-3");
  Press("closePhysPanelBtn");
  Press("goToMenuBtn");

  PlayFromMenu();
  // The engine value, the slider and the label are checked separately, since resetting one does
  // not by itself bring the others along.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
  EXPECT_FLOAT_EQ(ui().TimeScaleSlider->value(), 1);
  EXPECT_FLOAT_EQ(ui().gravitySlider->value(), -9.81f);
  EXPECT_EQ(ui().timeMultipleTMP->text, "x1");
  EXPECT_EQ(ui().gravityMultipleTMP->text, "-9.81");
}

TEST_F(ScreensTest, TheLevelPanelOpensOnTheLevelAndWeaponOfTheLastStartAlsoAfterARestart) {
  Press("startBtn");
  Press("selectRightLvlBtn");
  Press("selectRightLvlBtn");
  Press("startlvlPanelBtn");
  // The weapon is changed after the start, so the panel has to reopen on the last choice made in
  // play and not on the weapon the level began with.
  ChooseWeapon("c4");
  Press("goToMenuBtn");
  Press("startBtn");
  EXPECT_EQ(ui().selectedLevelIndex, 2);
  EXPECT_EQ(ui().weaponList[size_t(ui().selectedWeaponIndex)], "c4");
  EXPECT_TRUE(ui().LvlList[2].TemplateLvl->activeSelf());

  // From here on only the saved records can supply level 2 and the C4.
  Restart();
  EXPECT_EQ(ui().CurrentScreen(), "menu");
  Press("startBtn");
  EXPECT_EQ(ui().selectedLevelIndex, 2);
  EXPECT_EQ(ui().weaponList[size_t(ui().selectedWeaponIndex)], "c4");
  Press("startlvlPanelBtn");
  EXPECT_EQ(ui().data->WeaponType, "c4");
  EXPECT_EQ(ui().selectWeaponImg->icon, Icon::C4);
}

TEST_F(ScreensTest, APhysicsPanelChangeReachesTheNextShotThroughSaveAndReload) {
  PlayFromMenu();
  Press("PhysicsOptionBtn");
  EXPECT_EQ(ui().CurrentScreen(), "physics");
  EXPECT_TRUE(Showing("massSlider")) << "the ball's group shows for the ball";
  EXPECT_FALSE(Showing("rocketSizeSlider"));
  ui().MassSlider->SetValue(52000);
  EXPECT_EQ(ui().data->BallMass, 52000);
  // The panel edits the record in memory at once, while the store keeps 35000 until the panel
  // closes.
  EXPECT_EQ(GameData::Load(records.context)->BallMass, 35000) << "nothing is saved before closing";
  Press("closePhysPanelBtn");
  EXPECT_EQ(GameData::Load(records.context)->BallMass, 52000);

  Tap(kHouse);
  ASSERT_EQ(session->shots().shotsFired, 1);
  // The shot controller has its own `data`; without a reload it would fire with the old mass
  // although the panel and the store agree on the new one.
  EXPECT_EQ(session->shots().data->BallMass, 52000) << "the shot reloaded the record";
  ASSERT_TRUE(session->shots().projectileBody);
  EXPECT_FLOAT_EQ(session->shots().projectileBody->mass(), 52000);
}

TEST_F(ScreensTest, TheDetonationButtonHiddenByThePanelComesBackOnClosingOnly) {
  PlayFromMenu();
  ChooseWeapon("c4");
  ASSERT_TRUE(ui().WeaponBoomBtn->activeSelf());
  Press("PhysicsOptionBtn");
  EXPECT_FALSE(ui().WeaponBoomBtn->activeSelf());
  // The flag remembers that the panel hid the button, so closing knows to bring it back.
  EXPECT_TRUE(ui().boomHiddenByPanel);
  EXPECT_TRUE(Showing("delayC4Slider"));
  // Choosing the C4 again (the window's key 3 does this) while the panel hid the button.
  ASSERT_TRUE(session->SelectWeapon("c4"));
  EXPECT_FALSE(ui().WeaponBoomBtn->activeSelf());
  Press("closePhysPanelBtn");
  EXPECT_TRUE(ui().WeaponBoomBtn->activeSelf());
  EXPECT_FALSE(ui().boomHiddenByPanel);
}

// Runs on the menu without opening the panel: the sliders are reached by key, so hidden ones can
// be set too.
TEST_F(ScreensTest, EverySliderKeyWritesItsFieldAndText) {
  struct Case {
    const char* key;
    float value;
    float GameData::*field;  // null: nothing is written
    // Two labels use a fixed two decimals, the C4 delay (0.3 gives "0.30") and the earthquake
    // duration (12.5 gives "12.50"). The others drop trailing zeros, as 4.5 gives "4.5".
    const char* text;
  } cases[] = {
      {"mass", 52000, &GameData::BallMass, "52000"},
      {"force", 420, &GameData::BallForce, "420"},
      {"size", 4.5f, &GameData::BallSize, "4.5"},
      {"rmass", 250, &GameData::RobotMass, "250"},
      {"rforce", 640, &GameData::RobotForce, "640"},
      {"rsize", 2, nullptr, nullptr},
      {"rocketSize", 6.25f, &GameData::RocketSize, "6.25"},
      {"rocketSpeed", 55, &GameData::RocketSpeed, "55"},
      {"rocketAcceleration", 0.35f, &GameData::Acceleration, "0.35"},
      {"delayC4", 0.3f, &GameData::C4Delay, "0.30"},
      {"explosionForceC4", 7, &GameData::C4ExplosionForce, "7"},
      {"velocityC4", 2.5f, &GameData::C4Velocity, "2.5"},
      {"earthquakePower", 8, &GameData::EarthquakePower, "8"},
      {"earthquakeDuration", 12.5f, &GameData::EarthquakeDuration, "12.50"},
      {"earthquakeShocks", 9, &GameData::EarthquakeShocksCount, "9"},
  };
  // A key added to the controller without a row here fails at once instead of going untested.
  ASSERT_EQ(std::size(cases), UiController::SliderKeys().size());
  // A copy, because the sliders write into the live record.
  const GameData before = *ui().data;
  for (const Case& c : cases) {
    Slider* slider = ui().SliderOfKey(c.key);
    Text* text = ui().TextOfKey(c.key);
    ASSERT_NE(slider, nullptr) << c.key;
    ASSERT_NE(text, nullptr) << c.key;
    const std::string textBefore = text->text;
    slider->SetValue(c.value);
    if (c.field) {
      EXPECT_EQ((*ui().data).*(c.field), c.value) << c.key;
      EXPECT_EQ(text->text, c.text) << c.key;
    } else {
      // The "rsize" slider exists but drives nothing: neither its label nor RobotSize may move.
      EXPECT_EQ(text->text, textBefore) << c.key;
      EXPECT_EQ(ui().data->RobotSize, before.RobotSize);
    }
  }
}

// What the physics panel offers for each weapon does something: every slider shown moves its
// own number, and the weapon's group shows at least its mass or power.
TEST_F(ScreensTest, EverySliderThePhysicsPanelShowsMovesItsNumber) {
  PlayFromMenu();
  for (const char* weapon : {"Sphere", "Rocket", "c4", "robot", "earthquake"}) {
    SCOPED_TRACE(weapon);
    // The weapon arrows are pressed on the play screen, which is why each pass closes the panel at
    // its end.
    ChooseWeapon(weapon);
    Press("PhysicsOptionBtn");
    int shown = 0;
    for (const std::string& key : UiController::SliderKeys()) {
      Slider* slider = ui().SliderOfKey(key);
      ASSERT_NE(slider, nullptr) << key;
      if (!slider->IsShown()) continue;
      ++shown;
      Text* text = ui().TextOfKey(key);
      ASSERT_NE(text, nullptr) << key;
      EXPECT_TRUE(text->IsShown()) << key;
      const std::string before = text->text;
      // Goes to the maximum, or to the minimum if it already stands at the maximum, so the value
      // is sure to change and an unchanged label means a dead slider.
      slider->SetValue(slider->value() == slider->maxValue ? slider->minValue : slider->maxValue);
      EXPECT_NE(text->text, before) << key << ": a slider shown that changes nothing";
    }
    // Hidden sliders are skipped above, so without this count a panel showing none would pass.
    EXPECT_GE(shown, 2);
    Press("closePhysPanelBtn");
  }
}

TEST_F(ScreensTest, SlidersStartOnTheRecordAndEveryDefaultLiesInsideItsRange) {
  const GameData defaults;
  for (const std::string& key : UiController::SliderKeys()) {
    Slider* slider = ui().SliderOfKey(key);
    ASSERT_NE(slider, nullptr) << key;
    EXPECT_LT(slider->minValue, slider->maxValue) << key;
    if (key == "rsize") continue;
    const float value = slider->value();
    // Constrain must leave the value as it is; otherwise the slider would stand on a number other
    // than the record's.
    EXPECT_EQ(slider->Constrain(value), value) << key;
    // Strictly inside, so the player can move each setting both up and down from its default.
    EXPECT_GT(value, slider->minValue) << key << ": the default sits at an end of the range";
    EXPECT_LT(value, slider->maxValue) << key;
  }
  EXPECT_EQ(ui().MassSlider->value(), defaults.BallMass);
  // The same label reads "0.10" style only after its slider is moved; see the two-decimal rows of
  // the key table above.
  EXPECT_EQ(ui().delayC4TextUI->text, "0.1") << "the start fills texts in the general form";
  // Each start of play puts gravity at -9.81 and time at 1, so both sliders need these values
  // within their ranges to show them.
  EXPECT_GT(-9.81f, ui().gravitySlider->minValue);
  EXPECT_LT(-9.81f, ui().gravitySlider->maxValue);
  EXPECT_GT(1.0f, ui().TimeScaleSlider->minValue);
  EXPECT_LT(1.0f, ui().TimeScaleSlider->maxValue);
}

TEST_F(ScreensTest, EachRestartSendsTheSameStartEventsAsAStart) {
  Press("startBtn");
  Press("selectRightLvlBtn");
  size_t mark = records.analytics.events.size();
  Press("startlvlPanelBtn");
  const auto started = EventsSince(mark);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].name, "lvl_statistic");
  // std::get throws if the value has another type: "lvlIndex" is a 32-bit integer in the first
  // event, here 2 for index 1, and a string in the second.
  EXPECT_EQ(std::get<std::int32_t>(started[0].values.at("lvlIndex")), 2);
  EXPECT_EQ(started[1].name, "lvl_statistic_type");
  EXPECT_EQ(std::get<std::string>(started[1].values.at("lvlIndex")), "base");

  // Two rounds, so that events piling up from one restart to the next would show in the second
  // count.
  for (int restart = 0; restart < 2; ++restart) {
    Ref<GameObject> old = ui().levelInstance;
    mark = records.analytics.events.size();
    Press("restartPlayBtn");
    const auto again = EventsSince(mark);
    ASSERT_EQ(again.size(), started.size());
    for (size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(again[i].name, started[i].name);
      EXPECT_EQ(again[i].values, started[i].values);
    }
    EXPECT_FALSE(old) << "the old copy of the level is gone";
    EXPECT_TRUE(ui().levelInstance);
    EXPECT_EQ(ui().CurrentScreen(), "play");
  }
}

TEST_F(ScreensTest, BackGoesOneScreenAtATimeAndNeverQuitsFromTheMenu) {
  EXPECT_FALSE(ui().Back()) << "the menu asks the caller (the window asks before quitting)";
  EXPECT_FALSE(ui().quitRequested);
  Press("startBtn");
  EXPECT_TRUE(ui().Back());
  EXPECT_EQ(ui().CurrentScreen(), "menu");
  PlayFromMenu();
  Press("PhysicsOptionBtn");
  EXPECT_TRUE(ui().Back());
  EXPECT_EQ(ui().CurrentScreen(), "play");
  Press("helpBtn");
  EXPECT_TRUE(ui().HelpDestrLvlPanel->activeSelf());
  // The help lies over the play screen and takes one Back for itself; only the next one leaves the
  // level.
  EXPECT_TRUE(ui().Back());
  EXPECT_FALSE(ui().HelpDestrLvlPanel->activeSelf());
  EXPECT_TRUE(ui().Back());
  EXPECT_EQ(ui().CurrentScreen(), "menu");
  EXPECT_FALSE(ui().quitRequested);
  Press("exitBtn");
  EXPECT_TRUE(ui().quitRequested);
}

TEST_F(ScreensTest, TheHelpPanelShowsANewBodyUnderTheSameHeadingAndAsksForConsentOnClosing) {
  UniversalHelpPanel& help = *ui().universalHelpPanelScript;
  EXPECT_FALSE(help.setUp()) << "hidden since the start, it never started";
  int refreshes = 0;
  records.localization.AddRefreshListener([&] { ++refreshes; });
  // Called straight on the hidden panel, so ShowHelp has to find its child texts itself. The
  // refresh count then goes 1, 1, 2: it rises only when a key differs from the one shown.
  help.ShowHelp("HelpKeysHead", "HelpKeysBase");
  ASSERT_TRUE(help.headLocalizedText && help.baseLocalizedText) << "the first call found the children";
  EXPECT_EQ(help.baseLocalizedText->key, "HelpKeysBase");
  EXPECT_EQ(refreshes, 1);
  help.ShowHelp("HelpKeysHead", "HelpKeysBase");
  EXPECT_EQ(refreshes, 1) << "the same keys again refresh nothing";
  help.ShowHelp("HelpKeysHead", "HelpCameraFreeBase");
  EXPECT_EQ(help.baseLocalizedText->key, "HelpCameraFreeBase");
  EXPECT_EQ(refreshes, 2);
  EXPECT_TRUE(Showing("baseTextTMP"));

  GameObject& consent = world->Create("GDPRPanel");
  consent.SetActive(false);
  ui().GDPRPanel = &consent;
  // The fixture starts with consent answered, so the pending state is set by hand, with a hidden
  // panel of the test's own for Close to open.
  ui().data->GDPRCheck = true;
  Press("Close");
  EXPECT_FALSE(help.gameObject().activeSelf());
  EXPECT_TRUE(consent.activeSelf()) << "consent still pending: its panel shows";
  EXPECT_TRUE(ui().bannerAfterConsent);
}

// The names of the shown widgets of `screen` whose boxes cross `over`.
std::vector<std::string> ShownWidgetsUnder(GameObject& screen, const UiRect& over) {
  std::vector<std::string> crossed;
  for (Widget* widget : screen.GetComponentsInChildren<Widget>()) {
    const UiRect r = widget->ScreenRect();
    // The comparisons are strict, so boxes that only share an edge do not cross: one ending at x =
    // 100 is clear of one starting there.
    if (r.x < over.xMax() && over.x < r.xMax() && r.y < over.yMax() && over.y < r.yMax())
      crossed.push_back(widget->gameObject().name);
  }
  return crossed;
}

// What comes over a screen for a while (the top banner on the level and construction panels and
// in the editor, the result card back on the menu) leaves the screen's own widgets in sight.
TEST_F(ScreensTest, TheBannerAndTheResultCardCoverNoWidgetOfTheScreenUnderThem) {
  const struct {
    int width, height;
  } sizes[] = {{1280, 720}, {1024, 768}, {800, 600}, {1920, 1080}, {720, 1280}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    // Set before Restart so that the screens are laid out for this size from their first frame.
    Screen::SetSize(size.width, size.height);
    Restart();
    const struct {
      const char* button;
      // A member pointer and not an object, because every Restart makes a new controller with new
      // panels.
      Ref<GameObject> UiController::*screen;
    } bannerScreens[] = {{"startBtn", &UiController::LvlPanel},
                         {"startConstructionBtn", &UiController::ConstructionPanel}};
    for (const auto& c : bannerScreens) {
      SCOPED_TRACE(c.button);
      Press(c.button);
      // Where the banner shows when the advertising network has one (headless it has none).
      GameObject* adverts = world->scene.Find("HouseAdView");
      ASSERT_NE(adverts, nullptr);
      Transform* banner = adverts->transform().Find("houseAdBanner");
      ASSERT_NE(banner, nullptr);
      const UiRect bannerRect = banner->gameObject().GetComponent<RectTransform>()->ScreenRect();
      // Compared with an empty list rather than counted, so a failure prints the names of the
      // covered widgets.
      EXPECT_EQ(ShownWidgetsUnder(*(ui().*(c.screen)), bannerRect), std::vector<std::string>{});
      if (c.screen == &UiController::ConstructionPanel) {
        // The banner stays in the editor opened from here: its controls too stay clear of it,
        // with a block placed and selected (the transform panel open).
        Press("CreateNewConstructionBtn");
        // Given as shares of the screen to suit every size: 640,252 at 1280x720.
        Tap({float(size.width) * 0.5f, float(size.height) * 0.35f});
        ASSERT_TRUE(ui().transformControlPanel->activeInHierarchy());
        for (GameObject* editor : {ui().ControlPanel.get(), ui().changeConstrBlocksPanel.get(),
                                   ui().transformControlPanel.get()})
          EXPECT_EQ(ShownWidgetsUnder(*editor, bannerRect), std::vector<std::string>{}) << editor->name;
      }
      EXPECT_TRUE(ui().Back());
      // Leaving may take several frames, so the menu is awaited for up to 300; if it is already
      // there, no frame is run.
      for (int frame = 0; frame < 300 && ui().CurrentScreen() != "menu"; ++frame) world->Step(1);
      ASSERT_EQ(ui().CurrentScreen(), "menu");
    }

    PlayFromMenu();
    // The fixed point 640,260 lies on all five screens, the narrowest being 720 wide and the
    // lowest 600 high.
    Tap(kHouse);
    for (int frame = 0; frame < 120; ++frame) world->Step(1);
    Press("goToMenuBtn");
    Widget* card = widgets().FindShown<Widget>("resultCardPanel");
    ASSERT_NE(card, nullptr) << "the round's result shows over the menu";
    EXPECT_EQ(ShownWidgetsUnder(*ui().MenuPanel, card->ScreenRect()), std::vector<std::string>{});
  }
}

TEST(ScreensFaultTest, AnEmptyLevelListDisablesTheStartButtonWithALogLine) {
  Screen::SetSize(1280, 720);
  test::RecordWorld records;
  TestWorld world(1.0 / 60.0, 7);
  AddGameSystems(world.scene, GameSound::Silent);
  auto session = std::make_unique<PlaySession>(world.scene, records.context);
  // Must come between the session's construction and the first step, where the list is checked;
  // the fixture has already taken that step when a test body begins.
  session->ui().LvlList.clear();
  LogCapture log;
  world.Step(1);
  EXPECT_TRUE(log.Contains("ui: the LvlList is empty; the start button is disabled"));
  EXPECT_FALSE(session->ui().startBtn->interactable);
  EXPECT_FALSE(session->ui().startBtn->Click());
  session->ui().OpenLevelPanel();  // called anyway: refused, nothing breaks
  EXPECT_EQ(session->ui().CurrentScreen(), "menu");
  // The session goes before the static record is dropped, the same order as in Quit, and the next
  // test starts without a record in memory.
  session.reset();
  GameData::data.reset();
}

}  // namespace
}  // namespace rubble
