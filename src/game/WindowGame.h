#pragma once
// `rubble`: the game in a window on the real clock, with the sound device. Returns the exit
// status (2 on bad options, 1 without a display).
#include "engine/app/CommandLine.h"

namespace rubble {

int RunWindowGame(CommandLine& options);

}  // namespace rubble
