#pragma once
// The game's screens as scene content: the main menu, the level panel, the play screen, the
// physics panel and the help panels, built under one canvas object and wired into the
// game-flow controller's references (the controller binds the buttons when it starts).
//
//   scene.AddSystem<UiSystem>(scene);                     // before any widget
//   GamePanels panels = BuildGamePanels(scene, ui);       // before the first frame
//
// What starts shown is the main menu (MenuPanel); every other screen and panel starts hidden.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "ui/ScreenNote.h"
#include "ui/UiController.h"

namespace rubble {

class Browser;
class DesktopReview;
class HouseAdvertising;

struct GamePanels {
  Ref<GameObject> canvas;            // the root of every panel
  Ref<GameObject> exitConfirmPanel;  // "quit the game?" over the menu (Esc on the menu)
  Ref<Button> exitConfirmYes, exitConfirmNo;
  Ref<GameObject> notePanel;         // a short message at the top (screenshot saved, save failed)
  Ref<LocalizedText> noteText;
  Ref<ScreenNote> note;              // shows a note for a while on notePanel
};

// The desktop services' own views (each null when the run has another service): the house
// advert network, the review flow and the browser its panel opens the project page with.
struct ServiceViews {
  HouseAdvertising* houseAds = nullptr;
  DesktopReview* review = nullptr;
  Browser* browser = nullptr;
};

GamePanels BuildGamePanels(Scene& scene, UiController& ui, const ServiceViews& views = {});

// The parts, one file each.
void BuildMenuPanels(Scene& scene, GameObject& canvas, UiController& ui);
void BuildPlayScreen(Scene& scene, GameObject& canvas, UiController& ui);
void BuildPhysicsPanel(Scene& scene, GameObject& canvas, UiController& ui);
void BuildHelpPanels(Scene& scene, GameObject& canvas, UiController& ui);
// The construction panel, the editor's block picker and transform panel, the progress status;
// it puts the ConstructionEditor on the controller's object.
void BuildConstructionPanels(Scene& scene, GameObject& canvas, UiController& ui);
void BuildOptionsPanel(Scene& scene, GameObject& canvas, UiController& ui);  // also the frame counter
// The menu's links, the consent and age panels, the house advert and the review prompt.
void BuildServicePanels(Scene& scene, GameObject& canvas, UiController& ui, const ServiceViews& views);
// The destruction meter of the play screen and the round's result card.
void BuildRoundPanels(Scene& scene, GameObject& canvas, UiController& ui);
// The instant replay's button on the play controls, its panel and its player (after the play screen).
void BuildReplayPanel(Scene& scene, GameObject& canvas, UiController& ui);

}  // namespace rubble
