// The main menu, the level panel, the question before quitting and the short note at the top;
// and BuildGamePanels, which puts every screen under one canvas.
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/ui/UiTheme.h"
#include "ui/ScreenNote.h"

namespace rubble {

using namespace panels;

namespace {

void BuildMenu(Scene& scene, GameObject& canvas, UiController& ui) {
  GameObject& menu = Group(scene, "MenuPanel", &canvas);
  MakeLabel(scene, "gameTitleTMP", menu, {{0.5f, 1}, {1400, 150}, {0, -50}}, "GameTitle", UiTheme::kFontTitle);
  Panel& column = MakePanel(scene, "menuButtons", menu, {{0, 0.5f}, {580, 650}, {80, -40}});
  ui.startBtn = &MakeButton(scene, "startBtn", column.gameObject(), {{0.5f, 1}, {480, 110}, {0, -50}}, "MenuPlay",
                            Icon::Play, ButtonStyle::Primary);
  ui.startConstructionBtn = &MakeButton(scene, "startConstructionBtn", column.gameObject(),
                                        {{0.5f, 1}, {480, 110}, {0, -180}}, "MenuConstruction", Icon::Build);
  ui.optionBtn = &MakeButton(scene, "optionBtn", column.gameObject(), {{0.5f, 1}, {480, 110}, {0, -310}}, "MenuOptions",
                             Icon::Settings);
  ui.exitBtn = &MakeButton(scene, "exitBtn", column.gameObject(), {{0.5f, 0}, {480, 104}, {0, 50}}, "MenuExit",
                           Icon::Close, ButtonStyle::Danger);
  ui.appVersionTMP = &MakeLabel(scene, "appVersionTMP", menu, {{1, 0}, {600, 60}, {-30, 20}}, "AppVersion",
                                UiTheme::kFontSmall, TextAlign::Right);
  ui.MenuPanel = &menu;
}

void BuildLevelPanel(Scene& scene, GameObject& canvas, UiController& ui) {
  GameObject& panel = Group(scene, "LvlPanel", &canvas);
  Panel& info = MakePanel(scene, "lvlInfoPanel", panel, {{0.5f, 1}, {960, 280}, {0, -kUnderTopBanner}});
  GameObject& box = info.gameObject();
  MakeLabel(scene, "lvlTitleTMP", box, {{0.5f, 1}, {900, 90}, {0, -20}}, "LevelPanelTitle", UiTheme::kFontLarge);
  MakeLabel(scene, "lvlNumberTMP", box, {{0.5f, 0.5f}, {900, 64}, {0, -10}}, "LevelNumber");
  MakeLabel(scene, "lvlBlocksCountTMP", box, {{0.5f, 0}, {900, 56}, {0, 24}}, "LevelBlocksCount",
            UiTheme::kFontSmall);
  ui.selectLeftLvlBtn = &MakeButton(scene, "selectLeftLvlBtn", panel, {{0, 0.5f}, {150, 150}, {60, 0}}, "", Icon::Left);
  ui.selectRightLvlBtn =
      &MakeButton(scene, "selectRightLvlBtn", panel, {{1, 0.5f}, {150, 150}, {-60, 0}}, "", Icon::Right);
  ui.startlvlPanelBtn = &MakeButton(scene, "startlvlPanelBtn", panel, {{0.5f, 0}, {500, 124}, {0, 60}}, "LevelStart",
                                    Icon::Play, ButtonStyle::Primary);
  ui.MenulvlPanelBtn =
      &MakeButton(scene, "MenulvlPanelBtn", panel, {{0, 0}, {400, 104}, {60, 60}}, "LevelToMenu", Icon::Menu);
  panel.SetActive(false);
  ui.LvlPanel = &panel;
}

void BuildExitQuestion(Scene& scene, GameObject& canvas, UiController& ui, GamePanels& panels) {
  Panel& panel = MakePanel(scene, "ExitConfirmPanel", canvas, {{0.5f, 0.5f}, {1000, 420}, {0, 0}}, true);
  GameObject& box = panel.gameObject();
  MakeLabel(scene, "exitQuestionTMP", box, {{0.5f, 1}, {920, 160}, {0, -40}}, "MenuExitQuestion", UiTheme::kFontLarge);
  Button& yes = MakeButton(scene, "exitConfirmYesBtn", box, {{0, 0}, {420, 110}, {50, 50}}, "MenuExit", Icon::Close,
                           ButtonStyle::Danger);
  Button& no = MakeButton(scene, "exitConfirmNoBtn", box, {{1, 0}, {420, 110}, {-50, 50}}, "ButtonBack", Icon::Left,
                          ButtonStyle::Primary);
  Ref<UiController> flow = &ui;
  Ref<GameObject> question = &box;
  yes.onClick.AddListener([flow] {
    if (flow) flow->ExitGame();
  });
  no.onClick.AddListener([question] {
    if (question) question->SetActive(false);
  });
  box.SetActive(false);
  panels.exitConfirmPanel = &box;
  panels.exitConfirmYes = &yes;
  panels.exitConfirmNo = &no;
}

void BuildNote(Scene& scene, GameObject& canvas, UiController& ui, GamePanels& panels) {
  Panel& note = MakePanel(scene, "notePanel", canvas, {{0.5f, 1}, {1500, 96}, {0, -160}});
  panels.noteText = &MakeLabel(scene, "noteTMP", note.gameObject(), {{0.5f, 0.5f}, {1440, 80}, {0, 0}}, "",
                               UiTheme::kFontBody);
  note.gameObject().SetActive(false);
  panels.notePanel = &note.gameObject();
  auto& timer = canvas.AddComponent<ScreenNote>();
  timer.notePanel = panels.notePanel;
  timer.noteText = panels.noteText;
  panels.note = &timer;
  ui.screenNote = &timer;
}

}  // namespace

void BuildMenuPanels(Scene& scene, GameObject& canvas, UiController& ui) {
  BuildMenu(scene, canvas, ui);
  BuildLevelPanel(scene, canvas, ui);
}

GamePanels BuildGamePanels(Scene& scene, UiController& ui, const ServiceViews& views) {
  GamePanels panels;
  GameObject& canvas = Group(scene, "Canvas", nullptr);
  panels.canvas = &canvas;
  // Drawing order is the order of the children: the play screen under the panels over it,
  // the question and the note last, over everything.
  BuildPlayScreen(scene, canvas, ui);
  BuildMenuPanels(scene, canvas, ui);
  BuildConstructionPanels(scene, canvas, ui);
  BuildRoundPanels(scene, canvas, ui);
  BuildReplayPanel(scene, canvas, ui);
  BuildPhysicsPanel(scene, canvas, ui);
  BuildHelpPanels(scene, canvas, ui);
  BuildOptionsPanel(scene, canvas, ui);
  BuildServicePanels(scene, canvas, ui, views);
  BuildExitQuestion(scene, canvas, ui, panels);
  BuildNote(scene, canvas, ui, panels);
  return panels;
}

}  // namespace rubble
