#include "ui/UniversalHelpPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "ui/UiController.h"

namespace rubble {

namespace {

void PlayOn(UiController* ui, const AudioClipPtr& clip) {
  if (!ui || !clip) return;
  if (auto* source = ui->GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

GameObject* Child(GameObject& panel, const char* name) {
  Transform* found = panel.transform().Find(name);
  if (!found) Log::Error(std::string("ui: the help panel has no child \"") + name + "\"");
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

void UniversalHelpPanel::Setup() {
  if (setUp_) return;
  setUp_ = true;
  closeButton = Child(gameObject(), "Close");
  headTextTMP = Child(gameObject(), "headTextTMP");
  baseTextTMP = Child(gameObject(), "baseTextTMP");
  headLocalizedText = headTextTMP ? headTextTMP->GetComponent<LocalizedText>() : nullptr;
  baseLocalizedText = baseTextTMP ? baseTextTMP->GetComponent<LocalizedText>() : nullptr;
  if (closeButton)
    if (auto* button = closeButton->GetComponent<Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { CloseHelp(); });
    }
}

void UniversalHelpPanel::ShowHelp(const std::string& headKey, const std::string& bodyKey) {
  UiController* ui = uiControllerScript.get();
  if (ui) ui->HideBanner();
  if (ui) PlayOn(ui, ui->okClick);
  Setup();
  // Both keys are compared: the same heading over another body must show the new body.
  const bool changed = (headLocalizedText && headLocalizedText->key != headKey) ||
                       (baseLocalizedText && baseLocalizedText->key != bodyKey);
  if (changed) {
    if (headLocalizedText) headLocalizedText->key = headKey;
    if (baseLocalizedText) baseLocalizedText->key = bodyKey;
    if (ui && ui->services()) ui->services()->localization.RefreshTexts();
  }
  gameObject().SetActive(true);
}

void UniversalHelpPanel::CloseHelp() {
  UiController* ui = uiControllerScript.get();
  if (ui) PlayOn(ui, ui->closeClick);
  gameObject().SetActive(false);
  if (!ui) return;
  if (ui->data && !ui->data->GDPRCheck) {
    ui->ShowTopBanner();
  } else if (ui->GDPRPanel) {
    ui->GDPRPanel->SetActive(true);
    ui->bannerAfterConsent = true;
  }
}

}  // namespace rubble
