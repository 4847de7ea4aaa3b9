// Fuzzes the parser of `rubble --script FILE` on arbitrary bytes. A script that parses must
// have every command at a frame from 1 to the limit, its gestures of sane lengths, and its
// last frame within reach of a run.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/ScriptFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (rubble::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  std::string error;
  auto script = rubble::ScriptFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!script) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (const rubble::ScriptCommand& command : script->commands) {
    if (command.frame < 1 || command.frame > rubble::ScriptFile::kMaxFrame) std::abort();
    if (command.frames < 0) std::abort();
    script->Where(command);
  }
  if (script->LastFrame() < 0) std::abort();
  script->HasScreenshots();
  return 0;
}
