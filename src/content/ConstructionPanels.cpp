// The construction panel (stored buildings: browse, play, edit, delete, create), and the
// editor's panels: the block picker, the transform panel with its axis, step and angle
// controls and the move, turn, duplicate, delete, undo and redo buttons, and the progress
// status shown while a building is generated and saved.
#include "buildings/ConstructionEditor.h"
#include "content/GamePanels.h"
#include "content/PanelKit.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

using namespace panels;

namespace {

// Step slider in hundredths of a unit (0.01 to 10 units), angle slider in degrees.
constexpr float kStepMin = 1, kStepMax = 1000;
constexpr float kAngleMin = 1, kAngleMax = 180;

// The export and import buttons in the top-right corner, and the import list over the panel:
// a title, the folder's path, the rows the game flow makes in the scroll view, and a text for
// an empty folder.
void BuildBuildingFiles(Scene& scene, GameObject& browser, UiController& ui) {
  ui.exportConstructionBtn = &MakeButton(scene, "exportConstructionBtn", browser, {{1, 1}, {340, 96}, {-40, -40}},
                                         "ConstrExport", Icon::Up);
  ui.importConstructionBtn = &MakeButton(scene, "importConstructionBtn", browser, {{1, 1}, {340, 96}, {-40, -150}},
                                         "ConstrImport", Icon::Down);

  // Below the top notes, so a note about a file leaves the list readable.
  constexpr float kListWidth = 1240, kListHeight = 790;
  Panel& list = MakePanel(scene, "importListPanel", browser, {{0.5f, 0}, {kListWidth, kListHeight}, {0, 24}}, true);
  GameObject& box = list.gameObject();
  MakeLabel(scene, "importListTitleTMP", box, {{0.5f, 1}, {1000, 84}, {0, -20}}, "ImportListTitle",
            UiTheme::kFontLarge);
  ui.closeImportListBtn = &MakeButton(scene, "closeImportListBtn", box, {{1, 1}, {100, 100}, {-20, -16}}, "", Icon::Close);
  Text& folder = MakeText(scene, "importListFolderTMP", box, {{0.5f, 1}, {kListWidth - 80, 48}, {0, -108}},
                          UiTheme::kFontSmall);
  folder.color = UiTheme::kTextDim;
  ui.importListFolderText = &folder;

  GameObject& viewObject = Area(scene, "importListScroll", box, {{0.5f, 0}, {kListWidth - 60, kListHeight - 200}, {0, 30}});
  ScrollView& view = viewObject.AddComponent<ScrollView>();
  GameObject& content = scene.CreateObject("importListContent", &viewObject.transform());
  RectTransform& contentRect = content.AddComponent<RectTransform>();
  contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.5f, 1};
  view.content = &contentRect;
  ui.importListScroll = &view;
  ui.importRowWidth = kListWidth - 100;
  ui.importRowHeight = 150;
  ui.importListEmptyTMP = &MakeLabel(scene, "importListEmptyTMP", box, {{0.5f, 0.5f}, {kListWidth - 120, 300}, {0, -40}},
                                     "ImportListEmpty", UiTheme::kFontBody)
                               .gameObject();
  box.SetActive(false);
  ui.importListPanel = &box;
}

void BuildBuildingBrowser(Scene& scene, GameObject& canvas, UiController& ui) {
  GameObject& panel = Group(scene, "ConstructionPanel", &canvas);
  Panel& info = MakePanel(scene, "constrInfoPanel", panel, {{0.5f, 1}, {1000, 280}, {0, -kUnderTopBanner}});
  GameObject& box = info.gameObject();
  MakeLabel(scene, "constrTitleTMP", box, {{0.5f, 1}, {940, 90}, {0, -20}}, "ConstrPanelTitle", UiTheme::kFontLarge);
  ui.constrBuildingNumberTMP =
      &MakeLabel(scene, "constrNumberTMP", box, {{0.5f, 0.5f}, {940, 64}, {0, -10}}, "ConstrBuildingNumber")
           .gameObject();
  // Two lines tall (the Russian note wraps): the block count under it is hidden while it shows.
  ui.constrNoBuildingsTMP =
      &MakeLabel(scene, "constrNoBuildingsTMP", box, {{0.5f, 0.5f}, {940, 130}, {0, -35}}, "ConstrNoBuildings")
           .gameObject();
  ui.TextTMPConstructionBlocksCount =
      &MakeLabel(scene, "TextTMPConstructionBlocksCount", box, {{0.5f, 0}, {940, 56}, {0, 24}}, "ConstrBlocksCount",
                 UiTheme::kFontSmall)
           .gameObject();
  ui.selectLeftConstructionLvlBtn =
      &MakeButton(scene, "selectLeftConstructionLvlBtn", panel, {{0, 0.5f}, {150, 150}, {60, 0}}, "", Icon::Left);
  ui.selectRightConstructionLvlBtn =
      &MakeButton(scene, "selectRightConstructionLvlBtn", panel, {{1, 0.5f}, {150, 150}, {-60, 0}}, "", Icon::Right);

  ui.menuFromConstructionBtn = &MakeButton(scene, "menuFromConstructionBtn", panel, {{0, 0}, {360, 104}, {60, 60}},
                                           "ConstrToMenu", Icon::Menu);
  Button& edit = MakeButton(scene, "editConstructionBtn", panel, {{0.5f, 0}, {280, 104}, {-360, 60}}, "ConstrEdit",
                            Icon::Build);
  ui.editConstructionBtn = &edit;
  ui.EditConstructionBtn = &edit.gameObject();
  ui.PlayConstructionBtn = &MakeButton(scene, "PlayConstructionBtn", panel, {{0.5f, 0}, {380, 124}, {0, 60}},
                                       "ConstrPlay", Icon::Play, ButtonStyle::Primary)
                                .gameObject();
  ui.DeleteConstructionBtn = &MakeButton(scene, "DeleteConstructionBtn", panel, {{0.5f, 0}, {280, 104}, {360, 60}},
                                         "ConstrDelete", Icon::Close, ButtonStyle::Danger)
                                  .gameObject();
  ui.CreateNewConstructionBtn = &MakeButton(scene, "CreateNewConstructionBtn", panel, {{1, 0}, {380, 104}, {-60, 60}},
                                            "ConstrCreateNew", Icon::Plus, ButtonStyle::Primary)
                                     .gameObject();
  BuildBuildingFiles(scene, panel, ui);
  panel.SetActive(false);
  ui.ConstructionPanel = &panel;
}

void BuildBlockPicker(Scene& scene, GameObject& canvas, UiController& ui) {
  Panel& panel = MakePanel(scene, "changeConstrBlocksPanel", canvas, {{0, 0}, {640, 280}, {30, 30}});
  GameObject& box = panel.gameObject();
  MakeLabel(scene, "constrBlockPickerTMP", box, {{0.5f, 1}, {440, 56}, {0, -14}}, "ConstrBlockPicker",
            UiTheme::kFontSmall);
  ui.changeConstrLeftBtn =
      &MakeButton(scene, "changeConstrLeftBtn", box, {{0, 0.5f}, {120, 120}, {20, -16}}, "", Icon::Left);
  ui.selectBlockImg = &MakeImage(scene, "selectBlockImg", box, {{0.5f, 0.5f}, {220, 120}, {0, 0}}, Icon::Plus);
  ui.selectBlockImg->icon.reset();  // the block's picture, set by ShowPickedBlock
  ui.selectBlockNameTMP = &MakeLabel(scene, "selectBlockNameTMP", box, {{0.5f, 0}, {380, 48}, {0, 16}}, "",
                                     UiTheme::kFontSmall);
  // In catalogue order, as the picker offers the kinds.
  ui.constrBlockNameKeys = {"BlockBase",   "BlockBeams",         "BlockGlass",  "BlockWallLarge",
                            "BlockWall",   "BlockWindow",        "BlockColumnSupport", "BlockColumn",
                            "BlockWindowLarge", "BlockGlassLarge", "BlockStairs", "BlockStairsFloor"};
  ui.changeConstrRightBtn =
      &MakeButton(scene, "changeConstrRightBtn", box, {{1, 0.5f}, {120, 120}, {-20, -16}}, "", Icon::Right);
  ui.constrHelpBtn = &MakeButton(scene, "constrHelpBtn", box, {{1, 1}, {84, 84}, {-12, -12}}, "", Icon::Help);
  box.SetActive(false);
  ui.changeConstrBlocksPanel = &box;
}

// A button that sends `command` to the editor through the game flow.
Button& CommandButton(Scene& scene, const std::string& name, GameObject& parent, const Box& box,
                      const std::string& labelKey, UiController& ui, const char* command,
                      std::optional<Icon> icon = std::nullopt) {
  Button& button = MakeButton(scene, name, parent, box, labelKey, icon);
  Ref<UiController> flow = &ui;
  std::string sent = command;
  button.onClick.AddListener([flow, sent] {
    if (flow) flow->PushConstruction(sent);
  });
  return button;
}

// A small check mark in the top-right corner of `button`: shown while its choice is on.
GameObject& Mark(Scene& scene, const std::string& name, Button& button) {
  UiImage& mark = MakeImage(scene, name, button.gameObject(), {{1, 1}, {40, 40}, {-4, -4}}, Icon::Check);
  mark.color = UiTheme::kHighlight;
  return mark.gameObject();
}

InputField& MakeNumberField(Scene& scene, const std::string& name, GameObject& parent, const Box& box) {
  GameObject& object = scene.CreateObject(name, &parent.transform());
  object.AddComponent<RectTransform>().Place(box.anchor, box.size, box.offset);
  InputField& field = object.AddComponent<InputField>();
  field.contentType = InputContentType::Decimal;
  field.characterLimit = 8;
  return field;
}

// Caption, value text, slider and input field of the step or the angle, from the top at `top`.
void BuildNumberRow(Scene& scene, GameObject& box, float top, const char* key, const char* stem, float minValue,
                    float maxValue, Ref<Slider>& slider, Ref<InputField>& input, Ref<Text>& valueText) {
  MakeLabel(scene, std::string(stem) + "CaptionTMP", box, {{0, 1}, {300, 48}, {24, top}}, key, UiTheme::kFontSmall,
            TextAlign::Left);
  valueText = &MakeText(scene, std::string(stem) + "InputSliderTMP", box, {{1, 1}, {180, 48}, {-24, top}},
                        UiTheme::kFontSmall, TextAlign::Right);
  slider = &MakeSlider(scene, std::string(stem) + "Slider", box, {{0, 1}, {330, 76}, {24, top - 52}}, minValue,
                       maxValue, true);
  input = &MakeNumberField(scene, std::string(stem) + "Input", box, {{1, 1}, {170, 76}, {-24, top - 52}});
}

void BuildTransformPanel(Scene& scene, GameObject& canvas, UiController& ui, ConstructionEditor& editor) {
  Panel& panel = MakePanel(scene, "transformControlPanel", canvas, {{1, 0}, {580, 900}, {-24, 24}});
  GameObject& box = panel.gameObject();
  MakeLabel(scene, "transformTitleTMP", box, {{0.5f, 1}, {540, 56}, {0, -12}}, "TransformTitle", UiTheme::kFontBody);

  // Axis choice and side-by-side mode.
  const float axisTop = -80;
  Button& x = CommandButton(scene, "axisXBtn", box, {{0, 1}, {112, 92}, {24, axisTop}}, "TransformAxisX", ui, "x");
  Button& y = CommandButton(scene, "axisYBtn", box, {{0, 1}, {112, 92}, {146, axisTop}}, "TransformAxisY", ui, "y");
  Button& z = CommandButton(scene, "axisZBtn", box, {{0, 1}, {112, 92}, {268, axisTop}}, "TransformAxisZ", ui, "z");
  Button& mc = CommandButton(scene, "sideBySideBtn", box, {{1, 1}, {164, 92}, {-24, axisTop}}, "TransformSideBySide",
                             ui, "mc");
  editor.selectXImg = &Mark(scene, "selectXImg", x);
  editor.selectYImg = &Mark(scene, "selectYImg", y);
  editor.selectZImg = &Mark(scene, "selectZImg", z);
  editor.selectMCImg = &Mark(scene, "selectMCImg", mc);

  BuildNumberRow(scene, box, -196, "TransformStep", "position", kStepMin, kStepMax, editor.positionSlider,
                 editor.positionInput, editor.positionInputSliderTMP);
  BuildNumberRow(scene, box, -340, "TransformAngle", "rotation", kAngleMin, kAngleMax, editor.rotationSlider,
                 editor.rotationInput, editor.rotationInputSliderTMP);
  Ref<UiController> flow = &ui;
  editor.positionSlider->onValueChanged.AddListener([flow](float) {
    if (flow) flow->PushConstruction("ps");
  });
  editor.rotationSlider->onValueChanged.AddListener([flow](float) {
    if (flow) flow->PushConstruction("rs");
  });

  // Moves and turns along the chosen axis.
  const float half = 254;
  CommandButton(scene, "moveMinusBtn", box, {{0, 1}, {half, 96}, {24, -490}}, "TransformMoveMinus", ui, "t-",
                Icon::Minus);
  CommandButton(scene, "movePlusBtn", box, {{1, 1}, {half, 96}, {-24, -490}}, "TransformMovePlus", ui, "t+",
                Icon::Plus);
  CommandButton(scene, "turnMinusBtn", box, {{0, 1}, {half, 96}, {24, -600}}, "TransformTurnMinus", ui, "r-",
                Icon::Left);
  CommandButton(scene, "turnPlusBtn", box, {{1, 1}, {half, 96}, {-24, -600}}, "TransformTurnPlus", ui, "r+",
                Icon::Right);

  Ref<ConstructionEditor> target = &editor;
  Button& duplicate =
      MakeButton(scene, "duplicateBlockBtn", box, {{0, 1}, {half, 96}, {24, -710}}, "TransformDuplicate", Icon::Plus);
  duplicate.onClick.AddListener([target] {
    if (target) target->DuplicateBlock(false);
  });
  Button& remove = MakeButton(scene, "deleteBlockBtn", box, {{1, 1}, {half, 96}, {-24, -710}}, "TransformDelete",
                              Icon::Close, ButtonStyle::Danger);
  remove.onClick.AddListener([target] {
    if (target) target->DeleteBlock();
  });
  Button& undo = MakeButton(scene, "undoBtn", box, {{0, 1}, {half, 84}, {24, -806}}, "TransformUndo", Icon::Restart);
  undo.onClick.AddListener([target] {
    if (target) target->Undo();
  });
  Button& redo = MakeButton(scene, "redoBtn", box, {{1, 1}, {half, 84}, {-24, -806}}, "TransformRedo", Icon::Right);
  redo.onClick.AddListener([target] {
    if (target) target->Redo();
  });

  box.SetActive(false);
  editor.transformControlPanel = &box;
  ui.transformControlPanel = &box;
}

void BuildProgressStatus(Scene& scene, GameObject& canvas, UiController& ui) {
  Panel& panel = MakePanel(scene, "constructionLoadingStatusTMP", canvas, {{0.5f, 0.5f}, {1000, 250}, {0, 0}}, true);
  GameObject& box = panel.gameObject();
  ui.constructionLoadingCaptionTMP =
      &MakeLabel(scene, "constructionLoadingCaptionTMP", box, {{0.5f, 1}, {940, 70}, {0, -24}}, "BuildingGeneration",
                 UiTheme::kFontLarge);
  ui.constrLoadSliderWidget = &MakeSlider(scene, "constrLoadSlider", box, {{0.5f, 0}, {760, 70}, {-70, 40}}, 0, 1, true);
  ui.constrLoadSliderWidget->interactable = false;
  ui.buildingGenerationValueText =
      &MakeText(scene, "buildingGenerationValueTMP", box, {{1, 0}, {200, 70}, {-20, 40}}, UiTheme::kFontSmall);
  box.SetActive(false);
  ui.constructionLoadingStatusTMP = &box;
}

}  // namespace

void BuildConstructionPanels(Scene& scene, GameObject& canvas, UiController& ui) {
  auto& editor = ui.gameObject().AddComponent<ConstructionEditor>();
  ui.constructionEditor = &editor;
  editor.clickSound = ui.okClick;
  BuildBuildingBrowser(scene, canvas, ui);
  BuildBlockPicker(scene, canvas, ui);
  BuildTransformPanel(scene, canvas, ui, editor);
  BuildProgressStatus(scene, canvas, ui);
}

}  // namespace rubble
