/*
 * Builds a game run in stages. AddGameSystems gives the scene physics and audio, StartGame fills
 * the GameRun with services and then a session built on their context and platform, and StartPlay
 * seeds the random source, calls StartGame and starts the level. The later stages add no systems
 * themselves, so AddGameSystems has to come first.
 */
#include "game/GameComposition.h"

#include "content/SceneBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"
#include "engine/render/QualitySettings.h"
#include "platform/Storage.h"
#include "platform/GameVersion.h"

namespace rubble {

namespace {
constexpr const char* kQualityFile = "quality.txt";  // the graphics quality level, beside the records
}  // namespace

void DescribeShowcase(RunSummary& summary) {
  summary.Set("showcaseThrows", (long long)MenuActions::throwsSinceStart());
  summary.Set("qualityLevel", (long long)QualitySettings::GetQualityLevel());
}

void AddGameSystems(Scene& scene, GameSound sound) {
  if (!scene.GetSystem<PhysicsWorld>()) scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings());
  if (!scene.GetSystem<AudioSystem>()) {
    if (sound == GameSound::Device)
      scene.AddSystem<AudioSystem>(OpenWindowAudioBackend());
    else
      scene.AddSystem<AudioSystem>();
  }
}

NoticeBanner& ShowFileNotices(Scene& scene, RecordStorage& records) {
  NoticeBanner& banner = scene.CreateObject("fileNotices").AddComponent<NoticeBanner>();
  // The records outlive the scene: a notice after the scene is gone goes nowhere.
  records.SetNoticeHandler([ref = Ref<NoticeBanner>(&banner)](const std::string& text) {
    if (ref) ref->Show(text);
  });
  return banner;
}

void StartGame(Scene& scene, const std::string& dataFolder, GameRun& run) {
  run.services = std::make_unique<DesktopServices>(dataFolder);
  ShowFileNotices(scene, run.services->records);
  QualitySettings::UseFile(JoinPath(dataFolder, kQualityFile));
  run.session = std::make_unique<PlaySession>(scene, run.services->context, GameVersion(), &run.services->platform);
  run.music = MakeMusicPlayer(scene);
  // The lambda below holds this plain pointer, so currentScreen must not be called once
  // run.session is reset or replaced.
  PlaySession* session = run.session.get();
  run.currentScreen = [session] { return session->ui().CurrentScreen(); };
}

bool StartPlay(const PlayRequest& request, Scene& scene, ScriptedInput* input, const std::string& dataFolder,
               GameRun& run, std::string& error) {
  // Seeded before StartGame, so that random numbers drawn while the scene is being built follow
  // the seed too.
  Random::InitState(request.seed);
  StartGame(scene, dataFolder, run);
  // On a refusal the services, session and scene objects from StartGame stay in place; only the
  // scripted input is left out.
  if (!run.session->Start(request.play, error)) return false;
  run.session->Script(input, request.play);
  return true;
}

}  // namespace rubble
