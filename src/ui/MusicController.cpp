/*
 * Polls the audio source each frame and starts a random clip whenever it is idle.
 */
#include "ui/MusicController.h"

#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace rubble {

void MusicController::Awake() {
  // Two 32-bit draws fill the upper and lower halves of the state.
  rng_ = seed ? seed : (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
}

void MusicController::Start() {
  audioSource = GetComponent<AudioSource>();
  if (!audioSource) Log::Warning("music: the music player's object has no AudioSource; no music plays");
}

int MusicController::NextIndex() {
  // PCG step with an output mix; uniform over the list by rejection of the short last run.
  const std::uint64_t count = musicList.size();
  // The list must not be empty, as count divides here. With 3 clips the limit is 4294967295: that
  // one value is drawn again, and each index keeps 1431655765 values.
  const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % count);
  std::uint64_t x;
  do {
    rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
    x = rng_ ^ (rng_ >> 29);
    x = (x * 0xbf58476d1ce4e5b9ull) >> 32;
  } while (x >= limit);
  return int(x % count);
}

void MusicController::Update() {
  if (!audioSource || audioSource->isPlaying()) return;
  if (musicList.empty()) {
    if (!warnedEmpty_) Log::Warning("music: musicList is empty; no music plays");
    warnedEmpty_ = true;
    return;
  }
  currentIndex = NextIndex();
  const AudioClipPtr& clip = musicList[size_t(currentIndex)];
  // The source stays idle after a null clip, so the next frame picks again.
  if (!clip) return;
  audioSource->clip = clip;
  audioSource->Play();
  ++piecesStarted;
}

}  // namespace rubble
