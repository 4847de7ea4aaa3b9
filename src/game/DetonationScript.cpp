/*
 * Presses the play session's detonation button on each listed frame; a null session does nothing,
 * and a press refused is only logged.
 */
#include "game/DetonationScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/PlaySession.h"

namespace rubble {

void DetonationScript::Update() {
  if (!session_ || !frames_.count(Time::frameCount())) return;
  if (!session_->PressDetonation())
    Log::Info("play: the detonation button is hidden at frame " + std::to_string(Time::frameCount()) +
              "; the press does nothing");
}

}  // namespace rubble
