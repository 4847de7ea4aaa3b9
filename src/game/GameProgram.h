#pragma once
// The rubble program: reads the command line and runs the game in a window, headless, or one
// of the maintainer's commands. Returns the exit status: 0, 1 when the run failed, 2 on bad
// options.
namespace rubble {

int RunGameProgram(int argc, const char* const* argv);

}  // namespace rubble
