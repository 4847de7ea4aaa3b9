// The how-to-play panel of the play screen (HelpDestrLvlPanel, with the camera's controls) and
// the reusable message panel (UniversalHelpPanel) that other screens open with two phrase keys.
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/ui/UiTheme.h"
#include "ui/UniversalHelpPanel.h"

namespace rubble {

using namespace panels;

namespace {

// Both panels are nearly as tall as the screen: the how-to-play panel lists the camera's controls
// under the play rules, and the shared message panel carries the editor's help, its longest text.
constexpr Vector2 kPanelSize{1500, 1000};
constexpr float kTextWidth = 1400;
// The body of a message, from under the heading down to above the close button.
constexpr Box kMessageBody{{0.5f, 1}, {kTextWidth, 660}, {0, -135}};

// A modal message: heading, body and a close button, named as the help panel's setup finds them.
GameObject& Message(Scene& scene, GameObject& canvas, const char* name, const char* headKey, const char* bodyKey,
                    Button*& close, Box body = kMessageBody) {
  Panel& panel = MakePanel(scene, name, canvas, {{0.5f, 0.5f}, kPanelSize, {0, 0}}, true);
  GameObject& box = panel.gameObject();
  MakeLabel(scene, "headTextTMP", box, {{0.5f, 1}, {1300, 100}, {0, -30}}, headKey, UiTheme::kFontLarge);
  MakeLabel(scene, "baseTextTMP", box, body, bodyKey, UiTheme::kFontSmall, TextAlign::Left);
  close = &MakeButton(scene, "Close", box, {{0.5f, 0}, {360, 104}, {0, 40}}, "ButtonClose", Icon::Close,
                      ButtonStyle::Primary);
  box.SetActive(false);
  return box;
}

// The play rules in the upper half, the camera's controls of each mode below them.
GameObject& HowToPlay(Scene& scene, GameObject& canvas, Button*& close) {
  GameObject& box = Message(scene, canvas, "HelpDestrLvlPanel", "HelpDestrLvlHead", "HelpDestrLvlBase", close,
                            {{0.5f, 1}, {kTextWidth, 270}, {0, -135}});
  MakeLabel(scene, "cameraHeadTextTMP", box, {{0.5f, 1}, {kTextWidth, 60}, {0, -410}}, "HelpCameraHead",
            UiTheme::kFontBody, TextAlign::Left);
  MakeLabel(scene, "cameraTextTMP", box, {{0.5f, 1}, {kTextWidth, 340}, {0, -475}}, "HelpCameraKeys",
            UiTheme::kFontSmall, TextAlign::Left);
  return box;
}

}  // namespace

void BuildHelpPanels(Scene& scene, GameObject& canvas, UiController& ui) {
  Button* close = nullptr;
  GameObject& howToPlay = HowToPlay(scene, canvas, close);
  Ref<UiController> flow = &ui;
  close->onClick.AddListener([flow] {
    if (flow) flow->OpenHelpDestrLvl();
  });
  ui.HelpDestrLvlPanel = &howToPlay;

  GameObject& universal = Message(scene, canvas, "UniversalHelpPanel", "", "", close);
  auto& help = universal.AddComponent<UniversalHelpPanel>();
  help.uiControllerScript = &ui;
  ui.universalHelpPanelScript = &help;
}

}  // namespace rubble
