#pragma once
// `rubble --headless`: the game without a window or sound device, for a number of frames on a
// manual clock; prints the run's summary as one JSON line last and, with --screenshot, writes
// the last frame rendered offscreen. Returns the exit status (2 on bad options, 1 when the
// picture cannot be made).
#include "engine/app/CommandLine.h"

namespace rubble {

int RunHeadlessGame(CommandLine& options);

}  // namespace rubble
