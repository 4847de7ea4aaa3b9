/*
 * Turns the --control word into a mode number and passes it to the game's UI. Read must run before
 * Apply, as it fills mode; without the option mode stays empty and Apply does nothing. A word's
 * index in kModeWords is its mode number.
 */
#include "game/ControlOption.h"

#include "game/GameComposition.h"
#include "ui/UiController.h"

namespace rubble {

namespace {
constexpr const char* kModeWords[] = {"free", "touch", "joystick"};  // in ChangeControl's order
}  // namespace

std::vector<OptionSpec> ControlOptionSpecs() {
  return {
      {"control", "MODE", "the camera's control mode, free, touch or joystick (kept for the next runs, as the options "
                          "panel keeps it)"},
  };
}

std::string CameraKeysHelp() {
  // What CameraKeys and the window's touch emulation bind; in the construction editor the
  // arrows and PageUp/PageDown move the selected block instead.
  return "Camera (the mode is chosen on the options panel or with --control):\n"
         "  touch     left-drag turns the view around the building; the mouse wheel, or a right-drag up\n"
         "            and down, zooms\n"
         "  joystick  the arrow keys turn and tilt the camera, PageUp/PageDown zoom in and out\n"
         "  free      W/A/S/D or the arrow keys fly, right-drag looks around, Q/E fly down and up\n"
         "  In the construction editor the arrow keys and PageUp/PageDown move the selected block.\n";
}

bool ControlOption::Read(const CommandLine& options, std::string& error) {
  auto word = options.Value("control");
  if (!word) return true;
  // "joystick" matches at i = 2. The comparison is exact, so "Touch" leaves mode empty and is
  // refused below. The bound must match the length of kModeWords.
  for (int i = 0; i < 3; ++i)
    if (*word == kModeWords[i]) mode = i;
  if (!mode) {
    error = "--control takes free, touch or joystick, not \"" + *word + "\"";
    return false;
  }
  // A missing --scene is accepted. mode is already set here, so the caller must stop on false.
  if (auto scene = options.Value("scene"); scene && *scene != "game") {
    error = "--control works with the game (its camera), not with --scene " + *scene;
    return false;
  }
  return true;
}

void ControlOption::Apply(GameRun& run) const {
  if (mode && run.session) run.session->ui().SetControlMode(*mode);
}

}  // namespace rubble
