/*
 * Checks how the generator turns a level's loose template blocks into a finished building. One
 * test ties each template field to its block kind. The other assembles an inactive level from
 * house parts and blocks, activates it, steps the world once and inspects the result: a separate
 * root holding the converted blocks, house parts set up according to their names, and no generator
 * left on the level.
 */
#include "buildings/UniversalBuildingGenerator.h"

#include <gtest/gtest.h>

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingTestWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "support/TestWorld.h"
#include "buildings/HideCollider.h"

namespace rubble {
namespace {

// Each field answers for the kind the catalogue assigns to it, by field name.
TEST(UniversalBuildingGenerator, TemplateFieldFollowsCatalogueOrder) {
  testing::TestWorld world;
  GameObject& holder = world.scene.CreateTemplate("generator");
  auto& generator = holder.AddComponent<UniversalBuildingGenerator>();
  std::pair<const char*, Ref<GameObject>*> byName[] = {
      {"baseBlock", &generator.baseBlock},
      {"beamsBlock", &generator.beamsBlock},
      {"glassBlock", &generator.glassBlock},
      {"wallBlockSmall", &generator.wallBlockSmall},
      {"wallBlockLarge", &generator.wallBlockLarge},
      {"windowBlock", &generator.windowBlock},
      {"stairsBlockSolo", &generator.stairsBlockSolo},
      {"stairsBlockSoloFloor", &generator.stairsBlockSoloFloor},
      {"columnBlockFixed", &generator.columnBlockFixed},
      {"columnSupportBlock", &generator.columnSupportBlock},
      {"glass2Block", &generator.glass2Block},
      {"window2Block", &generator.window2Block},
  };
  // Each template is named after the field it is stored in, so the name read back through
  // TemplateField reveals which field was returned.
  for (auto& [name, field] : byName) *field = &world.scene.CreateTemplate(name);
  for (int kind = 0; kind < kBlockKindCount; ++kind) {
    Ref<GameObject>* field = generator.TemplateField(kind);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ((*field)->name, BlockKinds()[size_t(kind)].converterTemplate) << BlockKindName(kind);
  }
  // Valid kinds run from 0 to 11, so 12 and -1 are the nearest values outside and must give null.
  EXPECT_EQ(generator.TemplateField(12), nullptr);
  EXPECT_EQ(generator.TemplateField(-1), nullptr);
}

// A level building: house parts and three template blocks, converted when it starts.
TEST(UniversalBuildingGenerator, ConvertsTheBlocksAndSetsUpTheHouseParts) {
  testing::BuildingTestWorld t;
  GameObject& level = t.world.Create("level");
  // Kept inactive while it is assembled, so the generator does not start before the parts, blocks
  // and template fields are in place.
  level.SetActive(false);
  auto part = [&](const char* name) -> GameObject& {
    GameObject& object = t.world.scene.CreateObject(name, &level.transform());
    object.AddComponent<MeshFilter>(Primitives::Cube());
    return object;
  };
  // Order among the children matters: this tmp_ part precedes house_collider and must stay active,
  // while tmp_scaffold follows it and must be switched off.
  GameObject& early = part("tmp_before_the_collider");
  GameObject& collider = part("house_collider");
  // Starts inactive so that the later check proves the conversion switched it on.
  collider.SetActive(false);
  GameObject& trigger = part("house_trigger");
  GameObject& helper = part("tmp_scaffold");
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  t.world.scene.Instantiate(*t.templates.blocks[4].templateBlock, {0, 1.75f, 0}, turned, &level.transform());
  t.world.scene.Instantiate(*t.templates.blocks[4].templateBlock, {0, 5.3f, 0}, turned, &level.transform());
  t.world.scene.Instantiate(*t.templates.blocks[0].templateBlock, {6, 1.75f, 0}, Quaternion::identity(),
                            &level.transform());
  auto& generator = level.AddComponent<UniversalBuildingGenerator>();
  for (int kind = 0; kind < kBlockKindCount; ++kind)
    *generator.TemplateField(kind) = t.templates.blocks[size_t(kind)].converterTemplate;

  LogCapture log;
  // Activation makes the generator eligible to start, and the step that follows gives it the frame
  // in which it converts the level.
  level.SetActive(true);
  t.world.Step();
  // The logged total is 3: only the template blocks count, not the four house parts.
  EXPECT_TRUE(log.Contains("Всего блоков: 3"));

  GameObject* root = t.world.scene.Find("building_");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->transform().children().size(), 3u);
  for (Transform* block : root->transform().children()) {
    EXPECT_TRUE(block->gameObject().activeSelf());
    EXPECT_EQ(block->gameObject().tag, "brick");
    auto* body = block->gameObject().GetComponent<Rigidbody>();
    // Converted blocks stand fixed at first: kinematic, with all movement and rotation frozen.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
  }
  const Transform& first = *root->transform().children()[0];
  EXPECT_LT((first.position() - Vector3(0, 1.75f, 0)).magnitude(), 1e-4f);
  // Rotations are compared by where they send the right vector, since a quaternion and its
  // negative describe the same rotation but differ in their components.
  EXPECT_LT((first.rotation() * Vector3::right() - turned * Vector3::right()).magnitude(), 1e-4f);

  EXPECT_TRUE(collider.activeSelf());
  EXPECT_EQ(collider.layer(), Layers::NameToLayer("bricksCollider"));
  EXPECT_NE(collider.GetComponent<MeshCollider>(), nullptr);
  // The collider part keeps its shape for physics but must not be drawn.
  EXPECT_FALSE(collider.GetComponent<MeshRenderer>()->visible);
  EXPECT_FALSE(trigger.activeSelf());
  ASSERT_NE(trigger.GetComponent<HideCollider>(), nullptr);
  // The trigger has to point at this level's own collider part, because that is the object
  // HideCollider later switches off.
  EXPECT_EQ(trigger.GetComponent<HideCollider>()->houseCollider.get(), &collider);
  EXPECT_TRUE(trigger.GetComponent<MeshCollider>()->isTrigger());
  EXPECT_FALSE(helper.activeSelf());
  EXPECT_TRUE(early.activeSelf());
  // The generator removes itself once done, so the conversion cannot run a second time on the same
  // level.
  EXPECT_EQ(level.GetComponent<UniversalBuildingGenerator>(), nullptr);
  EXPECT_TRUE(t.world.scene.FindGameObjectsWithTag("buildTag").empty());
}

}  // namespace
}  // namespace rubble
