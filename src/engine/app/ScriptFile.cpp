/*
 * Turns script text into a list of checked commands and answers questions about their timing. Load
 * reads the file under a size limit and passes the bytes to Parse, which cuts off comments, takes
 * the frame and the verb from each line and leaves the rest to ParseArguments. The helpers work on
 * views into the text and consume it word by word; what a command keeps is copied into it. The
 * first bad line ends parsing, so a caller gets a whole script or an error.
 */
#include "engine/app/ScriptFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rubble {

namespace {

constexpr float kMaxCoordinate = 100000;  // as --tap: far beyond any screen, yet finite
constexpr std::size_t kMaxFileBytes = 16 << 20;

struct VerbSpec {
  const char* word;
  ScriptVerb verb;
  const char* usage;
};

// FindVerb looks words up here, VerbList prints them, and the usage text ends the message for bad
// arguments. A new verb also needs a case in ParseArguments and in ScriptDriver, and a line in
// LastFrame if it lasts beyond its own frame.
constexpr VerbSpec kVerbs[] = {
    {"tap", ScriptVerb::Tap, "tap X,Y"},
    {"drag", ScriptVerb::Drag, "drag X1,Y1 X2,Y2 N"},
    {"pinch", ScriptVerb::Pinch, "pinch X,Y D1 D2 N"},
    {"wheel", ScriptVerb::Wheel, "wheel N"},
    {"key", ScriptVerb::Key, "key NAME"},
    {"press", ScriptVerb::Press, "press NAME"},
    {"hold", ScriptVerb::Hold, "hold NAME N"},
    {"slider", ScriptVerb::Slider, "slider NAME VALUE"},
    {"dropdown", ScriptVerb::Dropdown, "dropdown NAME INDEX"},
    {"type", ScriptVerb::Type, "type NAME TEXT"},
    {"toggle", ScriptVerb::Toggle, "toggle NAME"},
    {"screenshot", ScriptVerb::Screenshot, "screenshot FILE"},
    {"drop", ScriptVerb::Drop, "drop FILE"},
};

// A carriage return counts as space, so files with Windows line ends parse the same. A newline is
// absent because Parse has already split on it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The next word of `rest` (removed from it), or empty at the end.
std::string_view NextWord(std::string_view& rest) {
  // From " 10 tap 5,6" this returns "10" and leaves " tap 5,6".
  rest = Trim(rest);
  size_t end = 0;
  while (end < rest.size() && !IsSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

// The whole text must be a number: 12x is refused, and so is +5, because from_chars takes no plus
// sign. A number too large for an int is refused through ec.
bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads inf and nan, which are refused here.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParsePoint(std::string_view text, Vector2& point) {
  // Split at the first comma, so 1,2,3 fails on its second part.
  size_t comma = text.find(',');
  return comma != std::string_view::npos && ParseFloat(text.substr(0, comma), point.x) &&
         ParseFloat(text.substr(comma + 1), point.y) && point.x >= 0 && point.y >= 0 && point.x < kMaxCoordinate &&
         point.y < kMaxCoordinate;
}

const VerbSpec* FindVerb(std::string_view word) {
  for (const VerbSpec& spec : kVerbs)
    if (word == spec.word) return &spec;
  return nullptr;
}

std::string VerbList() {
  std::string list;
  for (const VerbSpec& spec : kVerbs) list += std::string(list.empty() ? "" : ", ") + spec.word;
  return list;
}

// Reads the arguments of `command.verb` from `rest`; false with `why` when they do not fit.
bool ParseArguments(ScriptCommand& command, std::string_view rest, std::string& why) {
  auto word = [&]() { return NextWord(rest); };
  // With the frame limit of 10,000,000 this cap keeps the end of a gesture at 10,100,001 at most,
  // well within an int.
  auto count = [](std::string_view text, int& n) { return ParseInt(text, n) && n >= 1 && n <= 100000; };
  switch (command.verb) {
    case ScriptVerb::Tap:
      // The comma expression stores the message and then returns false.
      if (!ParsePoint(word(), command.from)) return why = "wants a point X,Y of the frame (0 or more)", false;
      break;
    case ScriptVerb::Drag:
      // The || runs left to right and stops at the first failure, so the words are taken in the
      // order written.
      if (!ParsePoint(word(), command.from) || !ParsePoint(word(), command.to))
        return why = "wants two points X1,Y1 X2,Y2", false;
      if (!count(word(), command.frames)) return why = "wants a frame count N from 1", false;
      break;
    case ScriptVerb::Pinch:
      if (!ParsePoint(word(), command.from)) return why = "wants the centre X,Y", false;
      if (!ParseFloat(word(), command.startSpread) || !ParseFloat(word(), command.endSpread) ||
          command.startSpread <= 0 || command.endSpread <= 0 || command.startSpread >= kMaxCoordinate ||
          command.endSpread >= kMaxCoordinate)
        return why = "wants two finger distances D1 D2 in pixels, above 0", false;
      if (!count(word(), command.frames)) return why = "wants a frame count N from 1", false;
      break;
    case ScriptVerb::Wheel:
      if (!ParseFloat(word(), command.value) || command.value == 0 || std::fabs(command.value) > 1000)
        return why = "wants a number of wheel steps, not 0 (negative: towards the user)", false;
      break;
    case ScriptVerb::Key: {
      std::string_view name = word();
      if (name.empty()) return why = "wants a key name", false;
      auto key = KeyPress::Parse(name, why);
      // KeyPress::Parse has put its own reason into why.
      if (!key) return false;
      command.key = *key;
      break;
    }
    case ScriptVerb::Press:
    case ScriptVerb::Toggle:
    case ScriptVerb::Hold:
    case ScriptVerb::Slider:
    case ScriptVerb::Dropdown:
    case ScriptVerb::Type:
      command.name = std::string(word());
      if (command.name.empty()) return why = "wants the widget's object name", false;
      if (command.verb == ScriptVerb::Hold && !count(word(), command.frames))
        return why = "wants a frame count N from 1", false;
      if (command.verb == ScriptVerb::Slider && !ParseFloat(word(), command.value))
        return why = "wants a number VALUE", false;
      if (command.verb == ScriptVerb::Dropdown && (!ParseInt(word(), command.index) || command.index < 0))
        return why = "wants an option index from 0", false;
      if (command.verb == ScriptVerb::Type) {
        // May be empty, which leaves the field with no text. Emptying rest lets the check after
        // the switch pass.
        command.text = std::string(Trim(rest));
        rest = {};
      }
      break;
    case ScriptVerb::Screenshot:
      command.name = std::string(word());
      if (command.name.empty()) return why = "wants a file name", false;
      break;
    case ScriptVerb::Drop:
      command.name = std::string(Trim(rest));  // a dropped path may hold spaces
      rest = {};
      if (command.name.empty()) return why = "wants a file path", false;
      break;
  }
  if (!Trim(rest).empty()) return why = "has more than it takes (\"" + std::string(Trim(rest)) + "\")", false;
  return true;
}

}  // namespace

std::optional<ScriptFile> ScriptFile::Parse(std::string_view text, std::string path, std::string& error) {
  ScriptFile script;
  script.path = std::move(path);
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    // Without a newline, end is npos and the last line is all the remaining text.
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    // The first # ends the line wherever it stands, so names, typed text and file paths cannot
    // hold one.
    std::string_view line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    ScriptCommand command;
    command.line = lineNumber;
    // Taken from the uncut line, so messages show its comment as well.
    command.source = std::string(Trim(raw));
    auto fail = [&](const std::string& why) {
      error = script.path + ":" + std::to_string(lineNumber) + ": " + why + ": " + command.source;
      return std::nullopt;
    };
    std::string_view rest = line;
    std::string_view frameWord = NextWord(rest);
    if (!ParseInt(frameWord, command.frame) || command.frame < 1 || command.frame > kMaxFrame)
      return fail("a line starts with its frame number, 1 to " + std::to_string(kMaxFrame) + ", not \"" +
                  std::string(frameWord) + "\"");
    std::string_view verbWord = NextWord(rest);
    const VerbSpec* spec = FindVerb(verbWord);
    if (!spec)
      return fail(verbWord.empty() ? "no verb after the frame number (verbs: " + VerbList() + ")"
                                   : "unknown verb \"" + std::string(verbWord) + "\" (verbs: " + VerbList() + ")");
    command.verb = spec->verb;
    std::string why;
    if (!ParseArguments(command, rest, why)) return fail(std::string(spec->word) + " " + why + " (" + spec->usage + ")");
    script.commands.push_back(std::move(command));
  }
  return script;
}

std::optional<ScriptFile> ScriptFile::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // The size is asked only of regular files; a missing path falls through to the stream check
  // below.
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > kMaxFileBytes) {
    error = "the script " + path + " is larger than 16 MiB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // Opening a directory as a stream can succeed on some systems, so it is tested for by itself.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = "cannot read the script " + path;
    return std::nullopt;
  }
  bytes << in.rdbuf();  // an empty file sets failbit here and is still a script (of nothing)
  return Parse(bytes.str(), path, error);
}

// Has to match the timing in ScriptDriver: at frame 10 a drag with N 4 lifts at 15, a hold of 4 at
// 14 and a tap at 12. The largest end counts, not that of the last line, and no commands give 0.
int ScriptFile::LastFrame() const {
  int last = 0;
  for (const ScriptCommand& c : commands) {
    int end = c.frame;
    if (c.verb == ScriptVerb::Tap || c.verb == ScriptVerb::Press) end += 2;
    if (c.verb == ScriptVerb::Drag || c.verb == ScriptVerb::Pinch) end += c.frames + 1;
    if (c.verb == ScriptVerb::Hold) end += c.frames;
    last = std::max(last, end);
  }
  return last;
}

// Several pictures in one frame count once. Comparing with F12 works for any case in the script
// because KeyPress::Parse turns names into SDL's spelling; modifiers are not looked at.
std::set<int> ScriptFile::PictureFrames() const {
  std::set<int> frames;
  for (const ScriptCommand& c : commands)
    if (c.verb == ScriptVerb::Screenshot || (c.verb == ScriptVerb::Key && c.key.name == "F12")) frames.insert(c.frame);
  return frames;
}

std::string ScriptFile::Where(const ScriptCommand& command) const {
  return path + ":" + std::to_string(command.line);
}

}  // namespace rubble
