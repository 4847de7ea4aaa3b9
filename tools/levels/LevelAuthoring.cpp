#include "LevelAuthoring.h"

#include "buildings/ConstructionController.h"
#include "buildings/FixJointsGenerator.h"
#include "content/SceneBuilder.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/RecordStorage.h"

namespace rubble::levels {

namespace {

constexpr int kMaxFrames = 20000;
constexpr const char* kKey = "level";

// The joint limits the probes of the converter templates give (all kinds share them), times
// the blueprint's joint strength.
void ProbeLimits(const ContentTemplates& templates, float strength, LevelRecord& record) {
  for (const BlockKindTemplates& kind : templates.blocks)
    if (kind.converterTemplate)
      if (auto* probe = kind.converterTemplate->GetComponentInChildren<FixJointsGenerator>(true)) {
        record.JointBreakForce = float(probe->breakForce) * strength;
        record.JointBreakTorque = float(probe->breakTorque) * strength;
        return;
      }
}

}  // namespace

AuthoredLevel AuthorLevel(const Blueprint& blueprint) {
  // The records live in memory: authoring never touches the player's files.
  MemoryStorage storage;
  RecordStorage records(storage, "authoring");
  RecordingLocalization localization;
  RecordingAnalytics analytics;
  RecordContext context{records, localization, analytics};

  AuthoredLevel result;
  {
    ManualClock clock(1.0 / 60.0);
    Scene scene(&clock);
    scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings());
    ContentTemplates templates = SceneBuilder::BuildTemplates(scene);
    GameObject& holder = scene.CreateObject("constructionController");
    auto& controller = holder.AddComponent<ConstructionController>(&context);
    static_cast<ConstructionTemplateLists&>(controller) = SceneBuilder::MakeConstructionLists(templates);
    scene.RunFrame();

    BuildingData building;
    building.BlockDataTmpList = blueprint.blocks;
    controller.prefabData->LvlList.Add(kKey, std::move(building));
    controller.prefabData->CurrentConstructionLvlIndexKey = kKey;
    controller.IndexOfCurrentKey();
    controller.StartGeneration();

    const BuildingData* stored = controller.prefabData->LvlList.Find(kKey);
    while (!stored->BlockDataList && result.frames < kMaxFrames) {
      scene.RunFrame();
      ++result.frames;
    }
    Time::SetTimeScale(1);
    result.record.Name = blueprint.name;
    result.record.Building = *stored;
    ProbeLimits(templates, blueprint.jointStrength, result.record);
    if (!stored->BlockDataList) {
      Log::Error("level '" + blueprint.name + "': the generation did not finish in " + std::to_string(kMaxFrames) +
                 " frames");
      return result;
    }
  }
  result.record.BlocksCount = std::int32_t(result.record.Building.BlockDataList->size());
  for (const BlockData& block : *result.record.Building.BlockDataList) result.joints += int(block.FJList.size());
  return result;
}

}  // namespace rubble::levels
