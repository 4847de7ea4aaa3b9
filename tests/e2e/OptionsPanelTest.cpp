// The options panel in the real game scene, headless: the widgets are pressed and moved
// through the calls the touch path and the script driver use. The phrase tables are the
// game's own, the language kept in the in-memory data folder, so a second "run" on the same
// folder sees what the first one chose.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "platform/AssetFolder.h"
#include "platform/Localization.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"

namespace rubble::testing {
namespace {

namespace fs = std::filesystem;

// One run of the game on a data folder that outlives it.
struct GameRunOnFolder {
  // Takes records, storage and analytics from the caller's folder but makes its own localization
  // on that storage. A language chosen in one run is therefore read back by the next run on the
  // same folder, while the scene and the session start fresh.
  explicit GameRunOnFolder(test::RecordWorld& folder)
      : localization(AssetPath("phrases"), &folder.storage),
        context{folder.records, localization, folder.analytics},
        world(1.0 / 60.0, 20261230) {
    // The record, the time scale and the listener volume are static and outlive a run, so they are
    // put back before the session is built. Otherwise a test that ended muted would pass its
    // silence on to the next one.
    GameData::data.reset();
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    AddGameSystems(world.scene, GameSound::Silent);
    session = std::make_unique<PlaySession>(world.scene, context);
    world.Step();  // the controller's start sequence
  }
  // The session was built on the world's scene and goes first. It is reset by hand, not left to
  // member destruction, so that it is gone before the shared record is dropped.
  ~GameRunOnFolder() {
    session.reset();
    GameData::data.reset();
    AudioListener::SetVolume(1);
  }
  UiController& ui() { return session->ui(); }

  // Members are built in the order declared here: the context is made from localization, and the
  // session needs both the context and the world. Keep this order when adding a member.
  DesktopLocalization localization;
  RecordContext context;
  TestWorld world;
  std::unique_ptr<PlaySession> session;
};

// Holds what outlives a run, the in-memory folder and the quality file, next to the run itself. No
// run exists until Start, which lets a test edit the stored settings first; ui(), Open, Close,
// Shares and Part all need a started run.
class OptionsPanelTest : public ::testing::Test {
 protected:
  OptionsPanelTest() {
    // The process id in the name keeps test processes running side by side off each other's file.
    // A file left by an earlier process with the same id is removed before it is put to use.
    qualityFile = (fs::temp_directory_path() / ("rubble-options-quality-" + std::to_string(::getpid()))).string();
    fs::remove(qualityFile);
    QualitySettings::UseFile(qualityFile);
  }
  ~OptionsPanelTest() override {
    // The run ends while the folder and the quality file are still in place. The level is
    // process-wide, so it goes back to the default for whichever test comes next.
    run.reset();
    QualitySettings::UseFile("");
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    fs::remove(qualityFile);
  }
  // To start a second run, reset the first one beforehand. The assignment builds the new run
  // before it destroys the old one, whose destructor would then drop the shared record under the
  // new run.
  void Start() { run = std::make_unique<GameRunOnFolder>(folder); }
  UiController& ui() { return run->ui(); }
  // Changes the stored settings through the record's own Load and Save, so it belongs before
  // Start. The shared record is dropped afterwards so that the next run takes the edited values
  // and not a copy left in memory.
  void EditSettings(const std::function<void(GameData&)>& edit) {
    std::shared_ptr<GameData> record = GameData::Load(folder.context);
    edit(*record);
    GameData::Save(folder.context, *record);
    GameData::data.reset();
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
  void Open() {
    ASSERT_TRUE(ui().optionBtn);
    ASSERT_TRUE(ui().optionBtn->Click());
    run->world.Step();
    ASSERT_TRUE(ui().OptionPanel->activeSelf());
  }
  void Close() {
    ASSERT_TRUE(ui().closeOptionsPanelBtn->Click());
    run->world.Step();
  }
  // The order, zero to three, is the one Part uses for its index, so Shares()[i] is the value of
  // Part(i).
  std::array<int, 4> Shares() {
    return {int(ui().partsZeroSlider->value()), int(ui().partsOneSlider->value()), int(ui().partsTwoSlider->value()),
            int(ui().partsThreeSlider->value())};
  }
  Slider& Part(int i) {
    Slider* sliders[] = {ui().partsZeroSlider, ui().partsOneSlider, ui().partsTwoSlider, ui().partsThreeSlider};
    return *sliders[i];
  }

  test::RecordWorld folder;
  std::string qualityFile;
  std::unique_ptr<GameRunOnFolder> run;
};

TEST_F(OptionsPanelTest, OpeningHidesTheMenuAtTheTopAndClosingStoresTheSharesAndReturns) {
  Start();
  ASSERT_TRUE(ui().MenuPanel->activeSelf());
  Open();
  EXPECT_FALSE(ui().MenuPanel->activeSelf());
  EXPECT_FLOAT_EQ(ui().scrollRectOptions->verticalNormalizedPosition(), 1);
  EXPECT_EQ(ui().dropdownGraphicsQuality->optionCount(), 6);
  EXPECT_EQ(ui().dropdownGraphicsQuality->value(), QualitySettings::GetQualityLevel());
  EXPECT_EQ(ui().dropdownLanguage->options, (std::vector<std::string>{"Russian", "English"}));
  EXPECT_EQ(ui().dropdownLanguage->value(), 1) << "a first start speaks English";
  EXPECT_EQ(Shares(), (std::array<int, 4>{65, 20, 10, 5}));
  EXPECT_EQ(ui().partsZeroValue->text, "65");

  // Moved off the top so that the check for 1 after closing shows a real return and not a position
  // that never changed.
  ui().scrollRectOptions->SetVerticalNormalizedPosition(0.2f);
  // From 20 to 30 makes the sum 110, so the other three must give up 10 between them. The checks
  // below ask for slider 1 at 30 and a sum of 100, not for how the 10 is split.
  Part(1).SetValue(30);
  Close();
  EXPECT_FALSE(ui().OptionPanel->activeSelf());
  EXPECT_TRUE(ui().MenuPanel->activeSelf());
  EXPECT_TRUE(ui().MenuActionsScript->activeSelf()) << "the showcase runs behind the menu again";
  EXPECT_FLOAT_EQ(ui().scrollRectOptions->verticalNormalizedPosition(), 1);
  std::shared_ptr<GameData> saved = GameData::Load(folder.context);
  std::array<int, 4> stored{saved->PartsLvlZero, saved->PartsLvlOne, saved->PartsLvlTwo, saved->PartsLvlThree};
  EXPECT_EQ(stored, Shares());
  EXPECT_EQ(stored[1], 30);
  EXPECT_EQ(stored[0] + stored[1] + stored[2] + stored[3], 100);
}

// Each step moves one slider as a player would; the others follow from the round-robin index
// left by the step before.
TEST_F(OptionsPanelTest, FragmentSlidersRebalanceInTurnSkippingBoundsAndCarryTheTurnOver) {
  Start();
  Open();
  struct Step {
    int slider;
    float value;
    std::array<int, 4> expected;
    // The expected partsRoundRobin after the step; -1 leaves it unchecked.
    int turnAfter;
  };
  // The rows build on each other and cannot be reordered. In the fifth, slider 0 goes from 54 to
  // 100 and the others hold 22 + 12 + 12 = 46, just what must go, so all three end at 0. In the
  // last, slider 1 goes to 10 and only slider 0 has anything to give: 100 becomes 90.
  const Step steps[] = {
      // 6 too many: 1, 2, 3 lose one each, twice (0 is the moved one).
      {0, 71, {71, 18, 8, 3}, 0},
      // 2 too many, from the turn left at 0.
      {3, 5, {70, 17, 8, 5}, 2},
      // 2 too many from 2: slider 2, then 3 is the moved one, then 0.
      {3, 7, {69, 17, 7, 7}, 1},
      // 15 too few: the others gain.
      {0, 54, {54, 22, 12, 12}, 0},
      // Sliders at 0 are skipped: 14 too many from 1.
      {0, 100, {100, 0, 0, 0}, -1},
      {1, 10, {90, 10, 0, 0}, -1},
  };
  for (const Step& step : steps) {
    Part(step.slider).SetValue(step.value);
    EXPECT_EQ(Shares(), step.expected) << "slider " << step.slider << " to " << step.value;
    if (step.turnAfter >= 0) {
      EXPECT_EQ(ui().partsRoundRobin, step.turnAfter) << "slider " << step.slider;
    }
    EXPECT_EQ(ui().partsThreeValue->text, std::to_string(step.expected[3]));
  }
}

TEST_F(OptionsPanelTest, StoredSharesThatDoNotSumTo100AreRebalancedOnLoad) {
  // The sum is 50 + 50 + 50 - 7 = 143, with one share below zero. With the first kept at 50, the
  // other three must come to 50 together.
  EditSettings([](GameData& d) {
    d.PartsLvlZero = 50;
    d.PartsLvlOne = 50;
    d.PartsLvlTwo = 50;
    d.PartsLvlThree = -7;
  });
  Start();
  // Capturing begins after Start, so the message looked for below has to be logged while the panel
  // opens.
  LogCapture log;
  Open();
  std::array<int, 4> shares = Shares();
  EXPECT_EQ(shares[0], 50) << "the first share is kept";
  EXPECT_EQ(shares[0] + shares[1] + shares[2] + shares[3], 100);
  for (int share : shares) EXPECT_GE(share, 0);
  EXPECT_TRUE(log.Contains("fragment shares sum to"));
}

TEST_F(OptionsPanelTest, RussianSwitchesEveryShownTextAndKeepsTheDropdownAtRussian) {
  Start();
  Open();
  UiSystem* system = UiSystem::Of(run->world.scene);
  // Collects the phrase keys of the texts and buttons on screen now; widgets without a key are
  // left out.
  auto shownKeys = [&] {
    std::vector<std::string> keys;
    for (Widget* w : system->ShownWidgets()) {
      if (auto* text = dynamic_cast<LocalizedText*>(w); text && !text->key.empty()) keys.push_back(text->key);
      if (auto* button = dynamic_cast<Button*>(w); button && !button->labelKey.empty()) keys.push_back(button->labelKey);
    }
    return keys;
  };
  const std::vector<std::string> keys = shownKeys();
  // Guards the loop below against passing because hardly any keyed widget was on screen.
  ASSERT_GT(keys.size(), 15u);
  ui().dropdownLanguage->SetValue(0);
  run->world.Step();
  EXPECT_EQ(run->localization.CurrentLanguage(), "Russian");
  EXPECT_EQ(ui().dropdownLanguage->value(), 0);
  EXPECT_EQ(ui().dropdownLanguage->options, (std::vector<std::string>{"Russian", "English"}));
  for (Widget* w : system->ShownWidgets()) {
    std::string key, shown;
    if (auto* text = dynamic_cast<LocalizedText*>(w); text && !text->key.empty()) {
      key = text->key;
      shown = text->ShownText();
    } else if (auto* button = dynamic_cast<Button*>(w); button && !button->labelKey.empty()) {
      key = button->labelKey;
      shown = button->ShownLabel();
    } else {
      continue;
    }
    EXPECT_TRUE(run->localization.HasPhrase(key)) << key << " has no Russian phrase";
    EXPECT_EQ(shown, run->localization.Localize(key)) << key;
    // In UTF-8 the letters of the Russian alphabet begin with byte 0xD0 or 0xD1, while plain
    // English letters stay below 0x80. The cast matters: where char is signed, such a byte is
    // negative and would never pass the comparison.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](char c) { return (unsigned char)c >= 0xD0; }))
        << key << " still reads \"" << shown << "\"";
  }
}

TEST_F(OptionsPanelTest, LanguageAndQualityHoldInTheNextRun) {
  Start();
  Open();
  ui().dropdownLanguage->SetValue(0);
  ui().dropdownGraphicsQuality->SetValue(2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "applied at once";
  Close();
  // Ends the first run before the second is built; the folder and the quality file stay.
  run.reset();

  // The next run on the same data folder: the program starts at the default level.
  QualitySettings::UseFile("");
  // The static level still holds the first run's 2. Without this the check after Start could pass
  // on the value left in memory, not the one read from the file.
  QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
  QualitySettings::UseFile(qualityFile);
  Start();
  EXPECT_EQ(run->localization.CurrentLanguage(), "Russian");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  Open();
  EXPECT_EQ(ui().dropdownLanguage->value(), 0);
  EXPECT_EQ(ui().dropdownGraphicsQuality->value(), 2);
}

TEST_F(OptionsPanelTest, SoundOffMutesTheMusicAndOnRestoresTheStoredVolumes) {
  EditSettings([](GameData& d) {
    d.MusicValue = 0.5f;
    d.SoundEffectsValue = 0.25f;
  });
  Start();
  // Every sample is the same, so the level heard does not depend on how far the piece has played,
  // and the levels before and after muting can be compared directly.
  std::vector<float> samples(44100 * 2 * 2, 0.1f);  // two seconds of stereo
  MakeMusicPlayer(run->world.scene, {AudioClip::FromFloat("piece", 44100, 2, samples)});
  auto* audio = run->world.scene.GetSystem<AudioSystem>();
  auto& backend = dynamic_cast<SilentAudioBackend&>(audio->backend());
  float db = 0;
  ASSERT_TRUE(audio->mixer().GetFloat("Music", db));
  EXPECT_NEAR(db, 20 * std::log10(0.5f), 1e-3f);
  ASSERT_TRUE(audio->mixer().GetFloat("SFX Sounds", db));
  EXPECT_NEAR(db, 20 * std::log10(0.25f), 1e-3f);
  run->world.Step(2);
  // Gives the left level of the first playing voice with priority 0, or -1 when there is none. The
  // -1 keeps a stopped voice apart from a muted one: the check for 0 below passes only if the
  // music is still playing, silently.
  auto musicMix = [&] {
    for (const auto& voice : backend.PlayingVoices())
      if (voice.priority == 0) return voice.mix.left;
    return -1.0f;
  };
  const float heard = musicMix();
  ASSERT_GT(heard, 0) << "music plays";

  Open();
  ASSERT_TRUE(ui().volumeBtn->Click());
  run->world.Step();
  EXPECT_FALSE(ui().data->SoundStatus);
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_EQ(ui().soundImage->icon, Icon::SoundOff);
  EXPECT_EQ(musicMix(), 0);
  ASSERT_TRUE(ui().volumeBtn->Click());
  run->world.Step();
  EXPECT_TRUE(ui().data->SoundStatus);
  EXPECT_EQ(ui().soundImage->icon, Icon::SoundOn);
  EXPECT_FLOAT_EQ(musicMix(), heard);
  EXPECT_FLOAT_EQ(ui().musicSlider->value(), 0.5f);

  // The slider moves the mixer in decibels, and its low end is silence.
  ui().musicSlider->SetValue(0.12f);
  ASSERT_TRUE(audio->mixer().GetFloat("Music", db));
  // 20 * log10(0.12) = -18.416.
  EXPECT_NEAR(db, -18.416f, 1e-2f);
  ui().musicSlider->SetValue(0);
  // The slider stops at 0.0001 because the logarithm of 0 is minus infinity; 20 * log10(0.0001)
  // gives the -80 dB checked next.
  EXPECT_FLOAT_EQ(ui().musicSlider->value(), 0.0001f);
  ASSERT_TRUE(audio->mixer().GetFloat("Music", db));
  EXPECT_FLOAT_EQ(db, -80);
}

// A stored 0 reaches the sliders as 0; the record's loader already puts a negative volume
// back to its default, so a negative one is given to the controller's record directly.
TEST_F(OptionsPanelTest, AZeroOrNegativeVolumeLoadsAsSilenceNotMinusInfinity) {
  EditSettings([&](GameData& d) {
    d.MusicValue = 0;
    d.SoundEffectsValue = 0;
  });
  Start();
  auto* audio = run->world.scene.GetSystem<AudioSystem>();
  // Checks both mixer groups and both sliders; `from` names the case in a failure message.
  auto expectSilence = [&](const std::string& from) {
    for (const char* group : {"Music", "SFX Sounds"}) {
      float db = 0;
      ASSERT_TRUE(audio->mixer().GetFloat(group, db));
      EXPECT_FLOAT_EQ(db, -80) << group << " from " << from;
    }
    EXPECT_FLOAT_EQ(ui().musicSlider->value(), 0.0001f) << from;
    EXPECT_FLOAT_EQ(ui().soundEffectsSlider->value(), 0.0001f) << from;
  };
  expectSilence("a stored 0");
  // A logarithm has no real value for a negative number, and NaN compares false with everything,
  // so a simple "less than the minimum" test would let it through. Each of them must still end at
  // the slider's low end.
  for (float volume : {-1.0f, -1e9f, std::nanf("")}) {
    ui().data->MusicValue = ui().data->SoundEffectsValue = volume;
    // Both sliders are set to 1 first, so the 0.0001 expected afterwards has to come from
    // StartOptions and not from the pass before. Setting them without notifying keeps their change
    // handlers out of it.
    ui().musicSlider->SetValueWithoutNotify(1);
    ui().soundEffectsSlider->SetValueWithoutNotify(1);
    ui().StartOptions();
    expectSilence(std::to_string(volume));
  }
}

TEST_F(OptionsPanelTest, TheFrameCounterButtonShowsItsCheckMarkAndTheCounter) {
  Start();
  Open();
  EXPECT_FALSE(ui().CheckMarkImgFPS->activeSelf());
  EXPECT_FALSE(ui().FPSGO->activeSelf());
  // No frame is stepped between a click and its checks: the setting, the check mark and the
  // counter must all change within the click itself.
  ASSERT_TRUE(ui().fpsBtn->Click());
  EXPECT_TRUE(ui().data->OptionFPS);
  EXPECT_TRUE(ui().CheckMarkImgFPS->activeSelf());
  EXPECT_TRUE(ui().FPSGO->activeSelf());
  ASSERT_TRUE(ui().fpsBtn->Click());
  EXPECT_FALSE(ui().CheckMarkImgFPS->activeSelf());
  EXPECT_FALSE(ui().FPSGO->activeSelf());
}

}  // namespace
}  // namespace rubble::testing
