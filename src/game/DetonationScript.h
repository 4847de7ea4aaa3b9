#pragma once
// Presses the detonation button of a play session at given frames (Time::frameCount()), in
// Update, as a player's press would arrive.
#include <set>

#include "engine/scene/Component.h"

namespace rubble {

class PlaySession;

class DetonationScript final : public Component {
 public:
  DetonationScript(PlaySession* session, std::set<int> frames) : session_(session), frames_(std::move(frames)) {}
  void Update() override;

 private:
  PlaySession* session_;  // outlives the frames it is run in
  std::set<int> frames_;
};

}  // namespace rubble
