#include "content/FragmentGroups.h"

#include <algorithm>

#include "buildings/BlockCatalogue.h"
#include "content/BlockShapes.h"
#include "content/BuildingTunables.h"
#include "content/ContentLayers.h"
#include "content/FragmentLibrary.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "weapons/ResetPosition.h"

namespace rubble {

namespace t = tunables;

GameObject& MakePartGroup(Scene& scene, int kind, int variant) {
  const FragmentSet& set = FragmentSetOf(kind, variant);
  const t::BlockKindTuning& tuning = t::kBlockKinds[size_t(set.kind)];
  GameObject& group = scene.CreateTemplate(PartGroupKey(BlockKindName(set.kind), set.variant));
  group.SetLayer(layers::kParts);
  double blockVolume = BlockShapeOf(set.kind).volume();
  for (const Fragment& piece : set.fragments) {
    GameObject& part = scene.CreateObject("part", &group.transform());
    part.tag = "brickPart";
    part.SetLayer(layers::kParts);
    part.transform().SetLocalPosition(piece.center);
    part.AddComponent<MeshFilter>(piece.mesh);
    auto& renderer = part.AddComponent<MeshRenderer>(tuning.color);
    renderer.transparent = tuning.color.a < 1;
    renderer.castShadows = !renderer.transparent;
    auto& body = part.AddComponent<Rigidbody>();
    body.SetMass(std::max(0.01f, float(tuning.mass * piece.volume / blockVolume)));
    body.SetDrag(t::kFragmentDrag);
    body.SetAngularDrag(t::kFragmentAngularDrag);
    body.SetMaxLinearVelocity(t::kRubbleMaxSpeed);
    part.AddComponent<MeshCollider>(piece.mesh, true);
    part.AddComponent<ResetPosition>();
  }
  return group;
}

}  // namespace rubble
