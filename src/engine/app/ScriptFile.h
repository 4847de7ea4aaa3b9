#pragma once
// A script of timed inputs for `rubble --script FILE`: one command a line, `FRAME VERB ARGS`,
// `#` starts a comment, blank lines are skipped. FRAME counts the frames of the run from 1 (the
// numbering of --tap X,Y@FRAME); points are X,Y pixels of the frame, origin bottom-left.
//
//   tap X,Y                 one finger down at FRAME, up unmoved two frames later
//   drag X1,Y1 X2,Y2 N      one finger from the first point to the second over N frames, then up
//   pinch X,Y D1 D2 N       two fingers side by side about X,Y, D1 pixels apart, spreading to D2
//                           over N frames, then up
//   wheel N                 N mouse wheel steps at the frame's centre (positive: away from the user)
//   key NAME                a desktop key press: SDL key names with Ctrl+/Shift+/Alt+ (Delete, Ctrl+Z, F12)
//   press NAME              a click on the shown button whose object is NAME, at its centre
//   hold NAME N             the button pressed for N frames, then released
//   slider NAME VALUE       the slider set to VALUE
//   dropdown NAME INDEX     option INDEX (from 0) chosen
//   type NAME TEXT          TEXT (the rest of the line) typed into the input field and confirmed
//   toggle NAME             the toggle flipped
//   screenshot FILE         the frame rendered to FILE as a PNG
//   drop FILE               FILE (the rest of the line) dropped onto the window, as a player drags it there
//
// Parse checks every line before anything runs; what a line names is checked at its frame
// (ScriptDriver).
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/KeyRouter.h"
#include "engine/core/Vector2.h"

namespace rubble {

enum class ScriptVerb { Tap, Drag, Pinch, Wheel, Key, Press, Hold, Slider, Dropdown, Type, Toggle, Screenshot, Drop };

struct ScriptCommand {
  int line = 0;   // in the file, from 1
  int frame = 0;  // from 1
  ScriptVerb verb = ScriptVerb::Tap;
  Vector2 from, to;          // tap, drag (from, to), pinch (from = centre)
  float startSpread = 0;     // pinch D1
  float endSpread = 0;       // pinch D2
  int frames = 0;            // drag, pinch, hold: N
  float value = 0;           // wheel steps, slider value
  int index = 0;             // dropdown
  std::string name;          // widget object name, or the screenshot's or the dropped file
  std::string text;          // type
  KeyPress key;              // key
  std::string source;        // the line as written, for messages
};

struct ScriptFile {
  static constexpr int kMaxFrame = 10'000'000;

  std::string path;  // as given, for messages
  std::vector<ScriptCommand> commands;  // in the order of the file

  // Nothing, with `error` ("FILE:LINE: what is wrong: the line"), for the first bad line.
  static std::optional<ScriptFile> Parse(std::string_view text, std::string path, std::string& error);
  // Reads and parses the file; a file that cannot be read is an error too.
  static std::optional<ScriptFile> Load(const std::string& path, std::string& error);

  // The last frame a command acts in (its own frame plus the frames its gesture lasts).
  int LastFrame() const;
  // The frames that take a picture: screenshot lines and F12 key lines.
  std::set<int> PictureFrames() const;
  bool HasScreenshots() const { return !PictureFrames().empty(); }
  // "FILE:LINE" of a command.
  std::string Where(const ScriptCommand& command) const;
};

}  // namespace rubble
