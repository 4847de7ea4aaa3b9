#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/core/Log.h"

namespace rubble {
namespace {

class ChannelLevels : public ::testing::TestWithParam<VoiceMix> {};

// The mixer's channel volume has only 128 steps; the panning bytes must make up the rest so
// that a distant explosion at 1 % is not played at 0 % or 1.6 %.
TEST_P(ChannelLevels, ReproduceTheGainOfEachEar) {
  VoiceMix mix = GetParam();
  auto levels = SdlAudioBackend::LevelsFor(mix);
  ASSERT_GE(levels.volume, 0);
  ASSERT_LE(levels.volume, 128);
  float left = levels.volume / 128.0f * levels.left / 255.0f;
  float right = levels.volume / 128.0f * levels.right / 255.0f;
  EXPECT_NEAR(left, mix.left, std::max(0.01f * mix.left, 1e-4f));
  EXPECT_NEAR(right, mix.right, std::max(0.01f * mix.right, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Table, ChannelLevels,
                         ::testing::Values(VoiceMix{1, 1}, VoiceMix{0, 0}, VoiceMix{0.12f, 0.12f},
                                           VoiceMix{0.2f, 1}, VoiceMix{1, 0.2f}, VoiceMix{0.01f, 0.002f},
                                           VoiceMix{0.0015f, 0.0015f}, VoiceMix{0.5f, 0}));

TEST(ChannelLevels, ClampOutOfRangeGains) {
  auto loud = SdlAudioBackend::LevelsFor({3, -1});
  EXPECT_EQ(loud.volume, 128);
  EXPECT_EQ(loud.left, 255);
  EXPECT_EQ(loud.right, 0);
  EXPECT_EQ(SdlAudioBackend::LevelsFor({NAN, NAN}).volume, 0);
}

TEST(OpenWindowAudioBackend, FallsBackToSilenceWithoutASoundDevice) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  std::unique_ptr<AudioBackend> backend = OpenWindowAudioBackend();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->name(), "silent");
  EXPECT_TRUE(log.Contains("runs without sound"));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// SDL's "disk" driver stands in for a sound card: it writes the mixed output to a file, a
// little faster than real time, so the whole SDL2_mixer path can be checked on any machine.
class DiskDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    path = std::filesystem::temp_directory_path() / ("rubble-audio-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    backend = SdlAudioBackend::Open(8);
    if (!backend) GTEST_SKIP() << "SDL's disk audio driver is not available";
  }
  void TearDown() override {
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::filesystem::remove(path);
  }
  bool WaitUntilEnded(AudioBackend::VoiceId voice) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (backend->IsPlaying(voice))
      if (std::chrono::steady_clock::now() > deadline) return false;
      else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
  }
  // The interleaved 16-bit stereo the device was given.
  std::vector<std::int16_t> Output() {
    backend.reset();
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  std::filesystem::path path;
  std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(DiskDevice, PlaysAClipThroughToItsEndInTheEarItIsPannedTo) {
  AudioBackend::VoiceId voice = backend->Play({testing::Tone(0.2), 1, false, {0, 0.5f}});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend->IsPlaying(voice));
  ASSERT_TRUE(WaitUntilEnded(voice));
  std::vector<std::int16_t> out = Output();
  int peakLeft = 0, peakRight = 0, framesHeard = 0;
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    peakLeft = std::max(peakLeft, std::abs(int(out[i])));
    peakRight = std::max(peakRight, std::abs(int(out[i + 1])));
    framesHeard += out[i + 1] != 0;
  }
  EXPECT_EQ(peakLeft, 0);
  EXPECT_NEAR(peakRight, 0.25 * 32767, 0.02 * 32767);  // a 0.5 tone at gain 0.5
  EXPECT_NEAR(framesHeard, 0.2 * 44100, 0.01 * 44100);
}

TEST_F(DiskDevice, StopEndsAVoiceAtOnceAndOldIdsNeverMatchANewVoice) {
  AudioBackend::VoiceId looping = backend->Play({testing::Tone(0.05), 1, true, {1, 1}});
  ASSERT_NE(looping, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_TRUE(backend->IsPlaying(looping));
  backend->Stop(looping);
  EXPECT_FALSE(backend->IsPlaying(looping));

  // Fill every channel, the first with the music; the oldest other voice gives way, and its
  // id stays dead. The voices loop: the disk device plays many times faster than real time,
  // so on a busy machine a one-shot tone could end before it is looked at.
  std::vector<AudioBackend::VoiceId> voices;
  voices.push_back(backend->Play({testing::Tone(5.0), 1, true, {1, 1}, 0}));
  for (int i = 1; i < 9; ++i) voices.push_back(backend->Play({testing::Tone(5.0), 1, true, {1, 1}}));
  EXPECT_TRUE(backend->IsPlaying(voices[0]));
  EXPECT_FALSE(backend->IsPlaying(voices[1]));
  for (int i = 2; i < 9; ++i) EXPECT_TRUE(backend->IsPlaying(voices[std::size_t(i)])) << i;
  EXPECT_EQ(backend->Play({testing::Tone(1.0), 1, false, {1, 1}, 200}), 0u);
  EXPECT_EQ(backend->channelCount(), 8);
}

TEST_F(DiskDevice, PitchAndStereoClipsAreConvertedForTheDevice) {
  AudioBackend::VoiceId fast = backend->Play({testing::Tone(0.2, 22050, 2), 2, false, {1, 1}});
  ASSERT_NE(fast, 0u);
  ASSERT_TRUE(WaitUntilEnded(fast));
  std::vector<std::int16_t> out = Output();
  int framesHeard = 0;
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) framesHeard += out[i] != 0;
  EXPECT_NEAR(framesHeard, 0.1 * 44100, 0.01 * 44100);  // twice as fast: half the time
}

}  // namespace
}  // namespace rubble
