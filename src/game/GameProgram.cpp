/*
 * Parses the command line and passes control to exactly one command or run, whose result becomes
 * the exit status. The order of the tests is the order of precedence: help, version and sound
 * export come first and skip the checks on option combinations. The asset folder and service mode
 * are set next, because the building commands and both kinds of run come after them.
 */
#include "game/GameProgram.h"

#include <cstdio>
#include <string>

#include "content/sounds/GameSounds.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "game/BuildingFileCommand.h"
#include "game/ControlOption.h"
#include "game/GameOptions.h"
#include "game/HeadlessGame.h"
#include "game/WindowGame.h"
#include "platform/GameVersion.h"

namespace rubble {

namespace {

// Synthesises the game's clips (no sound device needed) and writes them for listening.
int RunExportSounds(const std::string& dir) {
  Log::SetConsoleEnabled(true);
  GameSounds sounds = GameSounds::Synthesize();
  // A failed export ends with status 1 before the list of clips is printed.
  if (!ExportSounds(sounds, dir)) return 1;
  for (const AudioClipPtr& clip : sounds.All())
    std::printf("%s/%s.wav  %.2f s  peak %.1f dBFS\n", dir.c_str(), clip->name().c_str(), clip->length(),
                LevelToDecibels(clip->Peak()));
  std::printf("%zu clips synthesised in %.0f ms\n", sounds.All().size(), sounds.synthesisSeconds * 1000);
  return 0;
}

}  // namespace

int RunGameProgram(int argc, const char* const* argv) {
  CommandLine options(GameOptionSpecs());
  if (!options.Parse(argc, argv)) {
    std::fprintf(stderr, "rubble: %s (see rubble --help)\n", options.error().c_str());
    return 2;
  }
  // Answered before the combination checks, so --help still works beside options that would be
  // refused together.
  if (options.Has("help")) {
    std::printf("Rubble: knock down buildings with physics.\n\n%s\n%s", options.Usage("rubble").c_str(),
                CameraKeysHelp().c_str());
    return 0;
  }
  if (options.Has("version")) {
    std::printf("rubble %s\n", GameVersion());
    return 0;
  }
  if (auto dir = options.Value("export-sounds")) return RunExportSounds(*dir);
  std::string error;
  if (!CheckOptionCombinations(options, error) || !ApplyFileOptions(options, error) ||
      !ApplyServiceOptions(options, error)) {
    std::fprintf(stderr, "rubble: %s (see rubble --help)\n", error.c_str());
    return 2;
  }
  if (WantsBuildingFileCommand(options)) return RunBuildingFileCommand(options);
  if (options.Has("headless")) return RunHeadlessGame(options);
  // Only a window run gets this far, and it has no use for either option, so they are refused
  // rather than silently ignored.
  if (options.Has("frames") || options.Has("screenshot")) {
    std::fprintf(stderr, "rubble: --frames and --screenshot work with --headless\n");
    return 2;
  }
  return RunWindowGame(options);
}

}  // namespace rubble
