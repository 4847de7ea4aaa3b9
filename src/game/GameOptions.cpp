/*
 * Holds the table of command-line options and turns the parsed values into settings the rest of
 * the program can use. Each group of options has its own function, and GameOptionSpecs joins the
 * groups into the one table that the command line is parsed against. The other functions work on
 * the parsed result: they report a bad value through a false return and a one-line error, and
 * leave printing to the caller. Two of them also change state outside this code, the asset folder
 * and the service mode, so they have to run before anything that depends on either.
 */
#include "game/GameOptions.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "game/ControlOption.h"
#include "game/GameScript.h"
#include "platform/AssetFolder.h"
#include "platform/DesktopStorage.h"
#include "platform/ServiceMode.h"

namespace rubble {

namespace {

// The program itself: help, version, where files go, headless runs.
std::vector<OptionSpec> ProgramOptions() {
  return {
      {"help", "", "show this help and exit"},
      {"version", "", "print the version and exit"},
      {"data-dir", "DIR", "keep the settings and building files in DIR instead of the per-user data folder"},
      {"headless", "", "run without a window or sound device and print a JSON summary as the last line"},
      {"frames", "N", "with --headless: run N frames at a manual 60 frames per second"},
      {"screenshot", "FILE", "with --headless: render the last frame offscreen and write it to FILE as a PNG"},
      {"size", "WxH", "frame size in pixels (default 1280x720): of the headless frame, or of the window"},
      {"scene", "NAME", "the scene to run: \"game\" (default: the game on its main menu), \"demo\", \"catalogue\" (with --headless: every block kind with its fragments) or \"widgets\" (the widget gallery)"},
      {"export-sounds", "DIR", "write every sound and music clip of the game as a WAV file into DIR and exit"},
  };
}

// Where the game's files are: its assets and the player's data folder.
std::vector<OptionSpec> FileOptions() {
  return {
      {"assets", "DIR", "read the levels, phrase tables and configuration from DIR (also RUBBLE_ASSETS)"},
  };
}

// Building files: one stored building out to a file, or a file in as a new building.
std::vector<OptionSpec> BuildingFileOptions() {
  return {
      {"export-building", "N FILE", "write building N of the data folder's store (counted from 1) to FILE and exit", false, 2},
      {"import-building", "FILE", "add the building of FILE (a .rubble-building file) to the store and exit"},
  };
}

// A shortcut past the screens to one level.
std::vector<OptionSpec> PlayOptionSpecs() {
  return {
      {"level", "K", "play built-in level K (counted from 1) with the weapons"},
      {"weapon", "W", "with --level: the weapon, ball, rocket, c4, robot or earthquake (any case)"},
      {"tap", "X,Y@FRAME", "with --level: tap the frame at pixel X,Y (origin bottom-left) at frame FRAME", true},
      {"detonate@", "FRAME", "with --level: press the detonation button at frame FRAME", true},
      {"seed", "N", "with --level: the random seed (default 1 headless, from the clock in the window)"},
  };
}

// The block is taken by value, so its specs can be moved into the table instead of copied.
void Append(std::vector<OptionSpec>& all, std::vector<OptionSpec> block) {
  for (OptionSpec& spec : block) all.push_back(std::move(spec));
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: a byte above 127 may be negative as a plain char, and
  // std::tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower;
}

// ---- advertising, consent and links ----
std::vector<OptionSpec> ServiceOptionSpecs() {
  return {
      {"ads", "MODE", "adverts: \"house\" (the game's own, the default in a window) or \"none\" (the default headless)"},
  };
}

}  // namespace

std::vector<OptionSpec> GameOptionSpecs() {
  std::vector<OptionSpec> all = ProgramOptions();
  Append(all, FileOptions());
  Append(all, BuildingFileOptions());
  Append(all, PlayOptionSpecs());
  Append(all, ServiceOptionSpecs());
  Append(all, ScriptOptionSpecs());
  Append(all, ControlOptionSpecs());
  return all;
}

int RefuseOptions(const std::string& error) {
  std::fprintf(stderr, "rubble: %s\n", error.c_str());
  return 2;
}

std::string DataFolder(const CommandLine& options) {
  // Asked for only without --data-dir: asking the platform makes the per-user folder.
  if (auto given = options.Value("data-dir")) return *given;
  return DesktopStorage::UserDataFolder();
}

bool ApplyFileOptions(const CommandLine& options, std::string& error) {
  if (auto dir = options.Value("data-dir"); dir && dir->empty()) {
    error = "--data-dir needs a folder name (an empty one would put the files in the root folder)";
    return false;
  }
  if (auto dir = options.Value("assets")) {
    if (dir->empty()) {
      error = "--assets needs a folder name";
      return false;
    }
    // Set only after both folder names have passed, so a refusal leaves the asset folder as it
    // was.
    SetAssetFolderOverride(*dir);
  }
  return true;
}

bool ReadFrameSize(const CommandLine& options, FrameSize& size, std::string& error) {
  auto text = options.Value("size");
  // Without --size the caller's size is left untouched and the result is true, so whatever default
  // the caller put there stands.
  return !text || size.Parse(*text, error);
}

std::optional<std::string> CanonicalWeaponName(std::string_view typed) {
  static const struct {
    const char* word;
    const char* weapon;
  } kWords[] = {{"sphere", "Sphere"}, {"ball", "Sphere"},          {"rocket", "Rocket"}, {"c4", "c4"},
                {"robot", "robot"},   {"earthquake", "earthquake"}, {"quake", "earthquake"}};
  // Only the typed word is lowered; the table's words must therefore be lower case, while the
  // weapon names keep the game's own mixed spelling. For example \"BALL\" becomes \"ball\" and
  // gives \"Sphere\", and \"C4\" gives \"c4\".
  std::string lower = Lower(typed);
  for (const auto& entry : kWords)
    if (lower == entry.word) return std::string(entry.weapon);
  return std::nullopt;
}

bool CheckOptionCombinations(const CommandLine& options, std::string& error) {
  if (!options.Has("level")) {
    // The first option found in this order is the one named, so --seed with --tap but no --level
    // reports --tap.
    for (const char* needsLevel : {"weapon", "tap", "detonate@", "seed"})
      if (options.Has(needsLevel)) {
        error = std::string("--") + needsLevel + " works with --level K only";
        return false;
      }
  } else if (options.Has("scene")) {
    error = "--scene and --level cannot be used together: a level is its own scene";
    return false;
  }
  return true;
}

bool ReadPlayRequest(CommandLine& options, const FrameSize& size, bool window, PlayRequest& request,
                     std::string& error) {
  PlayOptions& play = request.play;
  auto level = options.Integer("level");
  // The upper bound keeps the later conversion to int in range; whether the level exists is
  // decided when the session starts. A number that parses but is out of range, such as 0, has no
  // parse error to add, so the message then ends after \"from 1\".
  if (!level || *level < 1 || *level > 1000) {
    error = "--level wants a level number from 1" + (options.error().empty() ? "" : ": " + options.error());
    return false;
  }
  play.level = int(*level);
  if (auto typed = options.Value("weapon")) {
    auto weapon = CanonicalWeaponName(*typed);
    if (!weapon) {
      error = "unknown weapon \"" + *typed + "\"; choose ball, rocket, c4, robot or earthquake";
      return false;
    }
    play.weapon = *weapon;
  }
  for (const std::string& text : options.Values("tap")) {
    auto tap = PlaySession::ParseTap(text, error);
    if (!tap) return false;
    // The far edges are exclusive: in a 1280x720 frame x = 1279 passes, while x = 1280 or y = 720
    // is refused. This is why the frame size must be read before the play request.
    if (tap->position.x >= float(size.width) || tap->position.y >= float(size.height)) {
      error = "--tap " + text + " is outside the " + std::to_string(size.width) + "x" +
              std::to_string(size.height) + " frame";
      return false;
    }
    play.taps.push_back(*tap);
  }
  for (const std::string& text : options.Values("detonate@")) {
    auto frame = PlaySession::ParseFrame(text, error);
    if (!frame) {
      // The right side is built before the assignment, so the message from ParseFrame is kept
      // behind the prefix.
      error = "--detonate@FRAME: " + error;
      return false;
    }
    play.detonateFrames.push_back(*frame);
  }
  request.seed = 1;
  if (auto text = options.Value("seed")) {
    auto value = options.Integer("seed");
    if (!value || *value < 0) {
      error = "--seed wants a whole number of 0 or more, not \"" + *text + "\"";
      return false;
    }
    // The value is known to be 0 or more here, so the conversion to unsigned cannot wrap.
    request.seed = std::uint64_t(*value);
  } else if (window) {
    // The clock's tick count differs from run to run, so window games without --seed vary, while
    // headless ones keep seed 1 and can be repeated.
    request.seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  return true;
}

bool ApplyServiceOptions(const CommandLine& options, std::string& error) {
  ServiceMode mode;
  const bool window = !options.Has("headless");
  // Adverts and browser both start from the kind of run, but --ads changes the adverts alone:
  // --headless --ads house gives house adverts and still only logs links.
  mode.houseAdverts = window;
  mode.systemBrowser = window;
  if (auto ads = options.Value("ads")) {
    if (*ads != "house" && *ads != "none") {
      error = "--ads takes \"house\" or \"none\", not \"" + *ads + "\"";
      return false;
    }
    mode.houseAdverts = *ads == "house";
  }
  // Reached only with an accepted --ads value, so a refused one leaves the current mode in force.
  SetServiceMode(mode);
  return true;
}

}  // namespace rubble
