#pragma once
// UniversalHelpPanel: one reusable message panel with a heading, a body and a close button,
// on the panel's own object (children "headTextTMP", "baseTextTMP" with LocalizedText, and
// "Close" with a Button). A caller opens it with two phrase keys; the panel shows their
// translations. While it is open the banner is hidden; closing it brings the banner back, or
// first shows the consent panel when consent has not been settled.
//
// Setup (finding the children, binding the close button) runs when the panel starts, or on
// the first ShowHelp if that comes first (the panel is hidden until then, so it has never
// started). Main thread only.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class LocalizedText;
class UiController;

class UniversalHelpPanel final : public Component {
 public:
  Ref<UiController> uiControllerScript;  // authored: the game flow (sounds, record, consent panel)

  // Found by the setup.
  Ref<GameObject> closeButton;
  Ref<GameObject> headTextTMP, baseTextTMP;
  Ref<LocalizedText> headLocalizedText, baseLocalizedText;

  void Start() override { Setup(); }

  // Opens the panel with the phrases of `headKey` and `bodyKey`. The texts change (and every
  // translated text refreshes) when either key differs from what the panel shows.
  void ShowHelp(const std::string& headKey, const std::string& bodyKey);
  void CloseHelp();
  bool setUp() const { return setUp_; }

 private:
  void Setup();
  bool setUp_ = false;
};

}  // namespace rubble
