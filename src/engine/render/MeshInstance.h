#pragma once
// One mesh drawn at a given pose without a scene object behind it: what a Renderer's mesh
// source lists in place of the scene's mesh renderers (a recorded picture of the past).
#include "engine/core/Color.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace rubble {

struct MeshInstance {
  const Mesh* mesh = nullptr;  // must stay alive until the frame is drawn
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  Color color = Color::white();
  int layer = 0;  // against each camera's culling mask
  bool transparent = false;
  bool castShadows = true;
};

}  // namespace rubble
