// The options panel's operations: the panel itself, sound switch and volumes, frame counter,
// graphics quality and language, and the four fragment shares.
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/UiController.h"
#include "ui/WidgetWiring.h"

namespace rubble {

namespace {

constexpr float kSilentGain = 0.0001f;  // the volume sliders' minimum: -80 dB, silence
constexpr int kPartsTotal = 100;

// The order is the dropdown's order, and ChangeLanguage relies on it: index 0 is Russian, 1 is
// English. Change both together.
const char* const kLanguages[] = {"Russian", "English"};

}  // namespace

// ---- the panel ----

void UiController::CloseOpenOptionPanel() {
  if (scrollRectOptions) scrollRectOptions->SetVerticalNormalizedPosition(1);
  // The open and close buttons both call this method, and the panel's visibility decides which
  // half runs.
  if (!Shown(OptionPanel)) {
    PlayClick(okClick);
    ApplyFpsOption();
    ApplyControlMode();
    FillDropdowns();
    Show(OptionPanel, true);
    Show(MenuPanel, false);
    LoadFragmentSliders();
    return;
  }
  PlayClick(closeClick);
  LevelPanelToMenu();
  if (!data) return;
  // Drops the fraction, so 24.9 is kept as 24. A missing slider keeps the stored share instead of
  // writing 0.
  auto whole = [](const Ref<Slider>& slider, std::int32_t kept) {
    return slider ? std::int32_t(std::trunc(slider->value())) : kept;
  };
  // Moving a fragment slider changes only the sliders and their texts; the shares reach the record
  // here, when the panel closes.
  data->PartsLvlZero = whole(partsZeroSlider, data->PartsLvlZero);
  data->PartsLvlOne = whole(partsOneSlider, data->PartsLvlOne);
  data->PartsLvlTwo = whole(partsTwoSlider, data->PartsLvlTwo);
  data->PartsLvlThree = whole(partsThreeSlider, data->PartsLvlThree);
  SaveRecord();
}

// ---- sound ----

void UiController::ToggleSound() {
  if (!data) return;
  if (data->SoundStatus) {
    PlayClick(closeClick);
    data->SoundStatus = false;
  } else {
    PlayClick(okClick);
    data->SoundStatus = true;
  }
  ApplySoundSwitch();
}

void UiController::ApplySoundSwitch() {
  // Without a record the sound counts as on.
  const bool on = !data || data->SoundStatus;
  if (soundImage) soundImage->icon = on ? soundOn : soundOff;
  if (volumeBtn) volumeBtn->icon = on ? soundOn : soundOff;
  // The listener's volume is separate from the mixer's levels, so turning the sound back on
  // returns to the volumes set with the sliders.
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

float UiController::GainToDecibels(float gain) {
  // Written as a negated test so that NaN also ends up as silence.
  if (!(gain > kSilentGain)) return AudioMixer::kSilenceDecibels;
  // A gain of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. The cap keeps a larger value
  // from amplifying: 2 also gives 0 dB.
  return 20.0f * std::log10(std::min(gain, 1.0f));
}

void UiController::ChangeSoundEffectsSlider() {
  if (!soundEffectsSlider) return;
  if (data) data->SoundEffectsValue = soundEffectsSlider->value();
  if (audioMixerMain) audioMixerMain->SetFloat("SFX Sounds", GainToDecibels(soundEffectsSlider->value()));
}

void UiController::ChangeMusicSlider() {
  if (!musicSlider) return;
  if (data) data->MusicValue = musicSlider->value();
  if (audioMixerMain) audioMixerMain->SetFloat("Music", GainToDecibels(musicSlider->value()));
}

// ---- frame counter ----

void UiController::ToggleFps() {
  if (!data) return;
  data->OptionFPS = !data->OptionFPS;
  PlayClick(okClick);
  ApplyFpsOption();
}

void UiController::ApplyFpsOption() {
  const bool on = data && data->OptionFPS;
  Show(CheckMarkImgFPS, on);
  Show(FPSGO, on);
}

// ---- quality and language ----

void UiController::FillDropdowns() {
  // Emptied first because this runs on each opening of the panel and after each language change;
  // otherwise the entries would pile up.
  qualityOptions.clear();
  for (const std::string& name : QualitySettings::names()) qualityOptions.push_back(name);
  if (dropdownGraphicsQuality) dropdownGraphicsQuality->options = qualityOptions;
  languageOptions.clear();
  for (const char* language : kLanguages) languageOptions.push_back(language);
  if (dropdownLanguage) dropdownLanguage->options = languageOptions;
  SelectDropdownValues();
}

// Sets the dropdowns without notifying. A notification would call ChangeLanguage, which fills the
// dropdowns and comes back here. A language missing from the list leaves the selection as it was.
void UiController::SelectDropdownValues() {
  if (dropdownLanguage && services_) {
    const std::string language = services_->localization.CurrentLanguage();
    for (int i = 0; i < int(std::size(kLanguages)); ++i)
      if (language == kLanguages[i]) dropdownLanguage->SetValueWithoutNotify(i);
  }
  const int level = QualitySettings::GetQualityLevel();
  if (dropdownGraphicsQuality && level >= 0 && level < QualitySettings::kLevelCount)
    dropdownGraphicsQuality->SetValueWithoutNotify(level);
}

void UiController::ChangeGraphicsQuality() {
  if (!dropdownGraphicsQuality) return;
  const int level = dropdownGraphicsQuality->value();
  if (level >= 0 && level < QualitySettings::kLevelCount) QualitySettings::SetQualityLevel(level, true);
}

void UiController::ChangeLanguage() {
  if (!dropdownLanguage || !services_) return;
  const int index = dropdownLanguage->value();
  if (index == 1)
    services_->localization.SetCurrentLanguage("English");
  else if (index == 0)
    services_->localization.SetCurrentLanguage("Russian");
  // Takes the selection back from the localization service, so the dropdown shows the language
  // really in use.
  FillDropdowns();
}

// ---- fragment shares ----

void UiController::ShowFragmentValues() {
  const Ref<Slider>* sliders[] = {&partsZeroSlider, &partsOneSlider, &partsTwoSlider, &partsThreeSlider};
  const Ref<Text>* texts[] = {&partsZeroValue, &partsOneValue, &partsTwoValue, &partsThreeValue};
  for (int i = 0; i < 4; ++i)
    if (*sliders[i] && *texts[i]) (*texts[i])->text = std::to_string(int((*sliders[i])->value()));
}

// Keeps the four shares at a sum of 100 while the slider `moved` holds its new value and the
// others make up the difference. From 25 each, moving the first to 28 gives an excess of 3; with
// the round robin at 0, the first is skipped and the others drop to 24 each.
void UiController::ChangeSliderPartsValues(int moved) {
  Slider* sliders[] = {partsZeroSlider, partsOneSlider, partsTwoSlider, partsThreeSlider};
  // The sum has meaning only with all four sliders, so one missing slider leaves everything
  // unchanged.
  for (Slider* slider : sliders)
    if (!slider) return;
  partsSum = 0;
  for (Slider* slider : sliders) partsSum += slider->value();
  partsExcess = partsSum - float(kPartsTotal);
  // Whole-number sliders give a whole excess; the other three can always take up to 300 units
  // either way, so each pass over them moves the excess by at least one and the loops end.
  // The steps set values without notifying: a rebalancing never starts one of its own.
  while (partsExcess > 0) {
    // The round robin is a member and is not reset, so the next call goes on where this one
    // stopped. Dragging one unit at a time thus takes from the other sliders in turn and not from
    // the same one again and again.
    Slider& s = *sliders[partsRoundRobin];
    if (partsRoundRobin != moved && s.value() > s.minValue) {
      s.SetValueWithoutNotify(s.value() - 1);
      partsExcess -= 1;
    }
    partsRoundRobin = (partsRoundRobin + 1) % 4;
    ShowFragmentValues();
  }
  while (partsExcess < 0) {
    Slider& s = *sliders[partsRoundRobin];
    // The mirror case: moving a share from 25 to 23 leaves an excess of -2, and two of the others
    // gain one each. A slider at its maximum is passed over.
    if (partsRoundRobin != moved && s.value() < s.maxValue) {
      s.SetValueWithoutNotify(s.value() + 1);
      partsExcess += 1;
    }
    partsRoundRobin = (partsRoundRobin + 1) % 4;
    ShowFragmentValues();
  }
  // Needed when the sum is already 100: neither loop runs, yet the moved slider's text must still
  // follow it.
  ShowFragmentValues();
}

void UiController::LoadFragmentSliders() {
  if (!data) return;
  Slider* sliders[] = {partsZeroSlider, partsOneSlider, partsTwoSlider, partsThreeSlider};
  const std::int32_t shares[] = {data->PartsLvlZero, data->PartsLvlOne, data->PartsLvlTwo, data->PartsLvlThree};
  for (int i = 0; i < 4; ++i)
    if (sliders[i]) sliders[i]->SetValueWithoutNotify(float(shares[i]));
  ShowFragmentValues();
  float sum = 0;
  for (Slider* slider : sliders) sum += slider ? slider->value() : 0;
  if (sum != float(kPartsTotal)) {
    Log::Warning("ui: the stored fragment shares sum to " + std::to_string(int(sum)) +
                 ", not 100; the other shares are evened out around the first");
    // Stored shares of 40, 30, 30 and 30 sum to 130. With sliders that start at 0, the first keeps
    // 40 and the others come down by 10 to 20 each.
    ChangeSliderPartsValues(0);
  }
}

// ---- start ----

void UiController::StartOptions() {
  if (data) {
    // The sliders cannot go below -80 dB: a stored 0 or negative volume loads as silence.
    if (musicSlider) musicSlider->SetValueWithoutNotify(std::max(data->MusicValue, kSilentGain));
    if (soundEffectsSlider) soundEffectsSlider->SetValueWithoutNotify(std::max(data->SoundEffectsValue, kSilentGain));
  }
  // The sliders were set without notifying, so the mixer has not heard of the values yet; these
  // direct calls pass them on.
  ChangeSoundEffectsSlider();
  ChangeMusicSlider();
  ApplySoundSwitch();

  const auto& bind = BindClick;
  bind(optionBtn, [this] { CloseOpenOptionPanel(); });
  bind(closeOptionsPanelBtn, [this] { CloseOpenOptionPanel(); });
  bind(volumeBtn, [this] { ToggleSound(); });
  bind(fpsBtn, [this] { ToggleFps(); });
  bind(privacyPolicyOptionsBtn, [this] { OpenPrivacyPolicy(); });
  bind(partnerOfferOptionsBtn, [this] { OpenPartnerOffer(); });
  // The numbers are the modes of SetModeFlags: 0 free, 1 touch, 2 joystick.
  bind(controlBtnFree, [this] { ChangeControl(0); });
  bind(controlBtnTocuh, [this] { ChangeControl(1); });
  bind(controlBtnJoystick, [this] { ChangeControl(2); });
  // Wired afresh each time, so a second start sequence calls each operation once.
  auto follow = [](auto& widget, auto action) {
    if (!widget) return;
    widget->onValueChanged.RemoveAllListeners();
    widget->onValueChanged.AddListener(action);
  };
  follow(musicSlider, [this](float) { ChangeMusicSlider(); });
  follow(soundEffectsSlider, [this](float) { ChangeSoundEffectsSlider(); });
  follow(dropdownGraphicsQuality, [this](int) { ChangeGraphicsQuality(); });
  follow(dropdownLanguage, [this](int) { ChangeLanguage(); });
  Ref<Slider>* parts[] = {&partsZeroSlider, &partsOneSlider, &partsTwoSlider, &partsThreeSlider};
  // `i` is captured by value, so each slider reports its own index as the one the player moved.
  for (int i = 0; i < 4; ++i) follow(*parts[i], [this, i](float) { ChangeSliderPartsValues(i); });
}

}  // namespace rubble
