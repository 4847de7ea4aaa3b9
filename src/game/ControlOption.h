#pragma once
// The camera's control mode chosen on the command line, and the camera keys the help lists.
//
//   --control free|touch|joystick   the mode for this run and the next ones, as the options
//                                   panel's mode buttons choose it (kept in the settings record)
//
//   ControlOption control;
//   if (!control.Read(options, error)) ... exit 2     // with the other option checks
//   ... StartGame or StartPlay ...
//   control.Apply(run);                               // once the game scene exists
//
// With --level the level has started when Apply runs: the mode is applied to it as choosing it
// on the options panel during play would (its panels, components and home pose).
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace rubble {

struct GameRun;

std::vector<OptionSpec> ControlOptionSpecs();

// The desktop camera keys of each control mode, for `rubble --help`.
std::string CameraKeysHelp();

struct ControlOption {
  std::optional<int> mode;  // 0 free, 1 touch, 2 joystick (UiController::ChangeControl's numbers)

  // False with a one-line `error` for another word, or for --control with a scene that has no
  // game camera (--scene other than "game").
  bool Read(const CommandLine& options, std::string& error);
  // Sets the mode of the run's game flow (nothing without --control or without a game scene).
  void Apply(GameRun& run) const;
};

}  // namespace rubble
