#include "weapons/ReplayRecorder.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace rubble {

namespace {

constexpr std::uint32_t kNoTrack = ~std::uint32_t(0);
constexpr std::uint64_t kForgetEverySteps = 50;  // destroyed renderers are let go this often
// How far ahead of the renderer being read its successors are fetched (RecordStep).
constexpr size_t kRendererAhead = 8;
constexpr size_t kTransformAhead = 4;

// The largest change stamp of the transform's ancestors (0 for a root).
std::uint64_t ParentStamp(const Transform& transform) {
  std::uint64_t stamp = 0;
  for (const Transform* p = transform.parent(); p; p = p->parent()) stamp = std::max(stamp, p->changeStamp());
  return stamp;
}

ReplayPose Hiding(std::uint32_t slot) {
  ReplayPose change;
  change.slot = slot;
  change.flags = ReplayPose::kHides;
  return change;
}

}  // namespace

ReplayRecorder::ReplayRecorder(Scene& scene, const ReplayBuffer::Limits& limits) : scene_(scene), buffer_(limits) {}

ReplayRecorder* ReplayRecorder::Of(const Scene& scene) { return scene.GetSystem<ReplayRecorder>(); }

void ReplayRecorder::Clear() {
  buffer_.Clear();
  tracks_.clear();
  freeTracks_.clear();
  trackOf_.clear();
  registryTrack_.clear();
  shownTracks_.clear();
}

std::int64_t ReplayRecorder::SlotOf(const MeshRenderer& renderer) const {
  auto found = trackOf_.find(&renderer);
  if (found == trackOf_.end() || tracks_[found->second].renderer.get() != &renderer) return -1;
  return tracks_[found->second].slot;
}

void ReplayRecorder::PhysicsStep(float) {
  if (recording_) RecordStep(Time::timeAsDouble());
}

void ReplayRecorder::RecordStep(double time) {
  ++stepIndex_;
  changes_.clear();
  seenTracks_.clear();
  const std::vector<MeshRenderer*>& all = RenderRegistry<MeshRenderer>::all();
  if (registryTrack_.size() < all.size()) registryTrack_.resize(all.size(), kNoTrack);
  for (size_t i = 0; i < all.size(); ++i) {
    // Each renderer and its transform is a cache miss of its own, and most of a step's cost
    // when little moves: ask for them a few renderers ahead so the misses overlap. (Written
    // here, not in a function: a call holding only prefetches is dropped by the optimizer.)
    if (i + kRendererAhead < all.size()) {
      const char* ahead = reinterpret_cast<const char*>(all[i + kRendererAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
      const std::uint32_t track = registryTrack_[i + kRendererAhead];
      if (track < tracks_.size()) {
        const char* entry = reinterpret_cast<const char*>(&tracks_[track]);
        for (size_t line = 0; line < sizeof(Track); line += 64) __builtin_prefetch(entry + line);
      }
    }
    if (i + kTransformAhead < all.size()) {
      const std::uint32_t ahead = registryTrack_[i + kTransformAhead];
      if (ahead < tracks_.size() && tracks_[ahead].transform) {
        const char* transform = reinterpret_cast<const char*>(tracks_[ahead].transform);
        __builtin_prefetch(transform);
        __builtin_prefetch(transform + 64);
      }
    }
    MeshRenderer& renderer = *all[i];
    if (!renderer.visible || !renderer.isActiveAndEnabled()) continue;
    std::uint32_t track = registryTrack_[i];
    // The id tells a renderer from a later one at the same address without reading its Ref.
    if (track >= tracks_.size() || tracks_[track].address != &renderer || tracks_[track].id != renderer.instanceId()) {
      if (&renderer.scene() != &scene_ || !renderer.mesh()) continue;
      registryTrack_[i] = track = TrackOf(renderer);
    }
    Observe(renderer, track);
  }
  HideUnseen();
  if (stepIndex_ % kForgetEverySteps == 0) ForgetDestroyed();
  buffer_.AddStep(time, changes_);
}

std::uint32_t ReplayRecorder::TrackOf(MeshRenderer& renderer) {
  auto found = trackOf_.find(&renderer);
  if (found != trackOf_.end()) {
    Track& track = tracks_[found->second];
    if (track.renderer.get() == &renderer) return found->second;
    // A new renderer where a destroyed one lived: the old slot ends, the track starts over.
    Forget(found->second);
  }
  std::uint32_t index;
  if (!freeTracks_.empty()) {
    index = freeTracks_.back();
    freeTracks_.pop_back();
  } else {
    index = std::uint32_t(tracks_.size());
    tracks_.emplace_back();
  }
  Track& track = tracks_[index];
  track = Track{};
  track.renderer = &renderer;
  track.address = &renderer;
  track.id = renderer.instanceId();
  track.transform = &renderer.transform();
  NewSlot(track, renderer);
  trackOf_[&renderer] = index;
  return index;
}

void ReplayRecorder::Forget(std::uint32_t index) {
  Track& track = tracks_[index];
  if (track.shown) changes_.push_back(Hiding(track.slot));
  buffer_.RetireSlot(track.slot);
  if (auto at = trackOf_.find(track.address); at != trackOf_.end() && at->second == index) trackOf_.erase(at);
  track = Track{};
  freeTracks_.push_back(index);
}

bool ReplayRecorder::LookChanged(const Track& track, const MeshRenderer& renderer) const {
  if (!(renderer.color == track.color) || renderer.transparent != track.transparent ||
      renderer.castShadows != track.castShadows)
    return true;
  // Meshes and layers are not changed under a shown renderer in play: read when it appears.
  return !track.shown &&
         (renderer.mesh() != buffer_.look(track.slot).mesh.get() || renderer.gameObject().layer() != track.layer);
}

void ReplayRecorder::NewSlot(Track& track, const MeshRenderer& renderer) {
  ReplayLook look;
  if (const MeshFilter* filter = renderer.GetComponent<MeshFilter>()) look.mesh = filter->sharedMesh();
  look.color = renderer.color;
  look.scale = renderer.transform().lossyScale();
  look.layer = renderer.gameObject().layer();
  look.transparent = renderer.transparent;
  look.castShadows = renderer.castShadows;
  track.color = look.color;
  track.layer = look.layer;
  track.localScale = renderer.transform().localScale();
  track.parentStamp = ParentStamp(renderer.transform());
  track.transparent = look.transparent;
  track.castShadows = look.castShadows;
  track.slot = buffer_.AddSlot(std::move(look));
}

void ReplayRecorder::Restyle(Track& track, const MeshRenderer& renderer) {
  // A look is fixed for its slot: the shown slot ends here and a new one appears.
  if (track.shown) changes_.push_back(Hiding(track.slot));
  buffer_.RetireSlot(track.slot);
  NewSlot(track, renderer);
  track.shown = false;
}

void ReplayRecorder::Observe(MeshRenderer& renderer, std::uint32_t index) {
  Track& track = tracks_[index];
  track.seenStep = stepIndex_;
  seenTracks_.push_back(index);
  // Most renderers are still: their stamps and colour are all that is read of them.
  const Transform& transform = *track.transform;
  const std::uint64_t parents = ParentStamp(transform);
  const std::uint64_t stamp = std::max(transform.changeStamp(), parents);
  if (track.shown && stamp == track.stamp && renderer.color == track.color) return;
  if (LookChanged(track, renderer)) Restyle(track, renderer);
  track.stamp = stamp;
  // The world scale is read again only when the object's own scale or an ancestor changed.
  if (track.shown && (!(transform.localScale() == track.localScale) || parents != track.parentStamp) &&
      !(transform.lossyScale() == buffer_.look(track.slot).scale))
    Restyle(track, renderer);
  track.localScale = transform.localScale();
  track.parentStamp = parents;
  ReplayPose pose;
  pose.slot = track.slot;
  pose.SetPose(transform.position(), transform.rotation());
  if (track.shown && pose.SamePose(track.pose)) return;
  if (!track.shown) pose.flags |= ReplayPose::kAppears;
  track.pose = pose;
  track.shown = true;
  changes_.push_back(pose);
}

void ReplayRecorder::HideUnseen() {
  for (std::uint32_t index : shownTracks_) {
    Track& track = tracks_[index];
    if (!track.shown || track.seenStep == stepIndex_) continue;
    changes_.push_back(Hiding(track.slot));
    track.shown = false;
  }
  shownTracks_.swap(seenTracks_);
}

void ReplayRecorder::ForgetDestroyed() {
  for (std::uint32_t i = 0; i < tracks_.size(); ++i)
    if (tracks_[i].address && !tracks_[i].shown && !tracks_[i].renderer) Forget(i);
}

}  // namespace rubble
