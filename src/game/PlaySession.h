#pragma once
// One built-in level played with one weapon, without the screens around it (the --level
// shortcut, the whole-game tests and the weapons benchmark).
//
//   Scene scene(&clock);
//   AddGameSystems(scene, GameSound::Silent);   // physics with the game settings, audio
//   PlaySession session(scene, services);        // the game scene, wired
//   if (!session.Start({.level = 3, .weapon = "Rocket"}, error)) ...
//   session.Script(&input, options);             // taps and detonation presses by frame
//   ... run frames ...
//   session.Describe(summary);                   // shots, blocksBroken, jointsBroken, robots
//
// Start does what starting a level does for the weapons: the level copy, the weapon written to
// the settings record (saved, and the shot controller told to reload it), the earthquake
// platform when that weapon is chosen, the pools grown for the level's block count, the camera
// in the home pose of the record's control mode, normal time scale and gravity, and taps
// shooting. `services` must outlive the scene.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/PlayCamera.h"
#include "content/GamePanels.h"
#include "content/MenuShowcase.h"
#include "content/SceneBuilder.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "records/LoadOrCreate.h"
#include "ui/LvlConstructorElements.h"

namespace rubble {

struct KeyPress;
class MeshPicture;
class BuildingPictures;

struct PlatformServices;
class ShotController;
class UiController;

struct ScriptedTap {
  Vector2 position;  // screen pixels, origin bottom-left
  int frame = 0;     // the frame the touch begins; it ends unmoved two frames later
};

struct PlayOptions {
  int level = 1;       // counted from 1, as the level panel shows it
  std::string weapon;  // "Sphere", "Rocket", "c4", "earthquake", "robot"; empty keeps the record's
  std::vector<ScriptedTap> taps;
  std::vector<int> detonateFrames;  // frames at which the detonation button is pressed
};

class PlaySession {
 public:
  static constexpr const char* kWeapons[5] = {"Sphere", "Rocket", "c4", "earthquake", "robot"};

  // Builds the whole game scene on the main menu: content, the game-flow controller with its
  // panels (UiSystem added when the scene has none), the menu and level-panel views, the play
  // camera with its shot controller and rig, the level list and the five weapons. Phrases
  // come from `services`' localization. `appVersion` is the menu's version text.
  // `platform` (may be null: no adverts, links or review) outlives the scene like `services`.
  PlaySession(Scene& scene, RecordContext& services, const std::string& appVersion = "",
              PlatformServices* platform = nullptr);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Starts level `options.level` the way a player does (level panel on that level, play, then
  // the weapon when one is given). False (with a one-line `error`) for a level outside the
  // list, an unavailable level or an unknown weapon.
  bool Start(const PlayOptions& options, std::string& error);
  // Feeds the taps to `input` (when given) and arranges the presses.
  void Script(ScriptedInput* input, const PlayOptions& options);
  // Selects a weapon as the weapon selector does (ApplySelectedWeapon). False for an unknown
  // weapon.
  bool SelectWeapon(const std::string& weapon);
  // Presses the detonation button now, as a player would: only while it is shown. Returns
  // whether it was pressed.
  bool PressDetonation();
  // A desktop key for the game flow: the construction editor's keys while it is open. True
  // when it was used.
  bool HandleKey(const KeyPress& key);

  // "X,Y@FRAME" and "FRAME"; nothing (with `error`) when malformed or out of range.
  static std::optional<ScriptedTap> ParseTap(std::string_view text, std::string& error);
  static std::optional<int> ParseFrame(std::string_view text, std::string& error);

  // screen (where the player is), level (from 1) and weapon during play, shots (weapons
  // launched and quakes set off), blocksBroken, jointsBroken, robots (alive), replayFrames
  // (frames drawn by the instant replay).
  void Describe(RunSummary& summary) const;

  GameSceneObjects& game() { return game_; }
  const GamePanels& panels() const { return panels_; }
  // The main menu's attract scene (content/MenuShowcase.h), wired to the game-flow controller.
  const MenuShowcaseObjects& menu() const { return menu_; }
  UiController& ui() const;
  ShotController& shots() const;
  PoolGO& pool() const { return *game_.poolGO; }
  const std::vector<LvlConstructorElements>& levels() const { return levels_; }
  GameObject* levelInstance() const { return levelInstance_.get(); }
  const PlayCamera& camera() const { return camera_; }
  int quakesStarted() const { return quakes_; }
  // Since Start: blocks replaced by part groups, joints torn.
  std::int64_t blocksBroken() const;
  std::uint64_t jointsBroken() const;

 private:
  int WeaponIndex(const std::string& weapon) const;
  void ConnectPhrases();
  void BuildConstruction(UiController& ui);

  Scene& scene_;
  RecordContext& services_;
  GameSceneObjects game_;
  PlayCamera camera_;
  Ref<UiController> ui_;
  // The construction picker's block pictures (GL textures; none without a GL context).
  std::unique_ptr<MeshPicture> blockPictures_;
  // The construction panel's building-file pictures (thumbnails drawn and shown).
  std::unique_ptr<BuildingPictures> buildingPictures_;
  Ref<ShotController> shots_;
  std::vector<LvlConstructorElements> levels_;
  Ref<GameObject> levelInstance_;
  std::int64_t breaksAtStart_ = 0;
  std::uint64_t jointsAtStart_ = 0;
  int quakes_ = 0;
  GamePanels panels_;
  MenuShowcaseObjects menu_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rubble
