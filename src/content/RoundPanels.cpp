// The destruction meter at the top of the play screen and the result card shown when a round
// ends (restart or back to the menu).
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

using namespace panels;

void BuildRoundPanels(Scene& scene, GameObject& canvas, UiController& ui) {
  Panel& meter = MakePanel(scene, "meterPanel", canvas, {{0.5f, 1}, {620, 96}, {0, -150}});
  MakeLabel(scene, "meterTMP", meter.gameObject(), {{0.5f, 0.5f}, {580, 80}, {0, 0}}, "MeterLine",
            UiTheme::kFontBody);
  meter.gameObject().SetActive(false);
  ui.meterPanel = &meter.gameObject();

  // Over play the card sits in the middle above the weapon selector; over the menu it moves right
  // of the menu's buttons (they end 660 pixels from the left edge) so that they stay in sight.
  ui.resultCardOnPlay = {0, 120};
  ui.resultCardOnMenu = {280, 120};
  Panel& card = MakePanel(scene, "resultCardPanel", canvas, {{0.5f, 0.5f}, {1000, 300}, ui.resultCardOnPlay});
  GameObject& box = card.gameObject();
  MakeLabel(scene, "resultTitleTMP", box, {{0.5f, 1}, {940, 80}, {0, -24}}, "ResultTitle", UiTheme::kFontLarge);
  MakeLabel(scene, "resultLineTMP", box, {{0.5f, 0.5f}, {940, 70}, {0, -10}}, "ResultLine", UiTheme::kFontBody);
  MakeLabel(scene, "resultBestTMP", box, {{0.5f, 0}, {940, 60}, {0, 26}}, "ResultBest", UiTheme::kFontSmall);
  box.SetActive(false);
  ui.resultCardPanel = &box;
}

}  // namespace rubble
