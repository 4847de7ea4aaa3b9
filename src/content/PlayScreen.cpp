// The play screen: the way back and help (ControlPanel), the weapon selector with the chosen
// weapon's picture and name (ChangeWeaponPanel), the detonation button, the physics panel and
// restart buttons, and the time-scale slider.
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "content/PanelTunables.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

using namespace panels;

namespace {

void BuildWeaponSelector(Scene& scene, GameObject& canvas, UiController& ui) {
  Panel& panel = MakePanel(scene, "ChangeWeaponPanel", canvas, {{0.5f, 0}, {780, 210}, {0, 24}});
  GameObject& box = panel.gameObject();
  ui.ChangeLeftWeaponBtn =
      &MakeButton(scene, "ChangeLeftWeaponBtn", box, {{0, 0.5f}, {130, 130}, {30, 0}}, "", Icon::Left);
  ui.selectWeaponImg = &MakeImage(scene, "selectWeaponImg", box, {{0.5f, 1}, {120, 120}, {0, -16}}, Icon::Ball);
  MakeLabel(scene, "weaponCaptionTMP", box, {{0.5f, 0}, {480, 60}, {0, 14}}, "PlayWeaponCaption");
  ui.ChangeRightWeaponBtn =
      &MakeButton(scene, "ChangeRightWeaponBtn", box, {{1, 0.5f}, {130, 130}, {-30, 0}}, "", Icon::Right);
  box.SetActive(false);
  ui.ChangeWeaponPanel = &box;
}

void BuildTimeScale(Scene& scene, GameObject& controls, UiController& ui) {
  namespace t = panel_tunables;
  Panel& panel = MakePanel(scene, "timeScalePanel", controls, {{1, 0.5f}, {420, 230}, {-30, -40}});
  GameObject& box = panel.gameObject();
  ui.timeScalePanel = &box;
  MakeLabel(scene, "timeScaleCaptionTMP", box, {{0.5f, 1}, {380, 60}, {0, -16}}, "PlayTimeScale",
            UiTheme::kFontSmall);
  ui.TimeScaleSlider = &MakeSlider(scene, "TimeScaleSlider", box, {{0.5f, 0.5f}, {360, 80}, {0, -6}},
                                   t::kTimeScale.minValue, t::kTimeScale.maxValue, t::kTimeScale.wholeNumbers);
  ui.TimeScaleSlider->SetValueWithoutNotify(1);
  ui.timeMultipleTMP = &MakeText(scene, "timeMultipleTMP", box, {{0.5f, 0}, {360, 56}, {0, 12}});
  ui.timeMultipleTMP->text = "x1";
}

}  // namespace

void BuildPlayScreen(Scene& scene, GameObject& canvas, UiController& ui) {
  GameObject& controls = Group(scene, "ControlPanel", &canvas);
  ui.goToMenuBtn =
      &MakeButton(scene, "goToMenuBtn", controls, {{0, 1}, {320, 104}, {30, -30}}, "PlayToMenu", Icon::Menu);
  ui.helpBtn = &MakeButton(scene, "helpBtn", controls, {{0, 1}, {260, 104}, {370, -30}}, "PlayHelp", Icon::Help);
  ui.PhysicsOptionBtn =
      &MakeButton(scene, "PhysicsOptionBtn", controls, {{1, 1}, {320, 104}, {-30, -30}}, "PlayPhysics", Icon::Settings);
  ui.restartPlayBtn =
      &MakeButton(scene, "restartPlayBtn", controls, {{1, 1}, {320, 104}, {-370, -30}}, "PlayRestart", Icon::Restart);
  BuildTimeScale(scene, controls, ui);
  controls.SetActive(false);
  ui.ControlPanel = &controls;

  BuildWeaponSelector(scene, canvas, ui);

  Button& boom = MakeButton(scene, "WeaponBoomBtn", canvas, {{1, 0}, {340, 150}, {-40, 40}}, "PlayDetonate",
                            std::nullopt, ButtonStyle::Danger);
  ui.boomWeaponImg = &MakeImage(scene, "boomWeaponImg", boom.gameObject(), {{0.5f, 1}, {120, 120}, {0, 130}}, Icon::C4);
  boom.gameObject().SetActive(false);
  ui.WeaponBoomBtn = &boom.gameObject();
}

}  // namespace rubble
