// The soak: the whole game on its main menu, played for thousands of frames by a seeded
// monkey through the script driver (the real touch and UI paths): it presses what a player
// can press on the screen shown (start, level choice, play, weapon changes, detonation,
// restart, the physics panel and its sliders, help, back to the menu, the building store and
// the editor's block tools), taps the building in play and the editor's field, and picks
// weapons with the keys. It never presses what leaves the game (quit) or what
// reaches outside it (links). Each step is planned from the widgets shown at that frame, so
// the session follows the screens wherever they lead.
//
// Checked throughout: never more than ten robots alive, every pool queue within its growth rule
// (PoolGrowthRule), the monkey never stuck, no crash and no sanitizer report (a sanitizer
// build stops at the first one), and, in the long form, resident memory at the end within
// 10 % of what it was after the first cycle. The figures are printed.
//   short form: in the normal suite, 1,500 frames
//   long form:  ctest -L soak (registered in sanitizer builds, or with -DRUBBLE_SOAK=ON),
//               10,000 frames
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/KeyRouter.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptFile.h"
#include "engine/app/TouchEmulator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComposition.h"
#include "game/GameScript.h"
#include "records/GameData.h"
#include "ui/UiController.h"
#include "weapons/PoolGO.h"
#include "weapons/ShotController.h"

namespace rubble {
namespace {

// What the monkey may press: the game's own controls, nothing that quits or leaves the game.
const std::set<std::string>& PressableButtons() {
  static const std::set<std::string> names = {
      "startBtn",        "startlvlPanelBtn",  "selectRightLvlBtn",   "selectLeftLvlBtn",     "MenulvlPanelBtn",
      "restartPlayBtn",  "goToMenuBtn",       "PhysicsOptionBtn",    "closePhysPanelBtn",    "WeaponBoomBtn",
      "ChangeLeftWeaponBtn", "ChangeRightWeaponBtn", "helpBtn",     "Close",  // the help panels' button
      "exitConfirmNoBtn", "GDPRYesBtn", "GDPRNoBtn", "GDPRCloseOneBtn", "GDPRCloseTwoBtn", "AgeAcceptBtn",
      "houseAdCloseBtn", "reviewLaterBtn",
      // construction: the store's buildings and the editor
      "startConstructionBtn", "CreateNewConstructionBtn", "PlayConstructionBtn", "editConstructionBtn",
      "DeleteConstructionBtn", "selectLeftConstructionLvlBtn", "selectRightConstructionLvlBtn",
      "menuFromConstructionBtn", "axisXBtn", "axisYBtn", "axisZBtn", "moveMinusBtn", "movePlusBtn", "turnMinusBtn",
      "turnPlusBtn", "duplicateBlockBtn", "deleteBlockBtn", "undoBtn", "redoBtn", "sideBySideBtn",
      "changeConstrLeftBtn", "changeConstrRightBtn", "constrHelpBtn"};
  return names;
}

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

bool BuiltWithSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// Plans one step at a time from what is shown, and plays it through a ScriptDriver.
class Monkey final : public InputSource {
 public:
  Monkey(Scene& scene, GameRun& run, std::uint64_t seed) : scene_(scene), run_(run), random_(seed) {
    BindGameKeys(keys_, run);
  }

  InputFrame Poll() override {
    const int frame = Time::frameCount();
    if (frame >= nextPlan_) Plan(frame);
    return driver_ ? driver_->Poll() : pointer_.Poll();
  }

  int steps = 0;
  int refused = 0;  // steps the driver refused (the widget went away before its frame)
  int longestStall = 0;  // most steps in a row that found no button to press
  std::string stalledOn;
  std::map<std::string, int> pressed;

 private:
  int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }
  float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  std::string Screen() const { return run_.currentScreen ? run_.currentScreen() : std::string(); }

  void Plan(int frame) {
    if (driver_ && driver_->failed()) ++refused;
    const int at = frame + 1;
    std::string line = StepFor(at);
    nextPlan_ = at + Between(25, 80);
    std::string error;
    auto script = ScriptFile::Parse(line, "soak", error);
    if (!script) {
      ADD_FAILURE() << "the monkey wrote a bad line: " << error;
      return;
    }
    driver_ = std::make_unique<ScriptDriver>(std::move(*script), scene_, pointer_, keys_);
    driver_->SetStopAction([] {});
    ++steps;
  }

  std::string StepFor(int at) {
    UiSystem* ui = scene_.GetSystem<UiSystem>();
    std::vector<std::string> buttons;
    std::vector<Slider*> sliders;
    if (ui)
      for (Widget* widget : ui->ShownWidgets()) {
        if (!widget->IsInteractable()) continue;
        const std::string& name = widget->gameObject().name;
        if (dynamic_cast<Button*>(widget) && PressableButtons().count(name) &&
            ui->WidgetAt(widget->ScreenRect().center()) == widget)
          buttons.push_back(name);
        if (auto* slider = dynamic_cast<Slider*>(widget)) sliders.push_back(slider);
      }
    const std::string screen = Screen();
    // An editor visit ends after six steps or so, as a player's does: among its taps, its two
    // sliders and sixteen tools the way out would hardly ever be drawn.
    if (screen == "editor" && Between(0, 5) == 0 &&
        std::find(buttons.begin(), buttons.end(), "goToMenuBtn") != buttons.end()) {
      ++pressed["goToMenuBtn"];
      return std::to_string(at) + " press goToMenuBtn\n";
    }
    const int roll = Between(0, 99);
    char text[160];
    if ((screen == "play" || screen == "editor") && roll < 45) {
      std::snprintf(text, sizeof text, "%d tap %.0f,%.0f\n", at, double(Between(380.0f, 900.0f)),
                    double(Between(140.0f, 460.0f)));
      return text;
    }
    if (screen == "play" && roll < 55) {
      std::snprintf(text, sizeof text, "%d key %d\n", at, Between(1, 5));
      return text;
    }
    if (!sliders.empty() && roll < 75) {
      Slider* slider = sliders[std::size_t(Between(0, int(sliders.size()) - 1))];
      std::snprintf(text, sizeof text, "%d slider %s %g\n", at, slider->gameObject().name.c_str(),
                    double(Between(slider->minValue, slider->maxValue)));
      return text;
    }
    if (buttons.empty()) {
      // Nothing of the game's own to press: a player would go back. A screen that keeps the
      // monkey here is a screen a player cannot leave either.
      if (++stalled > longestStall) longestStall = stalled, stalledOn = screen;
      return std::to_string(at) + " key Escape\n";
    }
    stalled = 0;
    // Leaving play is rarer than acting in it, so levels get played for a while, and a player
    // who opened the level or construction panel mostly goes on from it rather than straight
    // back (the way back is drawn again three times in four). In the editor the Menu button
    // is taken as drawn.
    std::string name = buttons[std::size_t(Between(0, int(buttons.size()) - 1))];
    if (IsWayBack(screen, name) && Between(0, 3) != 0 && buttons.size() > 1)
      name = buttons[std::size_t(Between(0, int(buttons.size()) - 1))];
    ++pressed[name];
    return std::to_string(at) + " press " + name + "\n";
  }

  static bool IsWayBack(const std::string& screen, const std::string& button) {
    if (screen == "play") return button == "goToMenuBtn" || button == "restartPlayBtn";
    if (screen == "levels") return button == "MenulvlPanelBtn";
    if (screen == "construction") return button == "menuFromConstructionBtn";
    return false;
  }

  Scene& scene_;
  GameRun& run_;
  int stalled = 0;
  std::mt19937_64 random_;
  TouchEmulator pointer_;
  KeyRouter keys_;
  std::unique_ptr<ScriptDriver> driver_;
  int nextPlan_ = 0;
};

// The pools' growth rule, watched frame by frame: queues never shrink; the weapons' and the
// smoke's queues keep the length they were built with; a part group's queue grows only for a
// level played, to the whole number of copies that level's block count n wants under the pool's
// shares (n x PartsLvlOne / 135 for "_1" keys, n x PartsLvlTwo / 138 for "_2", n x PartsLvlThree
// / 142 for "_3", the remainder dropped), or keeps the length it was built with when that is more.
class PoolGrowthRule {
 public:
  // `blocksInPlay`: the block count of the level entry being played now, 0 when none is.
  void Check(const PoolGO& pool, int blocksInPlay, int frame) {
    for (const auto& [key, queue] : pool.poolQueues) {
      const std::size_t size = queue.size();
      auto [last, first] = lengths_.try_emplace(key, size);
      if (first) built_[key] = size;
      if (size < last->second) ADD_FAILURE() << "pool " << key << " shrank to " << size << " at frame " << frame;
      std::size_t& allowed = allowed_[key];
      allowed = std::max({allowed, built_[key], Wanted(pool, key, blocksInPlay)});
      if (size > allowed)
        ADD_FAILURE() << "pool " << key << " holds " << size << " copies at frame " << frame << ", its rule allows "
                      << allowed;
      last->second = size;
    }
  }

 private:
  static std::size_t Wanted(const PoolGO& pool, const std::string& key, int blocks) {
    if (blocks <= 0 || !pool.data || key.size() < 2 || key[key.size() - 2] != '_') return 0;
    const GameData& d = *pool.data;
    const std::int64_t share = key.back() == '1' ? d.PartsLvlOne : key.back() == '2' ? d.PartsLvlTwo : d.PartsLvlThree;
    const std::int64_t divisor = key.back() == '1' ? 135 : key.back() == '2' ? 138 : 142;
    return std::size_t(std::max<std::int64_t>(0, std::int64_t(blocks) * share / divisor));
  }

  std::map<std::string, std::size_t> lengths_, built_, allowed_;
};

struct SoakFigures {
  int frames = 0;
  std::size_t residentAfterFirstCycle = 0;
  std::size_t residentPeak = 0;
  std::size_t residentFinal = 0;
  int peakBodies = 0;
  int peakRobots = 0;
  std::map<std::string, std::size_t> peakPools;
  std::set<std::string> screens;
  int steps = 0;
  int refused = 0;
  int longestStall = 0;
  std::string stalledOn;
};

void Print(const SoakFigures& f) {
  const double mb = 1024.0 * 1024.0;
  std::printf("soak frames: %d frames\n", f.frames);
  std::printf("soak steps: %d steps (%d refused)\n", f.steps, f.refused);
  std::printf("soak longest stall: %d steps%s%s\n", f.longestStall, f.stalledOn.empty() ? "" : " on ", f.stalledOn.c_str());
  std::printf("soak resident after first cycle: %.1f MB\n", double(f.residentAfterFirstCycle) / mb);
  std::printf("soak resident peak: %.1f MB\n", double(f.residentPeak) / mb);
  std::printf("soak resident final: %.1f MB\n", double(f.residentFinal) / mb);
  std::printf("soak peak bodies: %d bodies\n", f.peakBodies);
  std::printf("soak peak robots: %d robots\n", f.peakRobots);
  std::size_t total = 0;
  for (const auto& [key, size] : f.peakPools) total += size;
  std::printf("soak peak pool copies: %zu copies in %zu queues\n", total, f.peakPools.size());
  std::string screens;
  for (const std::string& s : f.screens) screens += (screens.empty() ? "" : ",") + s;
  std::printf("soak screens: %s\n", screens.c_str());
  std::printf("soak sanitizer reports: 0 (%s)\n", BuiltWithSanitizers() ? "AddressSanitizer and UBSan on" : "no sanitizers in this build");
  std::printf("{\"frames\":%d,\"residentPeakMB\":%.1f,\"residentFinalMB\":%.1f,\"peakBodies\":%d,\"peakRobots\":%d,"
              "\"peakPoolCopies\":%zu,\"sanitizerReports\":0}\n",
              f.frames, double(f.residentPeak) / mb, double(f.residentFinal) / mb, f.peakBodies, f.peakRobots, total);
}

int BlocksInPlay(const GameRun& run) {
  if (!run.session || !run.currentScreen || run.currentScreen() != "play") return 0;
  const UiController& ui = run.session->ui();
  const int index = ui.selectedLevelIndex;
  return index >= 0 && std::size_t(index) < ui.LvlList.size() ? ui.LvlList[std::size_t(index)].BlocksCount : 0;
}

SoakFigures RunSoak(int frames, std::uint64_t seed) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("rubble-soak-" + std::to_string(::getpid()));
  fs::remove_all(data);
  SoakFigures figures;
  GameData::data.reset();
  Time::SetTimeScale(1);
  {
    HeadlessRunner runner;
    GameRun run;
    Scene scene(&runner.clock());
    AddGameSystems(scene, GameSound::Silent);
    StartGame(scene, data.string(), run);
    Monkey monkey(scene, run, seed);
    runner.SetInput(&monkey);
    const int firstCycle = std::min(frames / 4, 1000);
    PoolGrowthRule poolRule;
    runner.SetAfterFrame([&](int index, int) {
      figures.frames = index + 1;
      if (PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>())
        figures.peakBodies = std::max(figures.peakBodies, physics->stats().bodies);
      if (run.session) {
        int robots = 0;
        for (const auto& robot : run.session->shots().robotList) robots += bool(robot);
        figures.peakRobots = std::max(figures.peakRobots, robots);
        if (robots > 10) ADD_FAILURE() << robots << " robots alive at frame " << index + 1;
      }
      if (PoolGO* pool = PoolGO::PoolData.get()) {
        for (const auto& [key, queue] : pool->poolQueues) {
          std::size_t& peak = figures.peakPools[key];
          peak = std::max(peak, queue.size());
        }
        poolRule.Check(*pool, BlocksInPlay(run), index + 1);
      }
      if (run.currentScreen) figures.screens.insert(run.currentScreen());
      if ((index + 1) % 50 == 0) figures.residentPeak = std::max(figures.residentPeak, ResidentBytes());
      if (index + 1 == firstCycle) figures.residentAfterFirstCycle = ResidentBytes();
    });
    LogCapture log(false);  // a session this long meets every expected warning and error the game has
    runner.Run(scene, frames);
    figures.residentFinal = ResidentBytes();
    figures.residentPeak = std::max(figures.residentPeak, figures.residentFinal);
    figures.steps = monkey.steps;
    figures.refused = monkey.refused;
    figures.longestStall = monkey.longestStall;
    figures.stalledOn = monkey.stalledOn;
  }
  GameData::data.reset();
  Time::SetTimeScale(1);
  fs::remove_all(data);
  return figures;
}

void CheckSession(const SoakFigures& f, int frames) {
  EXPECT_EQ(f.frames, frames);
  EXPECT_LE(f.peakRobots, 10);
  EXPECT_TRUE(f.screens.count("play")) << "the monkey never reached a level";
  EXPECT_GT(f.steps, frames / 100);
  EXPECT_LE(f.longestStall, 3) << "nothing to press on \"" << f.stalledOn << "\" for " << f.longestStall
                               << " steps in a row";
}

TEST(Soak, AShortSessionThroughTheScreens) {
  const SoakFigures figures = RunSoak(1500, 20261230);
  Print(figures);
  CheckSession(figures, 1500);
}

TEST(Soak, DISABLED_TenThousandFrames) {
  const SoakFigures figures = RunSoak(10000, 42);
  Print(figures);
  CheckSession(figures, 10000);
  EXPECT_LE(double(figures.residentFinal), 1.10 * double(figures.residentAfterFirstCycle))
      << "resident memory grew by more than 10 % after the first cycle";
}

}  // namespace
}  // namespace rubble
