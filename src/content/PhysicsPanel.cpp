// The physics panel over play: one group of three sliders per weapon (the one of the chosen
// weapon shows), the world's gravity below them, the title naming the weapon and the close
// button.
#include <string>

#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "content/PanelTunables.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

using namespace panels;

namespace {

namespace t = panel_tunables;

constexpr float kRowHeight = 130;

const t::SliderRange* RangeOf(const std::string& key) {
  for (const t::SliderRange& range : t::kWeaponSliders)
    if (key == range.key) return &range;
  return nullptr;
}

// Caption, slider and value text in one row; returns the slider and the text through the
// controller's references of the key.
void Row(Scene& scene, GameObject& group, int index, const std::string& key, const char* captionKey,
         const t::SliderRange& range, Ref<Slider>& slider, Ref<Text>& text, bool shown) {
  const float y = -20 - float(index) * kRowHeight;
  LocalizedText& caption = MakeLabel(scene, key + "CaptionTMP", group, {{0, 1}, {440, 90}, {20, y}}, captionKey,
                                     UiTheme::kFontBody, TextAlign::Left);
  slider = &MakeSlider(scene, key + "Slider", group, {{0, 1}, {660, 90}, {480, y}}, range.minValue, range.maxValue,
                       range.wholeNumbers);
  text = &MakeText(scene, key + "TextUI", group, {{1, 1}, {220, 90}, {-20, y}}, UiTheme::kFontBody, TextAlign::Right);
  for (GameObject* part : {&caption.gameObject(), &slider->gameObject(), &text->gameObject()}) part->SetActive(shown);
}

struct GroupRow {
  const char* key;
  const char* caption;
  Ref<Slider> UiController::*slider;
  Ref<Text> UiController::*text;
  // False for a key the flow accepts and ignores: a slider that changes nothing, not even its own
  // number, is not offered to the player (the row stays built under its names, hidden).
  bool shown = true;
};

void Group3(Scene& scene, GameObject& panel, UiController& ui, const char* name, Ref<GameObject>& groupRef,
            const GroupRow (&rows)[3]) {
  GameObject& group = Area(scene, name, panel, {{0.5f, 1}, {1400, 3 * kRowHeight + 20}, {0, -130}});
  for (int i = 0; i < 3; ++i) {
    const t::SliderRange* range = RangeOf(rows[i].key);
    if (!range) {
      Log::Error(std::string("ui: no range for the physics slider \"") + rows[i].key + "\"");
      continue;
    }
    Row(scene, group, i, rows[i].key, rows[i].caption, *range, ui.*(rows[i].slider), ui.*(rows[i].text),
        rows[i].shown);
  }
  group.SetActive(false);
  groupRef = &group;
}

}  // namespace

void BuildPhysicsPanel(Scene& scene, GameObject& canvas, UiController& ui) {
  using U = UiController;
  Panel& panel = MakePanel(scene, "PhysicsPanel", canvas, {{0.5f, 0.5f}, {1500, 900}, {0, -40}}, true);
  GameObject& box = panel.gameObject();
  MakeLabel(scene, "physicsTitleTMP", box, {{0.5f, 1}, {1100, 90}, {0, -20}}, "PhysicsPanelTitle",
            UiTheme::kFontLarge);
  ui.closePhysPanelBtn = &MakeButton(scene, "closePhysPanelBtn", box, {{1, 1}, {300, 100}, {-24, -20}}, "ButtonClose",
                                     Icon::Close, ButtonStyle::Primary);

  Group3(scene, box, ui, "SphereOption", ui.SphereOption,
         {{"mass", "PhysicsBallMass", &U::MassSlider, &U::MassTextUI},
          {"force", "PhysicsBallForce", &U::ForceSlider, &U::ForceTextUI},
          {"size", "PhysicsBallSize", &U::SizeSlider, &U::SizeTextUI}});
  Group3(scene, box, ui, "RobotOption", ui.RobotOption,
         {{"rmass", "PhysicsRobotMass", &U::robotMassSlider, &U::robotMassTextUI},
          {"rforce", "PhysicsRobotForce", &U::robotForceSlider, &U::robotForceTextUI},
          {"rsize", "PhysicsRobotSize", &U::robotSizeSlider, &U::robotSizeTextUI, false}});
  Group3(scene, box, ui, "RocketOption", ui.RocketOption,
         {{"rocketSize", "PhysicsRocketSize", &U::RocketSizeSlider, &U::RocketSizeTextUI},
          {"rocketSpeed", "PhysicsRocketSpeed", &U::RocketSpeedSlider, &U::RocketSpeedTextUI},
          {"rocketAcceleration", "PhysicsRocketAcceleration", &U::RocketAccelerationSlider,
           &U::RocketAccelerationTextUI}});
  Group3(scene, box, ui, "cFourOption", ui.cFourOption,
         {{"delayC4", "PhysicsC4Delay", &U::delayC4Slider, &U::delayC4TextUI},
          {"explosionForceC4", "PhysicsC4ExplosionForce", &U::explosionForceC4Slider, &U::explosionForceC4TextUI},
          {"velocityC4", "PhysicsC4Velocity", &U::velocityC4Slider, &U::velocityC4TextUI}});
  Group3(scene, box, ui, "earthquakeOption", ui.earthquakeOption,
         {{"earthquakePower", "PhysicsEarthquakePower", &U::sliderEarthquakePower, &U::earthquakePowerText},
          {"earthquakeDuration", "PhysicsEarthquakeDuration", &U::sliderEarthquakeDuration,
           &U::earthquakeDurationText},
          {"earthquakeShocks", "PhysicsEarthquakeShocks", &U::sliderEarthquakeShocks, &U::earthquakeShocksText}});

  GameObject& world = Area(scene, "worldOption", box, {{0.5f, 0}, {1400, 250}, {0, 30}});
  MakeLabel(scene, "worldHeadingTMP", world, {{0.5f, 1}, {1300, 70}, {0, 0}}, "PhysicsWorldHeading",
            UiTheme::kFontBody);
  MakeLabel(scene, "gravityCaptionTMP", world, {{0, 0}, {440, 90}, {20, 40}}, "PhysicsGravity", UiTheme::kFontBody,
            TextAlign::Left);
  ui.gravitySlider = &MakeSlider(scene, "gravitySlider", world, {{0, 0}, {660, 90}, {480, 40}}, t::kGravity.minValue,
                                 t::kGravity.maxValue, t::kGravity.wholeNumbers);
  ui.gravitySlider->SetValueWithoutNotify(-9.81f);
  ui.gravityMultipleTMP =
      &MakeText(scene, "gravityMultipleTMP", world, {{1, 0}, {220, 90}, {-20, 40}}, UiTheme::kFontBody, TextAlign::Right);
  ui.gravityMultipleTMP->text = "-9.81";

  box.SetActive(false);
  ui.PhysicsPanel = &box;
}

}  // namespace rubble
