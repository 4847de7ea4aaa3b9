#pragma once
// What the renderer did in its last frame (read by tests, the frame counter and benchmarks).
namespace rubble {

struct RenderStats {
  int drawCalls = 0;      // every draw call: shadow map, objects, sky, particles
  int batches = 0;        // instanced object draws of the camera passes (one per mesh and material)
  int instances = 0;      // objects drawn by the camera passes
  int triangles = 0;      // triangles of those objects
  int shadowCasters = 0;  // objects drawn into the shadow map
  int particles = 0;      // particles drawn
  int cameras = 0;        // cameras that rendered
  int meshesOnGpu = 0;    // meshes with a GPU copy
  int renderWidth = 0;    // size the world was drawn at (the quality level's render scale)
  int renderHeight = 0;
  int msaaSamples = 0;    // samples per pixel of the world's picture (0: no multisampling)
  double cpuMs = 0;       // real time spent in Render(), GL calls included
  double prepareMs = 0;   // of that: gathering, culling and sorting, before any GL call
};

}  // namespace rubble
