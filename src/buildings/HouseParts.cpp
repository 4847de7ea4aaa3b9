#include "buildings/HouseParts.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "buildings/HideCollider.h"

namespace rubble {

namespace {

MeshRef MeshOf(const GameObject& part) {
  const MeshFilter* filter = part.GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh())
    Log::Warning("house part '" + part.name + "' has no mesh; its collider takes no part until one is set");
  return filter ? filter->sharedMesh() : nullptr;
}

}  // namespace

bool NameContains(const GameObject& object, const char* text) { return object.name.find(text) != std::string::npos; }

void HideRenderer(GameObject& part) {
  MeshRenderer* renderer = part.GetComponent<MeshRenderer>();
  if (!renderer) renderer = &part.AddComponent<MeshRenderer>();
  renderer->visible = false;
}

void MakeHouseCollider(GameObject& part) {
  const int layer = Layers::NameToLayer("bricksCollider");
  if (layer >= 0) part.SetLayer(layer);
  part.AddComponent<MeshCollider>(MeshOf(part));
  HideRenderer(part);
}

void MakeTriggerShell(GameObject& part, GameObject& houseCollider) {
  auto& collider = part.AddComponent<MeshCollider>(MeshOf(part), true);
  collider.SetIsTrigger(true);
  part.AddComponent<HideCollider>().houseCollider = &houseCollider;
  HideRenderer(part);
}

}  // namespace rubble
