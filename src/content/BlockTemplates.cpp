#include "content/BlockTemplates.h"

#include <string>

#include "buildings/BlockCatalogue.h"
#include "buildings/BlockConstrTrigger.h"
#include "buildings/FixJointsGenerator.h"
#include "content/BlockMeshes.h"
#include "content/BlockShapes.h"
#include "content/BuildingTunables.h"
#include "content/ContentLayers.h"
#include "content/ContentSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "weapons/BrickCheck.h"

namespace rubble {

namespace t = tunables;

namespace {

const t::BlockKindTuning& Tuning(int kind) { return t::kBlockKinds[size_t(kind)]; }

void AddLook(GameObject& block, int kind) {
  block.AddComponent<MeshFilter>(BlockMesh(kind));
  auto& renderer = block.AddComponent<MeshRenderer>(Tuning(kind).color);
  renderer.transparent = Tuning(kind).color.a < 1;
  renderer.castShadows = !renderer.transparent;
}

void AddBoxColliders(GameObject& block, int kind) {
  for (const BlockBox& box : BlockShapeOf(kind).boxes) block.AddComponent<BoxCollider>(box.size, box.center);
}

GameObject& AddMarker(Scene& scene, GameObject& block, int kind, const char* name, const Color& color) {
  GameObject& marker = scene.CreateObject(name, &block.transform());
  marker.SetLayer(block.layer());
  marker.transform().SetLocalPosition({0, Tuning(kind).size.y * 0.5f + t::kMarkerAbove, 0});
  marker.transform().SetLocalScale(Vector3::one() * t::kMarkerSize);
  marker.AddComponent<MeshFilter>(Primitives::Cube());
  marker.AddComponent<MeshRenderer>(color);
  marker.SetActive(false);
  return marker;
}

void AddProbes(Scene& scene, GameObject& block, int kind) {
  for (const Vector3& position : JointProbePositions(kind)) {
    GameObject& probe = scene.CreateObject("jointProbe", &block.transform());
    probe.transform().SetLocalPosition(position);
    probe.transform().SetLocalScale(Vector3::one() * t::kProbeScale);
    auto& generator = probe.AddComponent<FixJointsGenerator>();
    generator.rbLayerMask = ProbeLayerMask();
    generator.breakForce = t::kProbeBreakForce;
    generator.breakTorque = t::kProbeBreakTorque;
    generator.massScale = t::kProbeMassScale;
    generator.connectedMassScale = t::kProbeConnectedMassScale;
  }
}

bool IsWallLike(int kind) {
  switch (kind) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 8: case 9: return true;
    default: return false;
  }
}

}  // namespace

GameObject& MakeTemplateBlock(Scene& scene, int kind) {
  GameObject& block = scene.CreateTemplate(std::string(BlockKindName(kind)));
  block.tag = "buildTag";
  block.SetLayer(layers::kBuildBlocks);
  AddLook(block, kind);
  auto& body = block.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  AddBoxColliders(block, kind);
  Vector3 inset = Vector3::one() * t::kTriggerInset;
  block.AddComponent<BoxCollider>(Tuning(kind).size - inset).SetIsTrigger(true);
  auto& trigger = block.AddComponent<BlockConstrTrigger>();
  trigger.red = &AddMarker(scene, block, kind, "red", t::kMarkerRed);
  trigger.green = &AddMarker(scene, block, kind, "green", t::kMarkerGreen);
  return block;
}

GameObject& MakeBreakableBlock(Scene& scene, int kind, bool withProbes, AudioMixerGroup* sfx) {
  std::string_view name = BlockKindName(kind);
  GameObject& block = scene.CreateTemplate(std::string(name));
  block.tag = "brick";
  block.SetLayer(layers::kBricks);
  AddLook(block, kind);
  auto& body = block.AddComponent<Rigidbody>();
  body.SetMass(Tuning(kind).mass);
  body.SetMaxLinearVelocity(t::kRubbleMaxSpeed);
  AddBoxColliders(block, kind);
  auto& check = block.AddComponent<BrickCheck>();
  check.minMagnitude = Tuning(kind).minMagnitude;
  check.brickTag = PartKeyPrefix(name);
  auto& knock = block.AddComponent<AudioSource>();
  knock.clip = content_sounds::BlockKnock();
  knock.spatialBlend = 1;
  knock.minDistance = t::kBlockKnockMinDistance;
  knock.maxDistance = t::kBlockKnockMaxDistance;
  knock.volume = t::kBlockKnockVolume;
  knock.pitch = IsGlassKind(name) ? 1.8f : 1.0f;  // a higher, brittle knock for glass
  knock.outputAudioMixerGroup = sfx;
  if (withProbes) AddProbes(scene, block, kind);
  return block;
}

std::vector<Vector3> JointProbePositions(int kind) {
  Vector3 h = Tuning(kind).size * 0.5f;
  std::vector<Vector3> at;
  if (IsWallLike(kind)) {
    // Sides meet the next wall along the row; top and bottom the storeys and floors.
    for (float side : {-1.0f, 1.0f}) {
      if (h.y >= 3)
        for (float y : {-h.y / 2, h.y / 2}) at.push_back({side * h.x, y, 0});
      else
        at.push_back({side * h.x, 0, 0});
    }
    for (float y : {-h.y, h.y}) {
      if (h.x >= 2)
        for (float x : {-h.x / 2, h.x / 2}) at.push_back({x, y, 0});
      else
        at.push_back({0, y, 0});
    }
  } else if (kind == 6) {  // support beam: ends, and columns or walls above and below
    for (float side : {-1.0f, 1.0f}) at.push_back({side * h.x, 0, 0});
    for (float y : {-h.y, h.y})
      for (float x : {-h.x + 0.6f, 0.0f, h.x - 0.6f}) at.push_back({x, y, 0});
  } else if (kind == 7) {  // column: what it stands on and what it carries
    at.push_back({0, -h.y, 0});
    at.push_back({0, h.y, 0});
  } else if (kind == 10) {  // stairs: the floor below, the landing at the top, walls beside
    for (float x : {-h.x / 2, h.x / 2}) at.push_back({x, -h.y, 0});
    at.push_back({h.x, h.y - 0.3f, 0});
    at.push_back({-h.x, -h.y + 0.3f, 0});
    for (float z : {-h.z, h.z}) at.push_back({0, -h.y / 2, z});
  } else {  // floor slab: the walls along its four edges
    for (float x : {-h.x, h.x})
      for (float z : {-h.z / 2, h.z / 2}) at.push_back({x, 0, z});
    for (float z : {-h.z, h.z})
      for (float x : {-h.x / 2, h.x / 2}) at.push_back({x, 0, z});
  }
  return at;
}

float PlacementCorrection(int kind) { return Tuning(kind).size.y * 0.5f + t::kPlaceLift; }

}  // namespace rubble
