#include "content/ContentLayers.h"

namespace rubble {

void DefineGameLayers() {
  Layers::Define(layers::kBricks, "bricks");
  Layers::Define(layers::kBricksCollider, "bricksCollider");
  Layers::Define(layers::kGround, "ground");
  Layers::Define(layers::kBuildBlocks, "buildBlocks");
  Layers::Define(layers::kParts, "parts");
  Layers::Define(layers::kWeapons, "weapons");
  Layers::Define(layers::kRobot, "robot");
  Layers::Define(layers::kMeasure, "measure");
  Layers::Define(layers::kRobotLaunch, "robotLaunch");
  Layers::Define(layers::kQuakeBase, "quakeBase");
}

LayerMask BrickLayerMask() {
  LayerMask mask = LayerMask::Of(0);
  for (int layer : {layers::kBricks, layers::kGround, layers::kBuildBlocks, layers::kParts, layers::kRobot})
    mask.value |= LayerMask::Of(layer).value;
  return mask;
}

LayerMask ProbeLayerMask() { return LayerMask::Of(layers::kBricks); }

LayerMask EarthquakeLayerMask() { return {LayerMask::Of(layers::kGround).value | LayerMask::Of(layers::kQuakeBase).value}; }

}  // namespace rubble
