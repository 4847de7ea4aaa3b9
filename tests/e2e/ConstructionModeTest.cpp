// Construction mode played as a player does: the construction panel, the editor's taps and
// transform buttons, leaving the editor (generation, joints, saving), the stored building on
// the panel, and playing it until a ball knocks blocks off.
#include <algorithm>
#include <string>
#include <vector>

#include "buildings/BuiltInLevels.h"
#include "buildings/ConstructionController.h"
#include "buildings/ConstructionEditor.h"
#include "e2e/GameFixture.h"
#include "engine/app/KeyRouter.h"
#include "weapons/ShotController.h"

namespace rubble {
namespace {

// Presses wait two frames, so that a physics step judges the overlaps of a moved block.
class ConstructionModeTest : public test::GameFixture {
 protected:
  ConstructionEditor& editor() { return *ui().constructionEditor; }
  void Press(const std::string& name, int times = 1) { GameFixture::Press(name, times, 2); }
  void Tap(Vector2 at) { GameFixture::Tap(at, 4); }
  int TemplateBlocks() const { return int(world->scene.FindGameObjectsWithTag("buildTag").size()); }
};

TEST_F(ConstructionModeTest, APlayerBuildsAWallSavesItAndKnocksItDown) {
  Press("startConstructionBtn");
  EXPECT_EQ(ui().CurrentScreen(), "construction");
  EXPECT_FALSE(ui().PlayConstructionBtn->activeSelf()) << "nothing to play in an empty store";
  Press("CreateNewConstructionBtn");
  EXPECT_EQ(ui().CurrentScreen(), "editor");
  EXPECT_FALSE(session->shots().shotRight) << "taps place blocks in the editor";
  EXPECT_FALSE(ui().replayBtn->gameObject().activeSelf()) << "the editor is not recorded, so it offers no replay";

  // The picker to the plain wall (kind 4), a first block on the ground.
  while (PrefabData::data->CurrentBlockIndex != 4) Press("changeConstrRightBtn");
  Tap({640, 250});
  ASSERT_EQ(TemplateBlocks(), 1);
  EXPECT_TRUE(ui().transformControlPanel->activeSelf());

  // Side by side: four storeys of five walls, each row stepping back the other way.
  Press("sideBySideBtn");
  for (int storey = 0; storey < 4; ++storey) {
    if (storey > 0) {
      Press("axisYBtn");
      Press("movePlusBtn");
    }
    Press("axisXBtn");
    Press(storey % 2 == 0 ? "movePlusBtn" : "moveMinusBtn", 4);
  }
  ASSERT_EQ(TemplateBlocks(), 20);
  EXPECT_FALSE(editor().blockConstrTriggerList.back()->stop) << "side by side never overlaps";

  // Undo the last stamp and redo it: the wall is whole again.
  Press("undoBtn");
  EXPECT_EQ(TemplateBlocks(), 19);
  Press("redoBtn");
  EXPECT_EQ(TemplateBlocks(), 20);

  // Leaving saves: the progress status shows while the blocks become breakable, then the menu.
  Press("goToMenuBtn");
  bool progressSeen = false;
  for (int frame = 0; frame < 600 && ui().CurrentScreen() != "menu"; ++frame) {
    progressSeen = progressSeen || ui().constructionLoadingStatusTMP->activeSelf();
    world->Step(1);
  }
  EXPECT_TRUE(progressSeen);
  ASSERT_EQ(ui().CurrentScreen(), "menu");
  EXPECT_FALSE(editor().editing());

  // The store file holds the building with its joints.
  records.records.encode = false;
  auto saved = records.records.Load<PrefabData>(PrefabData::kIdentifier).record;
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->LvlList.Count(), 1);
  const BuildingData& building = *saved->LvlList.Find(saved->CurrentConstructionLvlIndexKey);
  EXPECT_EQ(building.BlockDataTmpList.size(), 20u);
  ASSERT_TRUE(building.BlockDataList);
  size_t joints = 0;
  for (const BlockData& block : *building.BlockDataList) joints += block.FJList.size();
  EXPECT_GE(joints, 19u) << "every wall joined to a neighbour";

  // The panel shows it with its block count; playing it, a ball knocks blocks off.
  Press("startConstructionBtn");
  EXPECT_EQ(ui().BlocksCountValue, "20");
  EXPECT_TRUE(ui().PlayConstructionBtn->activeSelf());
  Press("PlayConstructionBtn");
  ASSERT_EQ(ui().CurrentScreen(), "play");
  EXPECT_TRUE(ui().data->playConstruction);
  EXPECT_TRUE(ui().replayBtn->gameObject().activeSelf()) << "playing the building offers its replay";
  Tap({640, 300});
  ASSERT_EQ(session->shots().shotsFired, 1);
  for (int frame = 0; frame < 400 && session->jointsBroken() < 1; ++frame) world->Step(1);
  EXPECT_GE(session->jointsBroken(), 1u);
}

// A player's building is placed at rest, as a built-in level is: a stored copy of the stadium
// stands, played at the players' joint limits, keeps every joint. Awake from its first step it
// tore 13 of them under its own weight before anything struck it.
TEST_F(ConstructionModeTest, APlayedBuildingStartsAtRestAndStandsOnItsJoints) {
  std::vector<LevelRecord> levels = LoadBuiltInLevels();
  ASSERT_GE(levels.size(), 13u);
  PrefabData::data->LvlList.Add("stands", BuildingData(levels[12].Building));
  PrefabData::data->CurrentConstructionLvlIndexKey = "stands";
  Press("startConstructionBtn");
  Press("PlayConstructionBtn");
  ASSERT_EQ(ui().CurrentScreen(), "play");
  EXPECT_GT(world->scene.FindGameObjectsWithTag("brick").size(), 200u);
  for (int frame = 0; frame < 600; ++frame) world->Step(1);
  EXPECT_EQ(session->jointsBroken(), 0u);
}

// Placed at rest, what stands on nothing still falls: a wall the player left in the air wakes
// in the first support sweep and lands, while the one on the ground stays where it is.
TEST_F(ConstructionModeTest, APlayedBlockLeftInTheAirFalls) {
  BuildingData building;
  building.BlockDataList = std::vector<BlockData>{{"wall_block_x_4", {0, 1.751f, 0}, {0, 0, 0, 1}, {}},
                                                  {"wall_block_x_4", {20, 12, 0}, {0, 0, 0, 1}, {}}};
  PrefabData::data->LvlList.Add("hanging", std::move(building));
  PrefabData::data->CurrentConstructionLvlIndexKey = "hanging";
  Press("startConstructionBtn");
  Press("PlayConstructionBtn");
  ASSERT_EQ(ui().CurrentScreen(), "play");
  std::vector<Ref<GameObject>> walls;
  for (GameObject* block : world->scene.FindGameObjectsWithTag("brick")) walls.emplace_back(block);
  ASSERT_EQ(walls.size(), 2u);
  std::sort(walls.begin(), walls.end(),
            [](const auto& a, const auto& b) { return a->transform().position().x < b->transform().position().x; });
  for (int frame = 0; frame < 180; ++frame) world->Step(1);
  EXPECT_NEAR(walls[0]->transform().position().y, 1.751f, 0.05f) << "the grounded wall stayed";
  EXPECT_LT(walls[1]->transform().position().y, 5.0f) << "the wall in the air fell";
}

TEST_F(ConstructionModeTest, EditorKeysActOnTheEditorAndEscLeavesIt) {
  Press("startConstructionBtn");
  Press("CreateNewConstructionBtn");
  Tap({640, 250});
  ASSERT_EQ(TemplateBlocks(), 1);
  EXPECT_TRUE(session->HandleKey({"D", true, false, false}));
  world->Step(2);
  EXPECT_EQ(TemplateBlocks(), 2);
  EXPECT_TRUE(session->HandleKey({"Delete", false, false, false}));
  world->Step(2);
  EXPECT_EQ(TemplateBlocks(), 1);
  EXPECT_TRUE(ui().Back()) << "Esc leaves the editor";
  for (int frame = 0; frame < 300 && ui().CurrentScreen() != "menu"; ++frame) world->Step(1);
  EXPECT_EQ(ui().CurrentScreen(), "menu");
  EXPECT_FALSE(session->HandleKey({"Delete", false, false, false})) << "outside the editor the key is not the editor's";
}

// The arrows of "My buildings" browse: they show while there is another building to go to
// (two or more), and go again when a deletion leaves one.
TEST_F(ConstructionModeTest, TheBuildingArrowsShowOnlyWithTwoBuildingsOrMore) {
  auto arrowsShown = [this] {
    const bool left = ui().selectLeftConstructionLvlBtn->IsShown();
    EXPECT_EQ(ui().selectRightConstructionLvlBtn->IsShown(), left) << "the two arrows go together";
    return left;
  };
  auto buildOne = [this] {
    Press("CreateNewConstructionBtn");
    Tap({640, 250});
    ASSERT_EQ(TemplateBlocks(), 1);
    Press("goToMenuBtn");
    for (int frame = 0; frame < 600 && ui().CurrentScreen() != "menu"; ++frame) world->Step(1);
    ASSERT_EQ(ui().CurrentScreen(), "menu");
    Press("startConstructionBtn");
  };
  Press("startConstructionBtn");
  EXPECT_FALSE(arrowsShown()) << "no building";
  buildOne();
  ASSERT_EQ(ui().MaxLvl, "1");
  EXPECT_FALSE(arrowsShown()) << "one building";
  buildOne();
  ASSERT_EQ(ui().MaxLvl, "2");
  ASSERT_TRUE(arrowsShown()) << "two buildings";
  const std::string shown = ui().CurrentLvl;
  Press("selectRightConstructionLvlBtn");
  EXPECT_NE(ui().CurrentLvl, shown);
  Press("DeleteConstructionBtn");
  ASSERT_EQ(ui().MaxLvl, "1");
  EXPECT_FALSE(arrowsShown()) << "one left after the deletion";
}

}  // namespace
}  // namespace rubble
