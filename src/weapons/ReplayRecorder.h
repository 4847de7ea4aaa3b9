#pragma once
// Records what play shows, once per physics step, into a ReplayBuffer: every shown mesh
// renderer of the scene (blocks, fragments, ball, rocket, charge, robot limbs, the earthquake
// plate, the ground) gets a slot, and a step keeps only the slots that moved, appeared or were
// hidden in it. A renderer whose object did not change since the last step costs a comparison
// of its transform chain's change stamps and its colour (sleeping and frozen bodies are never
// written to, so they cost nothing more); its mesh and layer are read again when it appears,
// its world scale when its own scale or an ancestor changes (meshes and layers are not
// changed under a shown renderer in play).
//
//   auto& recorder = scene.AddSystem<ReplayRecorder>(scene);   // after the PhysicsWorld
//   recorder.SetRecording(true);                               // play started
//   ... physics steps ...
//   recorder.Clear();                                          // restart, menu
//
// Being a scene system added after the physics world, its PhysicsStep runs right after the
// physics of the same step has written the poses. It reads the scene and changes nothing in it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "weapons/ReplayBuffer.h"

namespace rubble {

class MeshRenderer;
class Scene;
class Transform;

class ReplayRecorder final : public SceneSystem {
 public:
  explicit ReplayRecorder(Scene& scene, const ReplayBuffer::Limits& limits = {});

  // The recorder of `scene`, or null when it has none.
  static ReplayRecorder* Of(const Scene& scene);

  // Off by default: the menu's attract scene and the construction editor are not recorded.
  void SetRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  // Forgets everything recorded (the next step starts from a full picture).
  void Clear();

  void PhysicsStep(float dt) override;
  // Records the scene as it is now, as if a physics step had just ended at game time `time`.
  void RecordStep(double time);

  const ReplayBuffer& buffer() const { return buffer_; }
  // The slot `renderer` was last recorded in, or -1 when it is not followed.
  std::int64_t SlotOf(const MeshRenderer& renderer) const;
  // Renderers followed now (shown in the last recorded step, or waiting to be forgotten).
  std::size_t trackedCount() const { return tracks_.size() - freeTracks_.size(); }

 private:
  struct Track {
    Ref<MeshRenderer> renderer;
    const MeshRenderer* address = nullptr;
    std::uint64_t id = 0;                  // the renderer's instance id
    const Transform* transform = nullptr;  // the renderer's, alive while the renderer is
    std::uint32_t slot = 0;
    std::uint64_t stamp = 0;        // largest change stamp of its transform chain when last read
    std::uint64_t parentStamp = 0;  // the same of its ancestors alone
    Vector3 localScale;             // its own scale when last read
    std::uint64_t seenStep = 0;
    ReplayPose pose;
    Color color;
    int layer = 0;
    bool transparent = false;
    bool castShadows = true;
    bool shown = false;
  };

  std::uint32_t TrackOf(MeshRenderer& renderer);
  void Observe(MeshRenderer& renderer, std::uint32_t trackIndex);
  bool LookChanged(const Track& track, const MeshRenderer& renderer) const;
  void NewSlot(Track& track, const MeshRenderer& renderer);
  void Restyle(Track& track, const MeshRenderer& renderer);
  void Forget(std::uint32_t index);
  void ForgetDestroyed();
  void HideUnseen();

  Scene& scene_;
  ReplayBuffer buffer_;
  bool recording_ = false;
  std::uint64_t stepIndex_ = 0;
  std::vector<Track> tracks_;
  std::vector<std::uint32_t> freeTracks_;
  std::unordered_map<const MeshRenderer*, std::uint32_t> trackOf_;
  // The track of each registry position as last seen, so most lookups skip the map.
  std::vector<std::uint32_t> registryTrack_;
  std::vector<std::uint32_t> shownTracks_;  // tracks shown after the last step
  std::vector<std::uint32_t> seenTracks_;   // tracks seen in this step
  std::vector<ReplayPose> changes_;
};

}  // namespace rubble
