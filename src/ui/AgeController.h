#pragma once
// The age gate's behaviour, on the AgePanel object: a modal panel that asks for the player's
// age before the game goes on. While it is shown the game is paused (time scale 0); the accept
// button works only for an age from 1 to 99 (ui/AgeRules.h); accepting stores the age in the
// settings record, lifts the pause, starts advertising and hides the panel.
//
// Children it finds by name when it starts: "InputFieldAge" (InputField), "AgeAcceptBtn"
// (Button) with its text "AgeAcceptBtnText" (Text), "PrivacyPolicyBtn" (Button), and
// optionally "AgeInvalidHint" (shown while a typed text is not a valid age).
//
// References (authored; `uiControllerScript` outlives the panel): the game flow supplies the
// record services, analytics, the browser and the advertising start. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/AgeRules.h"

namespace rubble {

class Button;
class GameData;
class GameObject;
class InputField;
class Text;
class UiController;

class AgeController final : public Component {
 public:
  // ---- Authored ----
  AudioClipPtr okClick;  // played on this object's AudioSource, when there is one
  Ref<UiController> uiControllerScript;

  // ---- Found when the panel starts ----
  Ref<InputField> ageInputField;
  Ref<Button> acceptButton;
  Ref<Button> privacyPolicyButton;
  Ref<Text> acceptButtonText;
  Ref<GameObject> invalidHint;

  Color enabledTextColor;   // (48, 48, 48, 255)
  Color disabledTextColor;  // (48, 48, 48, 60)
  // The accept text's gentle pulse, which runs only while the typed age is valid.
  bool acceptTextAnimated = false;

  std::int32_t age = 0;  // from the field; 0 when the text is not a number
  AgeFault fault = AgeFault::Empty;
  bool firstValidAge = true;
  std::shared_ptr<GameData> data;

  // The first time the panel is shown: pauses the game, loads the record, finds and wires the
  // children, and validates the empty field (accept disabled).
  void Start() override;
  void Update() override;

  // The field's text changed: the accept button follows the age rules; the first valid age
  // reports the funnel's step (once however often the field is edited).
  void ValidateAge(const std::string& text);
  // Stores the age (AgeCheck cleared, UserAge set, record saved), resumes time, starts
  // advertising, reports the age and hides the panel. Ignored while the age is not valid.
  void AcceptAge();
  // Opens the game's privacy policy; the panel stays.
  void OpenAgePrivacyPolicy();

 private:
  void PlayClick();
  void SetAcceptEnabled(bool enabled);
};

}  // namespace rubble
