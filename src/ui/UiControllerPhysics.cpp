// The physics panel: the current weapon's sliders written into the settings record, the
// world's gravity and time scale, and the panel's opening and closing around play.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/UiController.h"
#include "ui/ValueText.h"
#include "weapons/ShotController.h"

namespace rubble {

namespace {

// Chooses between FormText's two number forms; the rows that hold a delay or a duration use two
// decimals.
enum class TextForm { General, TwoDecimals };

// One row per slider key: the slider, its text, the record field it writes (null: the key is
// accepted and changes nothing) and the form of its text.
struct SliderRow {
  const char* key;
  Ref<Slider> UiController::*slider;
  Ref<Text> UiController::*text;
  float GameData::*field;
  TextForm form;
};

// Wiring, lookup, loading and writing all go through this table, so a new slider for a float
// setting needs a row here and no code of its own. Row order is also the order of SliderKeys.
const SliderRow kSliderRows[] = {
    {"mass", &UiController::MassSlider, &UiController::MassTextUI, &GameData::BallMass, TextForm::General},
    {"force", &UiController::ForceSlider, &UiController::ForceTextUI, &GameData::BallForce, TextForm::General},
    {"size", &UiController::SizeSlider, &UiController::SizeTextUI, &GameData::BallSize, TextForm::General},
    {"rmass", &UiController::robotMassSlider, &UiController::robotMassTextUI, &GameData::RobotMass, TextForm::General},
    {"rforce", &UiController::robotForceSlider, &UiController::robotForceTextUI, &GameData::RobotForce,
     TextForm::General},
    {"rsize", &UiController::robotSizeSlider, &UiController::robotSizeTextUI, nullptr, TextForm::General},
    {"rocketSize", &UiController::RocketSizeSlider, &UiController::RocketSizeTextUI, &GameData::RocketSize,
     TextForm::General},
    {"rocketSpeed", &UiController::RocketSpeedSlider, &UiController::RocketSpeedTextUI, &GameData::RocketSpeed,
     TextForm::General},
    {"rocketAcceleration", &UiController::RocketAccelerationSlider, &UiController::RocketAccelerationTextUI,
     &GameData::Acceleration, TextForm::General},
    {"delayC4", &UiController::delayC4Slider, &UiController::delayC4TextUI, &GameData::C4Delay, TextForm::TwoDecimals},
    {"explosionForceC4", &UiController::explosionForceC4Slider, &UiController::explosionForceC4TextUI,
     &GameData::C4ExplosionForce, TextForm::General},
    {"velocityC4", &UiController::velocityC4Slider, &UiController::velocityC4TextUI, &GameData::C4Velocity,
     TextForm::General},
    {"earthquakePower", &UiController::sliderEarthquakePower, &UiController::earthquakePowerText,
     &GameData::EarthquakePower, TextForm::General},
    {"earthquakeDuration", &UiController::sliderEarthquakeDuration, &UiController::earthquakeDurationText,
     &GameData::EarthquakeDuration, TextForm::TwoDecimals},
    {"earthquakeShocks", &UiController::sliderEarthquakeShocks, &UiController::earthquakeShocksText,
     &GameData::EarthquakeShocksCount, TextForm::General},
};

// Null for an unknown key, which callers test before using the row. The result points into the
// static table and stays valid.
const SliderRow* RowOfKey(const std::string& key) {
  for (const SliderRow& row : kSliderRows)
    if (key == row.key) return &row;
  return nullptr;
}

std::string FormText(float value, TextForm form) {
  return form == TextForm::TwoDecimals ? GroupedTwoDecimals(value) : GeneralNumber(value);
}

// Phrase names of the weapon types for the panel's title.
const char* WeaponPhrase(const std::string& type) {
  // Null for a type not listed leaves the panel's title unchanged. ShowWeaponOptions has its own
  // list of the same types, so a new weapon must be added to both.
  if (type == "Sphere") return "Ball";
  if (type == "Rocket") return "Rocket";
  if (type == "c4") return "c4";
  if (type == "earthquake") return "earthquake";
  if (type == "robot") return "robot";
  return nullptr;
}

}  // namespace

const std::vector<std::string>& UiController::SliderKeys() {
  // Built once, on the first call, and shared by all later calls.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all;
    for (const SliderRow& row : kSliderRows) all.emplace_back(row.key);
    return all;
  }();
  return keys;
}

Slider* UiController::SliderOfKey(const std::string& key) const {
  const SliderRow* row = RowOfKey(key);
  // Null has two causes: an unknown key, or a known key whose slider is not set.
  return row ? (this->*(row->slider)).get() : nullptr;
}

Text* UiController::TextOfKey(const std::string& key) const {
  const SliderRow* row = RowOfKey(key);
  return row ? (this->*(row->text)).get() : nullptr;
}

void UiController::WireSliders() {
  for (const SliderRow& row : kSliderRows) {
    Slider* slider = (this->*(row.slider)).get();
    if (!slider) continue;
    // Clears earlier listeners, so wiring a second time does not handle one movement twice.
    slider->onValueChanged.RemoveAllListeners();
    std::string key = row.key;
    slider->onValueChanged.AddListener([this, key](float) { SliderValChange(key); });
  }
  if (gravitySlider) {
    // Gravity and time scale stand outside the table because they act on the engine and not on a
    // field of the record.
    gravitySlider->onValueChanged.RemoveAllListeners();
    gravitySlider->onValueChanged.AddListener([this](float) { ChangeGravityScale(); });
  }
  if (TimeScaleSlider) {
    TimeScaleSlider->onValueChanged.RemoveAllListeners();
    TimeScaleSlider->onValueChanged.AddListener([this](float) { ChangeTimeScale(); });
  }
}

void UiController::PhysicsPanelOpen() {
  // Remembers that the panel hid the button, so closing brings it back only if it was visible
  // before.
  if (WeaponBoomBtn && WeaponBoomBtn->activeInHierarchy()) {
    boomHiddenByPanel = true;
    ShowBoomButton(false);
  }
  PlayClick(okClick);
  if (PhysicsOptionBtn) PhysicsOptionBtn->gameObject().SetActive(false);
  Show(MenuPanel, false);
  Show(PhysicsPanel, true);
  ShowWeaponSelection();
  Show(FPSGO, false);
  SetPhysicsPanelTitle();
}

void UiController::ClosePhysicsPanel() {
  if (boomHiddenByPanel) {
    boomHiddenByPanel = false;
    // Goes through RefreshBoomButton instead of simply showing the button, so its state is worked
    // out afresh after the panel.
    RefreshBoomButton();
  }
  PlayClick(closeClick);
  if (PhysicsOptionBtn) PhysicsOptionBtn->gameObject().SetActive(true);
  Show(PhysicsPanel, false);
  // Opening hid the frame counter whatever the option says; this brings it back only if the option
  // is on.
  ApplyFpsOption();
  // The sliders may have changed the record, so the shot controller is told before play goes on.
  if (shotControllerScript) shotControllerScript->changeData = true;
  // SliderValChange writes to the record in memory only; saving here costs one write per visit
  // instead of one per slider step.
  SaveRecord();
}

void UiController::ShowWeaponOptions(const std::string& weaponType) {
  // Only these two types set the boom button's picture; the others leave the last one in place.
  if (weaponType == "c4") {
    if (boomWeaponImg) boomWeaponImg->icon = cFourSprite;
  } else if (weaponType == "earthquake") {
    if (boomWeaponImg) boomWeaponImg->icon = earthquakeSprite;
    RefreshBoomButton();
  }
  const struct {
    const char* type;
    const Ref<GameObject>* group;
  } groups[] = {{"Sphere", &SphereOption},
                {"Rocket", &RocketOption},
                {"c4", &cFourOption},
                {"earthquake", &earthquakeOption},
                {"robot", &RobotOption}};
  bool known = false;
  for (const auto& entry : groups) known = known || weaponType == entry.type;
  // Without this check an unknown type would match no group and hide them all; as it is, the group
  // on screen stays.
  if (!known) return;
  for (const auto& entry : groups) Show(*entry.group, weaponType == entry.type);
}

void UiController::SetPhysicsPanelTitle() {
  const char* phrase = data ? WeaponPhrase(data->WeaponType) : nullptr;
  if (!phrase) return;
  weaponDisplayName = services_ ? services_->localization.Phrase(phrase) : std::string(phrase);
  // Both tokens are set before RefreshTexts, so the redrawn texts already carry the new name.
  SetToken("PhysicsTypeName", weaponDisplayName);
  SetToken("WeaponTypeToken", weaponDisplayName);
  if (services_) services_->localization.RefreshTexts();
}

void UiController::SliderValChange(const std::string& key) {
  const SliderRow* row = RowOfKey(key);
  // A row without a field stops here, before its text is written, so moving that slider changes
  // neither record nor text.
  if (!row || !row->field || !data) return;
  Slider* slider = (this->*(row->slider)).get();
  if (!slider) return;
  const float value = slider->value();
  if (Text* text = (this->*(row->text)).get()) text->text = FormText(value, row->form);
  if ((*data).*(row->field) != value) (*data).*(row->field) = value;
}

void UiController::ChangeGravityScale() {
  PlayClick(okClick);
  // The slider holds the signed vertical acceleration: -9.81 pulls down as on Earth and 0 leaves
  // things floating. Without a slider Earth's value is used.
  const float value = gravitySlider ? gravitySlider->value() : -9.81f;
  Physics::SetGravity({0, value, 0});
  if (gravityMultipleTMP) gravityMultipleTMP->text = AtMostTwoDecimals(value);
}

void UiController::ChangeTimeScale() {
  PlayClick(okClick);
  // Without a slider time runs at normal speed, 1.
  const float value = TimeScaleSlider ? TimeScaleSlider->value() : 1.0f;
  Time::SetTimeScale(value);
  if (timeMultipleTMP) {
    std::string shown(1, 'x');  // appended, not "x" + text: GCC 12 warns falsely on that form
    shown += AtMostTwoDecimals(value);
    timeMultipleTMP->text = std::move(shown);
  }
}

void UiController::LoadSettingsIntoControls() {
  if (data)
    for (const SliderRow& row : kSliderRows) {
      if (!row.field) continue;  // the robot's size has no working control
      const float value = (*data).*(row.field);
      // Set without notifying, so loading does not run SliderValChange and write back into the
      // record it is reading.
      if (Slider* slider = (this->*(row.slider)).get()) slider->SetValueWithoutNotify(value);
      if (Text* text = (this->*(row.text)).get()) text->text = GeneralNumber(value);
    }
  // A localized version text shows the phrase "AppVersion" with the token; a plain one the text.
  SetToken("Version", appVersion);
  if (appVersionTMP && !dynamic_cast<LocalizedText*>(appVersionTMP.get())) appVersionTMP->text = appVersion;
}

}  // namespace rubble
