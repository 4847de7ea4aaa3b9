#pragma once
// The program's command line: the one table of every option, and the rules for options that
// only make sense together. Each developer's options sit in their own block of the table in
// GameOptions.cpp.
//
// Play options (a shortcut past the screens to one level):
//   --level K          built-in level K (from 1), played with the settings record of the data folder
//   --weapon W         the weapon, in any case and with players' words: ball/sphere, rocket,
//                      c4, robot, earthquake/quake (default: the record's weapon)
//   --tap X,Y@FRAME    a tap at frame pixel (X, Y), origin bottom-left: a touch that begins at
//                      FRAME and ends, unmoved, two frames later (repeatable)
//   --detonate@FRAME   presses the detonation button at FRAME (repeatable)
//   --seed N           the random seed (default 1; the window picks one from the clock)
// --weapon, --tap, --detonate@ and --seed need --level; --scene is refused with --level; a tap
// outside the frame is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/FrameSize.h"
#include "game/PlaySession.h"

namespace rubble {

std::vector<OptionSpec> GameOptionSpecs();

// Prints "rubble: <error>" to stderr and returns the exit status of refused options (2).
int RefuseOptions(const std::string& error);

// The data folder: --data-dir, or the per-user folder (made only when it is the one used).
std::string DataFolder(const CommandLine& options);

// --data-dir and --assets: refuses an empty folder name for either (false with `error`) and
// makes --assets the asset folder (platform/AssetFolder.h). Called before anything is read.
bool ApplyFileOptions(const CommandLine& options, std::string& error);

// --ads house|none and the kind of run: house adverts and the system browser in a window, no
// adverts and logged links headless unless --ads says otherwise (platform/ServiceMode.h).
// False with `error` on another --ads value.
bool ApplyServiceOptions(const CommandLine& options, std::string& error);

// The frame size of --size (1280x720 when absent). False with `error` on a malformed size.
bool ReadFrameSize(const CommandLine& options, FrameSize& size, std::string& error);

// The weapon name the game uses ("Sphere", "Rocket", "c4", "earthquake", "robot") for what a
// player may type: any case, "ball" for the sphere, "quake" for the earthquake. Nothing for
// any other word.
std::optional<std::string> CanonicalWeaponName(std::string_view typed);

// False with a one-line `error` when an option is given without the one it needs, or with
// one it cannot be used with.
bool CheckOptionCombinations(const CommandLine& options, std::string& error);

struct PlayRequest {
  PlayOptions play;
  std::uint64_t seed = 1;
};

// Reads --level, --weapon, --tap, --detonate@ and --seed for a frame of `size`; `window` picks
// the seed from the clock when --seed is absent. False with a one-line `error` on bad values.
bool ReadPlayRequest(CommandLine& options, const FrameSize& size, bool window, PlayRequest& request,
                     std::string& error);

}  // namespace rubble
