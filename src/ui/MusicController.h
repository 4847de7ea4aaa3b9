#pragma once
// The background music player, on its own scene object with an AudioSource: whenever the
// source is not playing (at start, and each time a piece has played through) it picks one of
// `musicList` at random (each equally likely, repeats allowed) and plays it once. So music
// plays clip after clip in every screen. The source is routed to the "Music" mixer group by
// the scene (its volume slider), and the sound switch's listener volume silences it with
// everything else.
//
// The picks come from the player's own generator, so music never shifts the game's random
// rolls (tests and benchmarks repeat exactly with or without it). `seed` 0 draws a seed from
// the system when the player wakes, so each run starts with a different piece.
// An empty `musicList` plays nothing (one log line); a null clip in it is skipped.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rubble {

class AudioSource;

class MusicController final : public Component {
 public:
  std::vector<AudioClipPtr> musicList;
  std::uint64_t seed = 0;

  // State (read by tests).
  Ref<AudioSource> audioSource;  // the source on this object, taken at start
  int currentIndex = -1;         // the piece last started
  int piecesStarted = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int NextIndex();
  std::uint64_t rng_ = 0;
  bool warnedEmpty_ = false;
};

}  // namespace rubble
