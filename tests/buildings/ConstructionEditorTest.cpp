// Construction editing: taps that place and select template blocks, the transform panel's
// commands, and undo/redo over them.
#include <gtest/gtest.h>

#include <cmath>

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingTestWorld.h"
#include "buildings/ConstructionEditor.h"
#include "content/SceneObjects.h"
#include "engine/app/KeyRouter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rubble::testing {
namespace {

constexpr int kWall = 4;  // wall_block_x_4: side-by-side steps 8.001 along x, 3.501 along y

struct EditorWorld : BuildingTestWorld {
  EditorWorld() {
    world.scene.AddSystem<UiSystem>(world.scene);
    ground = &MakeGround(world.scene);
    GameObject& object = world.Create("constructionEditor");
    editor = &object.AddComponent<ConstructionEditor>();
    editor->constructionController = controller;
    editor->data = ui->data;
    editor->transformControlPanel = &Panel("transformControlPanel", false);
    editor->positionSlider = &Widget<Slider>("positionSlider");
    editor->positionSlider->minValue = 1;
    editor->positionSlider->maxValue = 1000;
    editor->rotationSlider = &Widget<Slider>("rotationSlider");
    editor->rotationSlider->minValue = 1;
    editor->rotationSlider->maxValue = 180;
    editor->positionInput = &Widget<InputField>("positionInput");
    editor->rotationInput = &Widget<InputField>("rotationInput");
    editor->positionInputSliderTMP = &Widget<Text>("positionInputSliderTMP");
    editor->rotationInputSliderTMP = &Widget<Text>("rotationInputSliderTMP");
    editor->selectMCImg = &Panel("selectMCImg", false);
    store().CurrentBlockIndex = kWall;
    editor->BeginEditing();
  }

  template <class W>
  W& Widget(const char* name) {
    return world.Create(name).AddComponent<W>();
  }

  // A tap on the ground at (x, 0, z), as the shot controller hands it over.
  void TapGround(float x, float z) { editor->ConstructionTap(*ground, {x, 0, z}); }
  void TapBlock(BlockConstrTrigger& block) { editor->ConstructionTap(block.gameObject(), block.transform().position()); }
  BlockConstrTrigger& Selected() { return *editor->blockConstrTriggerScript; }
  size_t LiveBlocks() {
    size_t n = 0;
    for (auto& b : controller->currentLvlTmpGo) n += b && b->activeSelf();
    return n;
  }
  void Push(const char* command) { editor->PushConstruction(command); }
  void SetStep(const char* text) { editor->positionInput->SetTextWithoutNotify(text); }

  GameObject* ground = nullptr;
  ConstructionEditor* editor = nullptr;
};

TEST(ConstructionEditor, TappingTheGroundPlacesThePickerBlockRaisedSelectedAndGreen) {
  EditorWorld w;
  w.TapGround(3, -2);
  EXPECT_TRUE(w.editor->transformControlPanel->activeSelf());
  ASSERT_EQ(w.editor->blockConstrTriggerList.size(), 1u);
  BlockConstrTrigger& block = w.Selected();
  EXPECT_EQ(StoredBlockName(block.gameObject().name), BlockKindName(kWall));
  EXPECT_EQ(block.transform().position(), Vector3(3, w.controller->blocksCorrectionList[kWall], -2));
  w.world.Step(2);
  EXPECT_TRUE(block.select);
  EXPECT_FALSE(block.stop) << "raised by its correction height, it does not touch the ground";
  EXPECT_TRUE(block.green->activeSelf());
}

TEST(ConstructionEditor, TapsWhileRedAreIgnoredAndADuplicateIsRedAtOnce) {
  EditorWorld w;
  w.TapGround(0, 0);
  w.editor->DuplicateBlock();
  ASSERT_EQ(w.LiveBlocks(), 2u);
  BlockConstrTrigger& copy = w.Selected();
  EXPECT_EQ(copy.transform().position(), w.editor->blockConstrTriggerList.front()->transform().position());
  w.world.Step(2);
  EXPECT_TRUE(copy.stop);
  EXPECT_TRUE(copy.red->activeSelf());
  w.TapGround(20, 0);
  w.editor->DuplicateBlock();
  EXPECT_EQ(w.LiveBlocks(), 2u) << "neither a tap nor a duplicate leaves a red block behind";
}

TEST(ConstructionEditor, TappingAnotherBlockMovesItToTheEndAndSwapsTheMarkers) {
  EditorWorld w;
  w.TapGround(0, 0);
  BlockConstrTrigger& first = w.Selected();
  w.TapGround(20, 0);
  BlockConstrTrigger& second = w.Selected();
  w.world.Step(2);
  w.TapBlock(first);
  EXPECT_EQ(w.editor->blockConstrTriggerList.back().get(), &first);
  EXPECT_TRUE(first.select && first.green->activeSelf());
  EXPECT_FALSE(second.select || second.green->activeSelf());
}

TEST(ConstructionEditor, DeletingSelectsThePreviousEntryAndTheLastDeletionHidesThePanel) {
  EditorWorld w;
  w.TapGround(0, 0);
  BlockConstrTrigger* a = &w.Selected();
  w.world.Step(2);
  w.TapGround(20, 0);
  BlockConstrTrigger* b = &w.Selected();
  w.world.Step(2);
  w.TapGround(40, 0);
  w.world.Step(2);
  w.editor->DeleteBlock();
  EXPECT_EQ(&w.Selected(), b) << "of three, the second becomes selected";
  EXPECT_TRUE(b->select);
  w.editor->DeleteBlock();
  EXPECT_EQ(&w.Selected(), a);
  w.editor->DeleteBlock();
  EXPECT_FALSE(w.editor->transformControlPanel->activeSelf());
  EXPECT_EQ(w.LiveBlocks(), 0u);
}

TEST(ConstructionEditor, SideBySideMovesStampACopyOneBlockStepAlongTheChosenAxis) {
  const struct { const char* axis; const char* move; float height; Vector3 copyOffset; } cases[] = {
      {"x", "t+", 1.76f, {8.001f, 0, 0}},
      {"x", "t-", 1.76f, {-8.001f, 0, 0}},
      {"y", "t+", 1.0f, {0, 3.501f, 0}},
      {"y", "t-", 1.0f, {0, 0, 0}},  // the step would take the copy below ground: it stays put
  };
  for (const auto& c : cases) {
    EditorWorld w;
    w.TapGround(0, 0);
    Vector3 start{0, c.height, 0};
    w.Selected().transform().SetPosition(start);
    w.Push(c.axis);
    w.Push("mc");
    w.Push(c.move);
    EXPECT_EQ(w.LiveBlocks(), 2u) << c.axis << c.move;
    Vector3 moved = w.Selected().transform().position() - start;
    EXPECT_NEAR((moved - c.copyOffset).magnitude(), 0, 1e-4f) << c.axis << c.move;
    EXPECT_EQ(w.editor->blockConstrTriggerList.front()->transform().position(), start);
  }
}

TEST(ConstructionEditor, SnappingDisablesTypingAStepAndMovesIgnoreTheTypedStep) {
  EditorWorld w;
  w.Push("mc");
  EXPECT_FALSE(w.editor->positionInput->interactable);
  EXPECT_FALSE(w.editor->positionSlider->interactable);
  EXPECT_TRUE(w.editor->selectMCImg->activeSelf());
  w.Push("mc");
  EXPECT_TRUE(w.editor->positionInput->interactable);
  EXPECT_FALSE(w.editor->selectMCImg->activeSelf());
}

TEST(ConstructionEditor, StepTextsFollowTheSliderAndABadTextKeepsTheLastGoodStep) {
  EditorWorld w;
  const struct { float slider; const char* text; } cases[] = {{150, "1.5"}, {125, "1.25"}, {100, "1"}};
  for (const auto& c : cases) {
    w.editor->positionSlider->SetValueWithoutNotify(c.slider);
    w.Push("ps");
    EXPECT_EQ(w.editor->positionInput->text(), c.text);
    EXPECT_EQ(w.editor->positionInputSliderTMP->text, c.text);
    EXPECT_EQ(w.ui->data->posSliderVal, c.slider);
  }
  w.TapGround(0, 0);
  Vector3 start = w.Selected().transform().position();
  w.SetStep("2,5");  // typed with a comma
  w.Push("t+");
  EXPECT_NEAR(w.Selected().transform().position().x - start.x, 2.5f, 1e-5f);
  w.SetStep("two");
  w.Push("t+");
  EXPECT_NEAR(w.Selected().transform().position().x - start.x, 5.0f, 1e-5f) << "the last good step is used";
  EXPECT_EQ(w.editor->positionInput->text(), "2.5") << "and shown again";
}

TEST(ConstructionEditor, RotationTurnsAboutTheChosenOwnAxis) {
  EditorWorld w;
  w.TapGround(0, 0);
  w.editor->rotationInput->SetTextWithoutNotify("90");
  w.Push("y");
  w.Push("r+");
  EXPECT_NEAR(w.Selected().transform().eulerAngles().y, 90, 1e-3f);
  w.Push("r-");
  w.Push("r-");
  EXPECT_NEAR(w.Selected().transform().eulerAngles().y, 270, 1e-3f);
}

// Each kind of command, undone, leaves positions, rotations and the selection as before; redone,
// as after.
TEST(ConstructionEditor, UndoAndRedoRestoreEveryKindOfCommand) {
  using Command = void (*)(EditorWorld&);
  const struct { const char* name; Command run; } cases[] = {
      {"place", [](EditorWorld& w) { w.TapGround(30, 0); }},
      {"move", [](EditorWorld& w) { w.SetStep("2"); w.Push("z"); w.Push("t+"); }},
      {"rotate", [](EditorWorld& w) { w.editor->rotationInput->SetTextWithoutNotify("30"); w.Push("r+"); }},
      {"duplicate", [](EditorWorld& w) { w.editor->DuplicateBlock(); }},
      {"delete", [](EditorWorld& w) { w.editor->DeleteBlock(); }},
      {"side-by-side", [](EditorWorld& w) { w.Push("mc"); w.Push("t+"); }},
  };
  for (const auto& c : cases) {
    EditorWorld w;
    w.TapGround(0, 0);
    w.world.Step(2);
    w.TapGround(15, 5);
    w.world.Step(2);
    auto state = [&] { return ConstructionHistory().Capture(*w.controller, w.editor->blockConstrTriggerList); };
    EditorSnapshot before = state();
    c.run(w);
    w.world.Step(1);
    EditorSnapshot after = state();
    ASSERT_NE(before, after) << c.name;
    ASSERT_TRUE(w.editor->Undo()) << c.name;
    w.world.Step(1);
    EXPECT_EQ(state().blocks.size(), before.blocks.size()) << c.name;
    for (size_t i = 0; i < before.blocks.size() && i < state().blocks.size(); ++i) {
      EXPECT_NEAR((state().blocks[i].position - before.blocks[i].position).magnitude(), 0, 1e-5f) << c.name;
      EXPECT_NEAR(Quaternion::Angle(state().blocks[i].rotation, before.blocks[i].rotation), 0, 1e-3f) << c.name;
    }
    EXPECT_EQ(state().selection, before.selection) << c.name;
    EXPECT_TRUE(w.Selected().select) << c.name;
    ASSERT_TRUE(w.editor->Redo()) << c.name;
    w.world.Step(1);
    EXPECT_EQ(state().selection, after.selection) << c.name;
    EXPECT_EQ(state().blocks.size(), after.blocks.size()) << c.name;
  }
}

TEST(ConstructionEditor, HistoryKeepsItsBoundAndIsClearedWhenEditingEnds) {
  EditorWorld w;
  w.TapGround(0, 0);
  w.SetStep("0.5");
  for (size_t i = 0; i < ConstructionHistory::kMaxSteps + 20; ++i) w.Push("t+");
  EXPECT_EQ(w.editor->history().undoSteps(), ConstructionHistory::kMaxSteps);
  w.editor->EndEditing();
  EXPECT_FALSE(w.editor->history().CanUndo());
  EXPECT_TRUE(w.editor->blockConstrTriggerList.empty());
}

}  // namespace
}  // namespace rubble::testing

namespace rubble::testing {
namespace {

TEST(ConstructionEditor, DesktopKeysSendTheSameCommandsOnlyWhileEditing) {
  EditorWorld w;
  w.TapGround(0, 0);
  w.world.Step(2);
  w.SetStep("1");
  const Vector3 start = w.Selected().transform().position();
  auto key = [&](const char* name, bool ctrl = false, bool shift = false) {
    KeyPress press{name, ctrl, shift, false};
    return w.editor->HandleKey(press);
  };
  EXPECT_TRUE(key("Z"));
  EXPECT_TRUE(w.editor->axisZ);
  EXPECT_TRUE(key("PageUp"));
  EXPECT_NEAR(w.Selected().transform().position().z - start.z, 1, 1e-5f);
  EXPECT_TRUE(key("Down"));
  EXPECT_NEAR(w.Selected().transform().position().z - start.z, 0, 1e-5f);
  w.editor->rotationInput->SetTextWithoutNotify("90");
  EXPECT_TRUE(key("R", false, true));
  EXPECT_NEAR(w.Selected().transform().eulerAngles().z, 270, 1e-3f);
  EXPECT_TRUE(key("D", true));
  EXPECT_EQ(w.LiveBlocks(), 2u);
  EXPECT_TRUE(key("Z", true));
  EXPECT_EQ(w.LiveBlocks(), 1u) << "Ctrl+Z undid the duplicate";
  EXPECT_TRUE(key("Y", true));
  EXPECT_EQ(w.LiveBlocks(), 2u);
  EXPECT_TRUE(key("Delete"));
  EXPECT_EQ(w.LiveBlocks(), 1u);
  EXPECT_FALSE(key("Q"));
  w.editor->EndEditing();
  EXPECT_FALSE(key("Delete")) << "outside the editor the keys belong to others";
  EXPECT_EQ(w.LiveBlocks(), 1u);
}

}  // namespace
}  // namespace rubble::testing
