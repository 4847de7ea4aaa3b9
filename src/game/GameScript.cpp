/*
 * Connects scripted input, keys and the interface language to a running game. ScriptOptions::Read
 * checks --language and --script; a ScriptRun made from the result stores the language, and Attach
 * then links it to the phrase tables the scene uses. After that, StartHeadless or StartWindow
 * builds the driver that plays the script, and both do nothing without one. In a headless run,
 * screenshots are queued as file names and written later by WritePictures, whereas a window run
 * passes each request to the app.
 */
#include "game/GameScript.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/app/OffscreenSession.h"
#include "engine/app/WindowApp.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/DesktopServices.h"
#include "platform/DesktopStorage.h"
#include "ui/UiController.h"

namespace rubble {

std::vector<OptionSpec> ScriptOptionSpecs() {
  return {
      {"script", "FILE", "play the timed inputs of FILE (lines \"FRAME VERB ARGS\": tap, drag, pinch, wheel, key, press, "
                         "hold, slider, dropdown, type, toggle, screenshot, drop)"},
      {"language", "NAME", "the interface language, English or Russian (kept for the next runs, as the options panel keeps it)"},
  };
}

// The actions keep a reference to the session itself, not to the GameRun, so the session must live
// as long as the keys can be pressed. Without a session nothing is bound.
void BindGameKeys(KeyRouter& keys, GameRun& run) {
  if (!run.session) return;
  // Esc goes back one screen; on the main menu it asks before quitting, and a second Esc takes
  // the question away.
  keys.SetBackAction([&session = *run.session] {
    const Ref<GameObject>& question = session.panels().exitConfirmPanel;
    if (question && question->activeSelf()) {
      question->SetActive(false);
      return;
    }
    // Back returning false means there was no screen to go back to, and only then is the quit
    // question shown.
    if (!session.ui().Back() && question) question->SetActive(true);
  });
  keys.SetKeyHandler([&session = *run.session](const KeyPress& key) { return session.HandleKey(key); });
  keys.SetCharacterAction([&session = *run.session](char key) {
    if (key == 'r') {  // the instant replay, in play and while it plays
      session.ui().ToggleReplay();
      return;
    }
    if (session.ui().CurrentScreen() != "play") return;  // weapons are chosen in play only
    static const char* const weapons[] = {"Sphere", "Rocket", "c4", "robot", "earthquake"};
    // The order of the array is the order of the keys: '3' - '1' is 2, which selects \"c4\".
    if (key >= '1' && key <= '5')
      session.SelectWeapon(weapons[key - '1']);
    else if (key == ' ')
      session.PressDetonation();
  });
}

// Returns the listener's number for removing it later, or 0 when the scene has no UI; ~ScriptRun
// relies on 0 meaning that there is nothing to remove. The lookup and the listener keep references
// to the localization and the UI, so both must stay alive while these are in use.
int ConnectPhrases(Scene& scene, Localization& localization) {
  UiSystem* ui = UiSystem::Of(scene);
  if (!ui) return 0;
  // The UI shows the key itself for an empty answer, so unknown keys stay visible.
  ui->SetPhraseLookup([&localization](std::string_view key) {
    std::string name(key);
    return localization.HasPhrase(name) ? localization.Localize(name) : std::string();
  });
  ui->RefreshTexts();
  return localization.AddRefreshListener([ui] { ui->RefreshTexts(); });
}

bool ScriptOptions::Read(const CommandLine& options, int frames, std::string& error) {
  if (auto name = options.Value("language")) {
    // These tables get no storage, as they serve only to check the name and list the known
    // languages; the choice is stored by the ScriptRun constructor.
    DesktopLocalization tables(PhraseFolder());
    if (!tables.HasLanguage(*name)) {
      std::string known;
      for (const std::string& language : tables.Languages()) known += (known.empty() ? "" : ", ") + language;
      error = "unknown language \"" + *name + "\"; the languages are " + known;
      return false;
    }
    language = *name;
  }
  if (auto path = options.Value("script")) {
    script = ScriptFile::Load(*path, error);
    if (!script) return false;
    // A negative frame count means no limit. With frames = 300 a command at frame 300 is accepted
    // and one at 301 is refused, so a script cannot lose its last commands unnoticed.
    for (const ScriptCommand& command : script->commands)
      if (frames >= 0 && command.frame > frames) {
        error = script->Where(command) + ": frame " + std::to_string(command.frame) + " is after the run's last frame (" +
                std::to_string(frames) + "): " + command.source;
        return false;
      }
  }
  return true;
}

std::string SummaryScreenName(const std::string& flowScreen) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"levelPanel", "levels"}, {"physicsPanel", "physics"}, {"constructionPanel", "construction"}};
  // A name that is not in the table passes through unchanged: \"levelPanel\" becomes \"levels\",
  // but \"play\" stays \"play\".
  for (const auto& [flow, summary] : kNames)
    if (flowScreen == flow) return summary;
  return flowScreen;
}

ScriptRun::ScriptRun(const ScriptOptions& options, std::string dataFolder)
    : options_(options), dataFolder_(std::move(dataFolder)) {
  if (options_.language.empty()) return;
  DesktopStorage storage(dataFolder_);
  // A short-lived set of tables puts the language into the data folder's storage, so it is there
  // before Attach runs. The storage is declared first because the tables use it through a pointer.
  DesktopLocalization(PhraseFolder(), &storage).SetCurrentLanguage(options_.language);
}

ScriptRun::~ScriptRun() {
  // When a listener was added to the tables of run.services, those services must still exist here,
  // so the GameRun has to outlive this object.
  if (localization_ && phraseListener_) localization_->RemoveRefreshListener(phraseListener_);
}

namespace {

// Sets the language of --language again once the game's start-up has run: the records load when
// their components start, and a fresh record (a first start) puts the language back to English.
// Components start in the order they were switched on, so this one, made after the game scene,
// starts after them — as the options panel would set it.
class LanguageOption final : public Component {
 public:
  LanguageOption(Localization& localization, std::string language)
      : localization_(localization), language_(std::move(language)) {}
  void Start() override { localization_.SetCurrentLanguage(language_); }

 private:
  Localization& localization_;
  std::string language_;
};

}  // namespace

void DropOnGame(GameRun& run, const std::string& path) {
  if (run.session)
    run.session->ui().DropFile(path);
  else
    Log::Info("ui: " + path + " was dropped where the game takes no files");
}

void ScriptRun::Attach(Scene& scene, GameRun& run) {
  scene_ = &scene;
  if (!run.currentScreen && run.session)
    run.currentScreen = [&ui = run.session->ui()] { return SummaryScreenName(ui.CurrentScreen()); };
  if (run.services) {
    localization_ = &run.services->localization;
  } else {
    // Without game services this object owns its tables. The storage is made first because the
    // tables are given a pointer to it.
    ownStorage_ = std::make_unique<DesktopStorage>(dataFolder_);
    ownLocalization_ = std::make_unique<DesktopLocalization>(PhraseFolder(), ownStorage_.get());
    localization_ = ownLocalization_.get();
  }
  if (!options_.language.empty()) {
    // The language is switched here at once and again in LanguageOption's Start, since loading the
    // records in between may reset it.
    if (localization_->CurrentLanguage() != options_.language) {
      localization_->SetCurrentLanguage(options_.language);
      if (run.session) run.session->ui().SetPhysicsPanelTitle();
    }
    scene.CreateObject("languageOption").AddComponent<LanguageOption>(*localization_, options_.language);
  }
  // A play session links its own scene's UI to its services; other scenes get the link here.
  if (!run.session) phraseListener_ = ConnectPhrases(scene, *localization_);
}

void ScriptRun::StartHeadless(Scene& scene, HeadlessRunner& runner, GameRun& run, const std::vector<ScriptedTap>& taps) {
  if (!options_.script) return;
  BindGameKeys(keys_, run);
  // There is no window to capture, so the key only queues a new file name in the data folder for
  // WritePictures.
  keys_.SetScreenshotAction([this] { pendingPictures_.push_back(Screenshot::NewFileName(dataFolder_)); });
  pointer_ = std::make_unique<TouchEmulator>();
  driver_ = std::make_unique<ScriptDriver>(*options_.script, scene, *pointer_, keys_);
  // The taps of --tap join the script's own driver, because that driver is what the runner gets as
  // its input.
  for (const ScriptedTap& tap : taps) driver_->AddTap(tap.frame, tap.position);
  driver_->SetStopAction([&runner] { runner.Stop(); });
  driver_->SetScreenshotAction([this](const std::string& file) { pendingPictures_.push_back(file); });
  driver_->SetDropAction([&run](const std::string& file) { DropOnGame(run, file); });
  pictureFrames_ = options_.script->PictureFrames();
  runner.SetInput(driver_.get());
}

void ScriptRun::StartWindow(Scene& scene, WindowApp& app) {
  if (!options_.script) return;
  // The app's own input and keys are used here, so unlike the headless start this one binds no
  // game keys itself.
  driver_ = std::make_unique<ScriptDriver>(*options_.script, scene, app.input(), app.keys());
  driver_->SetStopAction([&app] { app.Quit(); });
  driver_->SetScreenshotAction([&app](const std::string& file) { app.RequestScreenshot(file); });
  driver_->SetDropAction([&app](const std::string& file) { app.DropFile(file); });
  scene.SetInputSource(driver_.get());
}

bool ScriptRun::WritePictures(OffscreenSession& offscreen) {
  bool ok = true;
  // One failed picture does not stop the others. The queue is cleared in either case, so a failed
  // file is reported once and not tried again.
  for (const std::string& path : pendingPictures_) {
    std::string error;
    if (offscreen.WritePng(path, &error)) {
      Log::Info("screenshot: " + path);
    } else {
      Log::Error("script: cannot write the screenshot " + path + ": " + error);
      ok = false;
    }
  }
  pendingPictures_.clear();
  return ok;
}

void ScriptRun::Describe(const GameRun& run, const std::string& fallbackScreen, RunSummary& summary) const {
  summary.Set("screen", run.currentScreen ? run.currentScreen() : fallbackScreen);
  // Before Attach there are no tables to ask, so the default language is reported.
  summary.Set("language", localization_ ? localization_->CurrentLanguage() : std::string(DesktopLocalization::kDefaultLanguage));
}

}  // namespace rubble
