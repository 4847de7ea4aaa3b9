#pragma once
// A service the frame loop drives besides the components (physics world, renderer, audio).
// The scene owns its systems and destroys them after every object, so components may use
// their system until their own destruction.
namespace rubble {

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Once per frame, right after the frame's input is read (Input holds it), before any Start,
  // FixedUpdate or Update: route the input (the UI takes the touches that begin on it).
  virtual void FrameInput() {}
  // Once per fixed step, after every FixedUpdate: step the simulation and deliver its events.
  virtual void PhysicsStep(float /*dt*/) {}
  // Once per frame, after LateUpdate.
  virtual void Render() {}
  // Once per frame, after every system's Render: what is drawn over the picture (the UI).
  virtual void RenderOverlay() {}
};

}  // namespace rubble
