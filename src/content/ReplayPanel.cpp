// The instant replay on the play screen: its button among the play controls, and the panel
// shown while a replay plays (what it is, pause and resume, the four speeds, how far it has
// got on a slider that also seeks, and the way back to play), with the player that draws it
// on the flow's object. The speed buttons show their numbers in the language's decimal form
// (the flow writes them).
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/ui/UiTheme.h"
#include "weapons/ReplayPlayer.h"

namespace rubble {

using namespace panels;

namespace {

constexpr const char* kSpeedNames[ReplayPlayer::kSpeedCount] = {"replaySpeedQuarterBtn", "replaySpeedHalfBtn",
                                                                "replaySpeedNormalBtn", "replaySpeedDoubleBtn"};

void BuildControls(Scene& scene, GameObject& box, UiController& ui) {
  ui.replayProgressSlider = &MakeSlider(scene, "replayProgressSlider", box, {{0, 1}, {880, 60}, {30, -18}}, 0, 1, false);
  ui.replayPauseBtn = &MakeButton(scene, "replayPauseBtn", box, {{0, 0}, {130, 110}, {24, 20}}, "", Icon::Pause);
  for (int i = 0; i < ReplayPlayer::kSpeedCount; ++i)
    ui.replaySpeedBtns[size_t(i)] =
        &MakeButton(scene, kSpeedNames[i], box, {{0, 0}, {150, 100}, {180 + 166 * float(i), 25}}, "");
  MakeLabel(scene, "replayTimeTMP", box, {{1, 1}, {300, 70}, {-24, -14}}, "ReplayTime", UiTheme::kFontBody);
  ui.replayLiveBtn = &MakeButton(scene, "replayLiveBtn", box, {{1, 0}, {330, 110}, {-24, 20}}, "ReplayLive",
                                 Icon::Play, ButtonStyle::Primary);
}

}  // namespace

void BuildReplayPanel(Scene& scene, GameObject& canvas, UiController& ui) {
  if (ui.ControlPanel)
    ui.replayBtn = &MakeButton(scene, "replayBtn", *ui.ControlPanel, {{0.5f, 1}, {280, 104}, {0, -30}}, "PlayReplay",
                               Icon::Replay);

  GameObject& panel = Group(scene, "replayPanel", &canvas);
  Panel& badge = MakePanel(scene, "replayBadge", panel, {{0.5f, 1}, {440, 96}, {0, -30}});
  MakeLabel(scene, "replayTitleTMP", badge.gameObject(), {{0.5f, 0.5f}, {400, 80}, {0, 0}}, "ReplayTitle",
            UiTheme::kFontLarge);
  // Bottom right: the camera's buttons and move stick keep the bottom-left corner while the
  // replay plays, and the screen is 1920 reference pixels wide at every size up to 16:9.
  Panel& controls = MakePanel(scene, "replayControls", panel, {{1, 0}, {1240, 230}, {-50, 24}});
  BuildControls(scene, controls.gameObject(), ui);
  panel.SetActive(false);
  ui.replayPanel = &panel;

  ui.replayPlayer = &ui.gameObject().AddComponent<ReplayPlayer>();
}

}  // namespace rubble
