// The how-to-play panel of the play screen (HelpDestrLvlPanel) and the reusable message panel
// (UniversalHelpPanel) that other screens open with two phrase keys.
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/ui/UiTheme.h"
#include "ui/UniversalHelpPanel.h"

namespace rubble {

using namespace panels;

namespace {

// A modal message: heading, body and a close button, named as the help panel's setup finds them.
GameObject& Message(Scene& scene, GameObject& canvas, const char* name, const char* headKey, const char* bodyKey,
                    Button*& close) {
  Panel& panel = MakePanel(scene, name, canvas, {{0.5f, 0.5f}, {1500, 760}, {0, 0}}, true);
  GameObject& box = panel.gameObject();
  MakeLabel(scene, "headTextTMP", box, {{0.5f, 1}, {1300, 100}, {0, -30}}, headKey, UiTheme::kFontLarge);
  MakeLabel(scene, "baseTextTMP", box, {{0.5f, 0.5f}, {1400, 420}, {0, 0}}, bodyKey, UiTheme::kFontSmall,
            TextAlign::Left);
  close = &MakeButton(scene, "Close", box, {{0.5f, 0}, {360, 104}, {0, 40}}, "ButtonClose", Icon::Close,
                      ButtonStyle::Primary);
  box.SetActive(false);
  return box;
}

}  // namespace

void BuildHelpPanels(Scene& scene, GameObject& canvas, UiController& ui) {
  Button* close = nullptr;
  GameObject& howToPlay = Message(scene, canvas, "HelpDestrLvlPanel", "HelpDestrLvlHead", "HelpDestrLvlBase", close);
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
