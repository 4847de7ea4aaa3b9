#include "ui/AgeController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "records/GameData.h"
#include "telemetry/Telemetry.h"
#include "ui/UiController.h"

namespace rubble {
namespace {

template <class T>
Ref<T> ChildWidget(Transform& root, std::string_view name) {
  Transform* child = root.Find(name);
  if (!child) {
    Log::Warning("ui: the age panel has no child \"" + std::string(name) + "\"");
    return nullptr;
  }
  return child->gameObject().GetComponent<T>();
}

}  // namespace

void AgeController::Start() {
  Time::SetTimeScale(0);
  RecordContext* records = uiControllerScript ? uiControllerScript->services() : nullptr;
  data = records ? GameData::Load(*records) : std::make_shared<GameData>();

  enabledTextColor = Color(48 / 255.0f, 48 / 255.0f, 48 / 255.0f, 1);
  disabledTextColor = Color(48 / 255.0f, 48 / 255.0f, 48 / 255.0f, 60 / 255.0f);
  ageInputField = ChildWidget<InputField>(transform(), "InputFieldAge");
  acceptButton = ChildWidget<Button>(transform(), "AgeAcceptBtn");
  privacyPolicyButton = ChildWidget<Button>(transform(), "PrivacyPolicyBtn");
  if (Transform* text = transform().Find("AgeAcceptBtn/AgeAcceptBtnText"))
    acceptButtonText = text->gameObject().GetComponent<Text>();
  if (Transform* hint = transform().Find("AgeInvalidHint")) invalidHint = &hint->gameObject();

  Ref<AgeController> self(this);
  if (ageInputField)
    ageInputField->onValueChanged.AddListener([self](const std::string& text) {
      if (self) self->ValidateAge(text);
    });
  if (acceptButton)
    acceptButton->onClick.AddListener([self] {
      if (self) self->AcceptAge();
    });
  if (privacyPolicyButton)
    privacyPolicyButton->onClick.AddListener([self] {
      if (self) self->OpenAgePrivacyPolicy();
    });
  ValidateAge(ageInputField ? ageInputField->text() : std::string());
}

void AgeController::Update() {
  if (!acceptTextAnimated || !acceptButtonText) return;
  // Unscaled: the game is paused while the panel is up.
  const float pulse = 0.5f + 0.5f * std::sin(float(Time::unscaledTimeAsDouble()) * 4.0f);
  acceptButtonText->color = enabledTextColor;
  acceptButtonText->color.a = 0.7f + 0.3f * pulse;
}

void AgeController::SetAcceptEnabled(bool enabled) {
  // A disabled widget is not drawn at all here, so the button stays shown and only stops
  // taking presses (drawn greyed).
  if (acceptButton) acceptButton->interactable = enabled;
  acceptTextAnimated = enabled;
  if (acceptButtonText) acceptButtonText->color = enabled ? enabledTextColor : disabledTextColor;
}

void AgeController::ValidateAge(const std::string& text) {
  const AgeInput input = ParseAge(text);
  age = input.age;
  fault = input.fault;
  // The hint says why accept is greyed, but not before anything was typed.
  if (invalidHint) invalidHint->SetActive(!input.valid() && input.fault != AgeFault::Empty);
  if (!input.valid()) {
    SetAcceptEnabled(false);
    return;
  }
  PlayClick();
  SetAcceptEnabled(true);
  if (firstValidAge) {
    if (RecordContext* records = uiControllerScript ? uiControllerScript->services() : nullptr)
      telemetry::FirstValidAgeTyped(records->analytics);
    firstValidAge = false;
  }
}

void AgeController::AcceptAge() {
  if (fault != AgeFault::None) return;
  PlayClick();
  RecordContext* records = uiControllerScript ? uiControllerScript->services() : nullptr;
  data->AgeCheck = false;
  data->UserAge = age;
  if (records) GameData::Save(*records, *data);
  Time::SetTimeScale(1);
  if (uiControllerScript) uiControllerScript->InitAdvertising();
  if (records) telemetry::AgeAccepted(records->analytics, age);
  gameObject().SetActive(false);
}

void AgeController::OpenAgePrivacyPolicy() {
  PlayClick();
  if (uiControllerScript) uiControllerScript->OpenLink(&ServiceLinks::privacyPolicyUrl);
  if (RecordContext* records = uiControllerScript ? uiControllerScript->services() : nullptr)
    telemetry::AgePrivacyPolicyOpened(records->analytics);
}

void AgeController::PlayClick() {
  if (auto* source = GetComponent<AudioSource>(); source && okClick) source->PlayOneShot(okClick);
}

}  // namespace rubble
