#pragma once
// The game-flow controller: the one controller of the game's screens, on the scene object
// tagged "uiController". It moves the player between the main menu, the level panel, play, the
// physics panel and the help panels (UiControllerScreens.cpp, UiControllerPhysics.cpp), holds
// the construction progress display and the construction panel's buttons and counts
// (UiController.cpp), and carries the weapons' part of the flow (WeaponsHost).
//
// Lifetime: made by the composition with the record services; Awake loads the settings record
// into `data` (before any component starts); Start runs the start sequence (the services'
// steps, the controls filled from the record, the buttons wired). Every panel, button, slider
// and text member is an authored reference set by the content's panel builder before the
// first frame, and may be empty (tests build only what they look at); empty ones are skipped.
// All calls on the main thread.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildingExports.h"
#include "buildings/ConstructionView.h"
#include "camera/CameraController.h"
#include "camera/CameraRig.h"
#include "camera/RotateJoystick.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Icon.h"
#include "engine/ui/UiTexture.h"
#include "platform/Advertising.h"
#include "platform/PlatformServices.h"
#include "records/GameData.h"
#include "records/LoadOrCreate.h"
#include "ui/LvlConstructorElements.h"
#include "weapons/WeaponsHost.h"

namespace rubble {

class BestResults;
class BuildingPictures;
class ReplayPlayer;
class ConstructionEditor;
class DestructionMeter;
struct KeyPress;

class AudioMixer;
class Button;
class ConstructionController;
class LocalizedText;
class Dropdown;
class ScrollView;
class ScreenNote;
class Slider;
class Text;
class UiImage;
class UniversalHelpPanel;

// The state of a slider on a panel: range, value and whether the player may move it.
struct UiSliderState {
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = true;
};

class UiController final : public Component,
                           public WeaponsHost,
                           public ConstructionView,
                           public InterstitialListener {
 public:
  // `services` outlives the scene (the game makes it at start); null leaves the controller
  // without records (a log line says so) and its saves are skipped.
  explicit UiController(RecordContext* services = nullptr) : services_(services) {}

  // The controller's settings record, loaded in Awake.
  std::shared_ptr<GameData> data;

  // ---- Construction progress (shown while a building is captured or generated) ----
  // totalTmpBlocksCount and countBlocksTmp are ConstructionView's.
  Ref<GameObject> constructionLoadingStatusTMP;  // the status object, shown and hidden
  UiSliderState constrLoadSlider;
  std::string constructionLoadingCaptionKey;  // phrase key the caption shows ("" = none yet)
  std::string constructionLoadingCaption;     // the caption's text (the phrase)
  std::string buildingGenerationValueTMP;     // " count / total"
  // The widgets that show the three above (each may be empty).
  Ref<LocalizedText> constructionLoadingCaptionTMP;
  Ref<Slider> constrLoadSliderWidget;
  Ref<Text> buildingGenerationValueText;

  // Shows the progress status; the slider's maximum becomes totalTmpBlocksCount; when the
  // caption does not show `phraseKey` yet it switches to it and the slider restarts at 0;
  // then writes " count / total" and moves the slider to `count`. Phrase keys:
  // "BuildingGeneration", "SavingABuilding".
  void ShowConstructionProgress(int count, const std::string& phraseKey) override;


  // ---- The built-in levels, in level order (ui/LevelList.h: LoadLevelList fills it) ----
  std::vector<LvlConstructorElements> LvlList;

  // ---- Panels and the construction panel's widgets ----
  Ref<GameObject> MenuPanel;
  Ref<GameObject> ConstructionPanel;
  Ref<GameObject> changeConstrBlocksPanel;
  Ref<GameObject> PlayConstructionBtn;
  Ref<GameObject> EditConstructionBtn;
  Ref<GameObject> DeleteConstructionBtn;
  Ref<GameObject> CreateNewConstructionBtn;
  Ref<GameObject> TextTMPConstructionBlocksCount;
  // Token values of the construction panel's text (decimal numbers).
  std::string BlocksCountValue = "0";
  std::string MaxLvl = "0";
  std::string CurrentLvl = "0";

  Ref<ConstructionController> constructionControllerScript;

  // Play, edit and delete buttons and the block-count text shown exactly when the store
  // holds a building; the create button always.
  void RefreshConstructionButtons() override;
  // Plays the confirm click. With no building: the three counts read 0. Otherwise (making the only building current
  // when there is exactly one) the current building's preview is placed and the counts show
  // its template blocks, the number of buildings and its position + 1.
  void RefreshConstructionInfo() override;
  // Saves both records. With the block-change panel showing and an active "buildTag" object
  // present: time scale 0 and the construction controller saves the edited building (it calls
  // GoToMenu again when done). Otherwise: time scale 1 and back to the menu.
  void GoToMenu() override;

  // ---- Weapons: the detonation button, the C4 chain and the earthquake ----
  // The state and the operations (RefreshBoomButton, BoomButtonPressed,
  // SetUpEarthquakePlatform, DetonateAfter, EarthquakeShock) are those of WeaponsHost
  // (weapons/WeaponsHost.h); this controller provides its record, services and object.
  GameData* weaponRecord() const override { return data.get(); }
  Component* constructionController() const override;
  Component& hostComponent() override { return *this; }
  // Shows the short note "PlayShotNotReady".
  void ShotIgnored() override;

  // ---- ConstructionView ----
  GameData* constructionRecord() const override { return data.get(); }
  void ShowConstructionStatus(bool shown) override { Show(constructionLoadingStatusTMP, shown); }
  bool ConstructionPanelShown() const override;
  void HideBlockChangePanel() override { Show(changeConstrBlocksPanel, false); }
  float PlayerTimeScale() const override;

  // ==== Screens: menu, level panel, play (UiControllerScreens.cpp) ====
  // Weapon types in selector order; the composition sets the five.
  std::vector<std::string> weaponList;

  Ref<GameObject> LvlPanel, PhysicsPanel, OptionPanel, ControlPanel, ChangeWeaponPanel, transformControlPanel,
      HelpDestrLvlPanel, FPSGO, JoystickGO, FreeJoystickControlPanel, AgePanel, GDPRPanel;
  Ref<GameObject> menuCamera, mainCamera, selectLvlCameraGO;
  // The menu showcase's object: switched on when the main menu shows (its cycle starts), and
  // the call that stops it when the player leaves the menu (both empty: no showcase).
  Ref<GameObject> MenuActionsScript;
  std::function<void()> stopShowcase;
  Ref<UniversalHelpPanel> universalHelpPanelScript;
  Ref<ScreenNote> screenNote;  // short messages at the top of the screen
  Ref<Button> startBtn, startConstructionBtn, optionBtn, exitBtn, MenulvlPanelBtn, selectLeftLvlBtn,
      selectRightLvlBtn, startlvlPanelBtn, restartPlayBtn, PhysicsOptionBtn, closePhysPanelBtn, ChangeLeftWeaponBtn,
      ChangeRightWeaponBtn, helpBtn, goToMenuBtn;
  Ref<Text> appVersionTMP;
  std::string appVersion;  // the version text appVersionTMP shows (from the app's configuration)
  Ref<UiImage> selectWeaponImg, boomWeaponImg;
  Icon spheraSprite = Icon::Ball, rocketSprite = Icon::Rocket, cFourSprite = Icon::C4,
       earthquakeSprite = Icon::Earthquake, robotSprite = Icon::Robot;
  AudioClipPtr closeClick;  // closing actions, one-shot on this object's AudioSource

  // State.
  int selectedLevelIndex = 0;
  int selectedWeaponIndex = 0;
  std::string currentWeaponType;
  std::string weaponDisplayName;
  Ref<GameObject> levelInstance;
  bool boomHiddenByPanel = false;
  // Set by ExitGame, which then calls quitApplication (the window closes; empty headless).
  bool quitRequested = false;
  std::function<void()> quitApplication;

  // The start sequence: once, when the controller starts.
  void Start() override;
  // The per-frame step: a seen interstitial resets the advertising count.
  void Update() override;

  void OpenLevelPanel();
  void ShowSelectedLevel();
  void HideSelectedLevel();
  void SelectPreviousLevel();
  void SelectNextLevel();
  void LevelPanelToMenu();
  void PlayLevel();
  void StartPlay();
  void SelectNextWeapon();
  void SelectPreviousWeapon();
  void ApplySelectedWeapon();
  void ShowWeaponSelection();
  void ResetCurrentLvl();
  void CleanUpRound();
  void ReturnToMenu();
  void OpenHelpDestrLvl();
  void ExitGame();
  // Back one screen, as Esc or a device's back key asks: a panel over play closes, play goes
  // to the menu (GoToMenu), the level panel goes to the menu; false on the main menu (the
  // caller then asks before quitting).
  bool Back();
  // Where the player is, read from what is shown: "menu", "levels", "play", "physics",
  // "options", "construction", "editor", "help", "age" or "consent" (a panel over a screen
  // names the panel).
  std::string CurrentScreen() const;
  // The picture of a weapon type on the selector and the detonation button.
  Icon WeaponSprite(const std::string& weaponType) const;

  // ==== Physics panel (UiControllerPhysics.cpp) ====
  Ref<GameObject> SphereOption, RobotOption, RocketOption, cFourOption, earthquakeOption;
  Ref<Slider> MassSlider, ForceSlider, SizeSlider, robotMassSlider, robotForceSlider, robotSizeSlider,
      RocketSizeSlider, RocketSpeedSlider, RocketAccelerationSlider, delayC4Slider, explosionForceC4Slider,
      velocityC4Slider, sliderEarthquakePower, sliderEarthquakeDuration, sliderEarthquakeShocks;
  Ref<Text> MassTextUI, ForceTextUI, SizeTextUI, robotMassTextUI, robotForceTextUI, robotSizeTextUI,
      RocketSizeTextUI, RocketSpeedTextUI, RocketAccelerationTextUI, delayC4TextUI, explosionForceC4TextUI,
      velocityC4TextUI, earthquakePowerText, earthquakeDurationText, earthquakeShocksText;
  Ref<Slider> gravitySlider, TimeScaleSlider;
  Ref<Text> gravityMultipleTMP, timeMultipleTMP;

  void PhysicsPanelOpen();
  void ClosePhysicsPanel();
  void ShowWeaponOptions(const std::string& weaponType);
  void SetPhysicsPanelTitle();
  void SliderValChange(const std::string& key);
  void ChangeGravityScale();
  void ChangeTimeScale();
  void LoadSettingsIntoControls();
  // The slider of a table key and its text (null for an unknown key), for wiring and tests.
  Slider* SliderOfKey(const std::string& key) const;
  Text* TextOfKey(const std::string& key) const;
  // Every key of the slider table, in table order.
  static const std::vector<std::string>& SliderKeys();

  // ==== Construction panel and editor (UiControllerConstruction.cpp) ====
  // The editor that holds the selection and runs the transform commands (buildings/
  // ConstructionEditor.h); the operations below of the same names forward to it.
  Ref<ConstructionEditor> constructionEditor;
  Ref<Button> menuFromConstructionBtn, selectLeftConstructionLvlBtn, selectRightConstructionLvlBtn,
      editConstructionBtn, changeConstrLeftBtn, changeConstrRightBtn, constrHelpBtn;
  Ref<UiImage> selectBlockImg;        // the picker's block picture
  Ref<LocalizedText> selectBlockNameTMP;  // the picker's block kind, under the picture
  // Phrase keys of the picker's kinds, in constrBlocksList order (authored with the panel).
  std::vector<std::string> constrBlockNameKeys;
  Ref<GameObject> constrNoBuildingsTMP;     // shown on the construction panel while the store is empty
  Ref<GameObject> constrBuildingNumberTMP;  // "building N of M", hidden while the store is empty
  Ref<GameObject> timeScalePanel;           // the time-scale slider's panel on the play screen
  // The picker's pictures, in constrBlocksList order (set by the composition when it can render
  // them; empty: the picture shows the kind's name only).
  std::vector<UiTexture> constrBlockPictures;

  void OpenConstructionPanel();
  void ConstructionPanelToMenu();
  // The construction panel's counts and preview (the Part's names for the ConstructionView calls).
  void ShowBuildingInfo() { RefreshConstructionInfo(); }
  void RefreshBuildingButtons() { RefreshConstructionButtons(); }
  void SelectPreviousBuilding();
  void SelectNextBuilding();
  void CreateConstruction();
  void EditConstruction();
  void PlayStoredBuilding();
  // Deletes the current stored building (after the confirm click) and refreshes the panel.
  void DeleteStoredBuilding();
  void SelectNextBlock();
  void SelectPreviousBlock();
  void ShowPickedBlock();
  void OpenConstructionHelp();
  void PushConstruction(const std::string& command);
  // WeaponsHost: taps place and select blocks while the block-change panel shows and the store
  // lets blocks be added.
  bool ConstructionTapsOpen() const override;
  void ConstructionTap(GameObject& hit, const Vector3& point) override;
  // The editor's desktop keys (ConstructionEditor::HandleKey) while the editor is open.
  bool ConstructionKey(const KeyPress& key);
  // ==== Building files: export, the import list, dropped files (UiControllerSharing.cpp) ====
  // The construction panel's export button (shown with the play button) and import button;
  // the import list (a modal panel over the construction panel) with its scroll view, whose
  // rows are made each time the list is filled, its folder text and its empty-folder text.
  // buildingPictures draws the files' thumbnails (set by the composition; null: none).
  Ref<Button> exportConstructionBtn, importConstructionBtn, closeImportListBtn;
  Ref<GameObject> importListPanel, importListEmptyTMP;
  Ref<ScrollView> importListScroll;
  Ref<Text> importListFolderText;
  BuildingPictures* buildingPictures = nullptr;
  float importRowWidth = 1000, importRowHeight = 150;  // reference pixels
  float noteSeconds = 5;  // real seconds a building-file note stays

  // Writes the current stored building into the data folder's exports/ as a building file under
  // a new name and shows where it went (or why it could not be written).
  void ExportCurrentBuilding();
  // Shows the import list filled from exports/; CloseImportList hides it.
  void OpenImportList();
  void CloseImportList();
  void RefreshImportList();
  // Imports the building file at `path` into the store as a new building (saved at once; made
  // current when the construction panel shows) and says so; a refused file is named with its
  // reason and the store is left as it was. True when imported.
  bool ImportBuildingFromPath(const std::string& path);
  // A file dropped onto the window: a building file is imported, anything else only noted.
  void DropFile(const std::string& path);
  // The files the import list shows, in row order (row N is the button "importFileBtnN").
  const std::vector<ExportedFile>& importListFiles() const { return importFiles_; }

  // ==== Options panel (UiControllerOptions.cpp) ====
  // The panel's widgets, made by the content's options panel; any may be empty. audioMixerMain
  // is the scene's mixer (it lives as long as the audio system, which outlives the
  // controller); empty, the volumes are kept in the record only.
  // (WithdrawMyConsentBtn and optionsScrollView are the consent block's; the panel sets them.)
  Ref<Button> closeOptionsPanelBtn, volumeBtn, fpsBtn, controlBtnFree, controlBtnTocuh, controlBtnJoystick,
      privacyPolicyOptionsBtn, partnerOfferOptionsBtn;
  Ref<ScrollView> scrollRectOptions;
  Ref<UiImage> soundImage;
  Icon soundOn = Icon::SoundOn, soundOff = Icon::SoundOff;
  Ref<Slider> musicSlider, soundEffectsSlider;
  AudioMixer* audioMixerMain = nullptr;
  Ref<GameObject> CheckMarkImgFPS;
  Ref<Dropdown> dropdownGraphicsQuality, dropdownLanguage;
  Ref<Slider> partsZeroSlider, partsOneSlider, partsTwoSlider, partsThreeSlider;
  Ref<Text> partsZeroValue, partsOneValue, partsTwoValue, partsThreeValue;

  // State.
  std::vector<std::string> qualityOptions, languageOptions;
  int partsRoundRobin = 0;  // the fragment slider the next rebalancing step adjusts
  float partsSum = 0, partsExcess = 0;

  // Opens the panel when it is hidden, closes it when shown (optionBtn, closeOptionsPanelBtn).
  // Opening: scrolled to the top, okClick, frame counter and control mode applied, dropdowns
  // filled, the panel shown over a hidden menu, the fragment sliders loaded. Closing: scrolled
  // to the top, closeClick, back to the menu (LevelPanelToMenu), the four fragment shares
  // stored in the record and the record saved.
  void CloseOpenOptionPanel();
  // The sound switch: flips SoundStatus (closeClick when turning off, okClick when on), then
  // ApplySoundSwitch: the button's icon and the listener volume (1 or 0, music included).
  void ToggleSound();
  void ApplySoundSwitch();
  // The volume sliders carry linear gain from 0.0001 (-80 dB, silence) to 1 (0 dB); each change
  // goes to the record and to the mixer's "SFX Sounds" / "Music" in decibels.
  void ChangeSoundEffectsSlider();
  void ChangeMusicSlider();
  // 20 log10(gain), with gains at or below 0.0001 (0, negative, NaN) as -80 dB.
  static float GainToDecibels(float gain);
  // The frame counter: flips OptionFPS (okClick); ApplyFpsOption shows or hides the check mark
  // and FPSGO to match.
  void ToggleFps();
  void ApplyFpsOption();
  // The two dropdowns: the six quality names and the two languages (never translated), then
  // SelectDropdownValues: the localization's language (Russian 0, English 1; others leave the
  // selection) and the engine's quality level.
  void FillDropdowns();
  void SelectDropdownValues();
  // The chosen quality level, applied at once (the engine keeps it in its own file).
  void ChangeGraphicsQuality();
  // The chosen language (1 English, 0 Russian) through the localization service, which
  // switches every text; then FillDropdowns.
  void ChangeLanguage();
  // The four fragment sliders (whole numbers 0..100) always return to a sum of 100: the moved
  // slider keeps its value and the others give or take one unit at a time in round-robin
  // order (partsRoundRobin carries over between calls), skipping sliders at their bound.
  // Values set by the rebalancing start no rebalancing of their own.
  void ChangeSliderPartsValues(int moved);
  // The sliders from the record's four shares, rebalanced when they do not sum to 100 (an old
  // or edited record), and their texts.
  void LoadFragmentSliders();
  void ShowFragmentValues();
  // The start sequence's part: volume sliders from the record (a stored 0 or negative volume
  // loads as -80 dB) and both volume steps run once, so the mixer has the stored volumes
  // before any sound; the panel's widgets wired to their operations.
  void StartOptions();

  // ==== Destruction meter and round results (UiControllerMeter.cpp) ====
  // The meter measures the played building from StartPlay; the play screen shows its share
  // and joints torn, and a result card shows them when the player restarts or leaves, with the
  // best result of the built-in level (kept in its own file).
  Ref<DestructionMeter> destructionMeter;
  Ref<GameObject> meterPanel;       // on the play screen
  Ref<GameObject> resultCardPanel;  // over whatever follows the round, for a few seconds
  float resultCardSeconds = 4;      // real seconds the card stays
  // Where the card's centre sits (reference pixels from the screen's centre) over the play screen
  // after a restart and over the menu, beside its buttons; set by the panel layout.
  Vector2 resultCardOnPlay{0, 0}, resultCardOnMenu{0, 0};

  void BeginDestructionMeter();
  // The meter's tokens ("DestroyedPercent", "JointsTorn"), at most every quarter second.
  void RefreshDestructionMeter();
  // The card of the round that ends now (nothing when no round was measured), and the level's
  // best result kept when beaten; `overMenu` when the menu follows.
  void ShowRoundResult(bool overMenu);
  float destroyedShare() const;

  // ==== Instant replay (UiControllerReplay.cpp) ====
  // The scene's ReplayRecorder (weapons/ReplayRecorder.h; none: nothing is recorded) records
  // play from StartPlay; a restart starts it over and the menu stops and clears it (ending a
  // replay first). replayBtn (and the key R) plays the recording back with replayPlayer while
  // the simulation is suspended: the play controls (but the camera's sticks and buttons), the
  // weapon selector, the detonation button and the meter hide, replayPanel shows. The live button,
  // R or Esc return to play, which continues exactly where it stopped. Dragging the progress
  // slider seeks.
  Ref<ReplayPlayer> replayPlayer;
  Ref<GameObject> replayPanel;
  Ref<Button> replayBtn, replayPauseBtn, replayLiveBtn;
  std::array<Ref<Button>, 4> replaySpeedBtns;  // 0.25x, 0.5x, 1x, 2x
  Ref<Slider> replayProgressSlider;

  void BeginReplayRecording();
  void ClearReplay(bool keepRecording);
  // In play (not over a panel) with something recorded: the replay starts; false otherwise.
  bool StartReplay();
  void ReturnToLive();
  bool Replaying() const;
  // R: ends a replay, or starts one in play. False when it did neither.
  bool ToggleReplay();
  void ToggleReplayPause();
  void SetReplaySpeed(int index);
  // The progress slider, moved by the player: the picture at that share of the recording.
  void SeekReplay(float share);
  // The panel's pause icon, chosen speed, progress and time ("ReplayElapsed", "ReplayLength").
  void RefreshReplayPanel();
  void WireReplayButtons();

  // ==== Steps of other subsystems the flow calls (UiControllerSteps.cpp) ====
  // Their current forms: the advertising, consent, review and age steps are simulated or do
  // nothing yet; each says what it does today.
  void RequestReviewCheck(bool launch);
  void StartInterstitialPermitTimer();
  void CheckAgeGate();
  void MigrateOnUpdate();
  void ApplyInterstitialPolicy();
  void HideBanner();
  void ShowTopBanner();
  // The top banner once consent is settled; otherwise the consent panel, with the banner
  // following when that panel closes.
  void ShowBannerOrConsent();

  // ==== Advertising, consent, review prompt and links (UiControllerAds.cpp,
  // UiControllerConsent.cpp; the steps above that the flow calls are defined there too) ====
  // The platform's services; set by the composition before the first frame and outliving the
  // scene (null: no advert, link or review call is made, and one log line says so).
  PlatformServices* platform = nullptr;
  Ref<GameObject> GDPRYesPanel, GDPRNoPanel;
  Ref<ScrollView> optionsScrollView;  // the options panel's scroll view: back to its top after a consent answer
  Ref<Button> privacyPolicyBtn, freeVPNBtn, GDPRYesBtn, GDPRNoBtn, GDPRLearnMoreBtn, GDPRCloseOneBtn,
      GDPRCloseTwoBtn, WithdrawMyConsentBtn;

  // Set when TimeStatus game seconds have passed since start-up or since the last showing.
  bool interstitialAllowed = false;
  // Set by the network's callbacks, possibly from its own thread; Update consumes it.
  NotCopied<std::atomic<bool>> interstitialSeen;
  // A banner was due while the consent question was open: it follows the answer.
  bool bannerAfterConsent = false;
  bool advertisingStarted = false;

  // Step semantics: CheckAgeGate shows the age panel (and "level_start" 1) when AgeCheck is
  // set, else InitAdvertising. StartInterstitialPermitTimer starts InterstitialPermitTimer
  // (TimeStatus seconds of game time, then interstitialAllowed). ApplyInterstitialPolicy: with
  // AdsCount above TestLlv and the permit, the consent panel while the question is open, else
  // ShowInterstitial (count unchanged); otherwise a cache once the count reaches TestLlv with
  // the permit, and the count goes up by one. ShowTopBanner (= ShowBannerOrConsent): the top
  // banner once consent is answered, else the consent panel with the banner following the
  // answer. HideBanner hides every banner position. RequestReviewCheck: RequestReview when the
  // review condition holds (ui/ReviewRules.h).

  // Reloads the record, then starts the network once per run: automatic interstitial caching
  // off, no permission checks, videos muted in calls, tablet banners, the key with the mask
  // 135 and the record's consent, this controller as the listener.
  void InitAdvertising();
  Task InterstitialPermitTimer();
  // A loaded full interstitial is shown (permit cleared, timer restarted); otherwise one is cached.
  void ShowInterstitial();

  // InterstitialListener: shown, clicked and closed set interstitialSeen; the rest do nothing.
  void onInterstitialLoaded(bool isPrecache) override;
  void onInterstitialFailedToLoad() override;
  void onInterstitialShown() override;
  void onInterstitialShowFailed() override;
  void onInterstitialClicked() override;
  void onInterstitialClosed() override;
  void onInterstitialExpired() override;

  // Consent: the answers (stored when a result panel closes), learn more (the network's
  // privacy policy), closing a result panel, and withdrawing from the options panel.
  void ConsentYes();
  void ConsentNo();
  void ConsentLearnMore();
  void CloseConsentResult();
  void WithdrawConsent();

  bool ReviewConditionHolds() const;
  // Asks the review service for a flow; with `launch`, once it completes, launches it (when it
  // carries no error) and moves nextReview 7 days on either way.
  void RequestReview(bool launch);
  // The links: the game's privacy policy, the partner's page, any configured address.
  void OpenPrivacyPolicy();
  void OpenPartnerOffer();
  void OpenLink(std::string ServiceLinks::*address);
  // Binds the service buttons above (and the options panel's withdraw button, found by name
  // under OptionPanel when not set); called when the buttons are wired.
  void WireServiceButtons();
  void OnDestroy() override;
  // ---- Camera control modes (UiControllerControls.cpp) ----
  // The rig (its horizontal and vertical rigs, the main camera and the home poses' scales), the
  // camera's two control components, the free-mode panel with its two sticks, the joystick-mode
  // panel with the six camera buttons, and the options panel's three check marks.
  // FreeJoystickControlPanel, JoystickGO, mainCamera and closeClick are the screens' above.
  CameraRig cameraRig;
  Ref<CameraController> cameraControllerScript;
  Ref<RotateJoystick> rotateJoystickScript;
  Ref<GameObject> CheckMarkImgFree;
  Ref<GameObject> CheckMarkImgTouch;
  Ref<GameObject> CheckMarkImgJoystick;

  // 0 free, 1 touch, 2 joystick: sets that flag of the record and clears the other two, plays
  // closeClick and applies the mode. Other numbers change nothing (and save nothing).
  void ChangeControl(int mode);
  // ChangeControl without the click: the mode given on the command line. False (nothing
  // changed, nothing saved) for other numbers.
  bool SetControlMode(int mode);
  // The construction editor is open and takes the desktop keys it binds (the arrows and
  // PageUp/PageDown move the selected block), so the camera keys leave them alone.
  bool EditorHasKeys() const;
  // Applies the record's flags: check marks, which panel shows (FreeJoystickControlPanel in the
  // free mode, JoystickGO in the joystick mode, neither in the touch mode), CameraController
  // off and RotateJoystick on in the free mode and the reverse otherwise (the controller is
  // handed this controller's record, so it reads the flags just set), the rig's home pose, and
  // the record saved.
  void ApplyControlMode();
  // The rig's home pose of the free mode (true) or of the two other modes (CameraRig.h).
  void ResetCameraRig(bool free);
  // As play of a level or of a stored building starts (before ApplyControlMode): the free
  // camera's tilt back to 0, and the pivot, zoom range, speeds and pose scales framed for the
  // building being played (levelInstance, or the construction controller's placed blocks;
  // CameraFraming.h has the rule).
  void PrepareCameraForPlay();
  // As construction editing starts (before ApplyControlMode): the free camera's tilt back to 0,
  // and the editor's framing, the same whatever was played before: the pivot at the ground's
  // centre with the poses, zoom range and speeds of an empty building.
  void PrepareCameraForConstruction();

  void Awake() override;

  RecordContext* services() const override { return services_; }

 private:
  static void Show(const Ref<GameObject>& object, bool shown);
  static bool Shown(const Ref<GameObject>& object);
  void PlayClick(const AudioClipPtr& clip);
  void SaveRecord();
  Advertising* Ads();
  void StartAdvertisingNetwork();  // InitAdvertising without the reload
  bool warnedNoPlatform_ = false;
  void WireButtons();
  void WireSliders();
  void WireConstructionButtons();
  void WireSharingButtons();
  void AddImportRow(const ExportedFile& file, int number);
  void NoteFile(const std::string& key, const std::string& tokenName, const std::string& tokenValue);
  Task HideResultCardLater(float seconds);
  void ShowDetonationPicture();
  void ReportLevelStart();
  void SetToken(const std::string& name, const std::string& value);

  RecordContext* services_;
  std::shared_ptr<BestResults> bestResults_;
  std::vector<ExportedFile> importFiles_;
  std::vector<Ref<GameObject>> importRows_;
  // What a replay hid, and whether each was shown, to put back when play resumes.
  std::vector<std::pair<Ref<GameObject>, bool>> hiddenForReplay_;
  std::string replayTimeShown_;
  double meterRefreshedAt_ = -1;
};

}  // namespace rubble
