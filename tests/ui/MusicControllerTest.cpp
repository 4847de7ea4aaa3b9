// The music player in a silent audio scene with short pieces, so that many pieces follow each
// other within a few seconds.
#include "ui/MusicController.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioTestSupport.h"

namespace rubble::testing {
namespace {

class MusicControllerTest : public ::testing::Test {
 protected:
  // The holder stays inactive while its components are added, so a test can fill musicList first
  // and start the player with SetActive(true).
  MusicControllerTest() {
    // Lengths of 0.25, 0.30 and 0.35.
    for (int i = 0; i < 3; ++i) pieces.push_back(Tone(0.25 + 0.05 * i, 44100, 2, "piece"));
    holder = &audio.world.Create("music");
    holder->SetActive(false);
    source = &holder->AddComponent<AudioSource>();
    source->outputAudioMixerGroup = audio.audio->mixer().FindGroup("Music");
    music = &holder->AddComponent<MusicController>();
    // A fixed seed repeats the same picks on each run, so the check that every piece played cannot
    // fail by chance.
    music->seed = 7;
  }
  // The clip the music voice plays now, or null.
  AudioClipPtr Playing() const {
    // back() needs a non-empty list, hence the test for empty first.
    auto voices = audio.backend->PlayingVoices();
    return voices.empty() ? nullptr : voices.back().clip;
  }

  AudioWorld audio;
  std::vector<AudioClipPtr> pieces;
  GameObject* holder = nullptr;
  AudioSource* source = nullptr;
  MusicController* music = nullptr;
};

TEST_F(MusicControllerTest, PlaysPieceAfterPieceWithoutAGapAndPicksEachOfThem) {
  music->musicList = pieces;
  holder->SetActive(true);
  audio.world.Step();
  ASSERT_TRUE(source->isPlaying());
  std::multiset<int> picked;
  int silentFrames = 0;
  int last = -1;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    // Counts a change of index. While piecesStarted is 1 it adds an entry per frame, and a piece
    // that follows itself adds none, so the counts only tell picked from never picked.
    if (music->currentIndex != last || music->piecesStarted == 1) picked.insert(music->currentIndex);
    last = music->currentIndex;
    audio.world.Step();
    silentFrames += !Playing();
    ASSERT_EQ(source->clip, pieces[size_t(music->currentIndex)]);
  }
  // A piece is picked the frame after the last one ended, so no frame ends silent.
  EXPECT_EQ(silentFrames, 0);
  EXPECT_GT(music->piecesStarted, 60);
  for (int i = 0; i < 3; ++i) EXPECT_GT(picked.count(i), 0u) << "piece " << i << " never played";
}

TEST_F(MusicControllerTest, FollowsTheMusicGroupAndTheListenerVolume) {
  music->musicList = pieces;
  holder->SetActive(true);
  audio.world.Step();
  ASSERT_TRUE(Playing());
  // The level is taken as a reference, so the last check needs no fixed gain.
  float full = audio.backend->PlayingVoices().back().mix.left;
  EXPECT_GT(full, 0);
  audio.audio->mixer().SetFloat("Music", -80);
  audio.world.Step();
  EXPECT_EQ(audio.backend->PlayingVoices().back().mix.left, 0);
  // The group goes back to 0 before the listener is muted, so the second silence can come from the
  // listener alone.
  audio.audio->mixer().SetFloat("Music", 0);
  AudioListener::SetVolume(0);
  audio.world.Step();
  EXPECT_EQ(audio.backend->PlayingVoices().back().mix.left, 0);
  AudioListener::SetVolume(1);
  audio.world.Step();
  EXPECT_FLOAT_EQ(audio.backend->PlayingVoices().back().mix.left, full);
}

TEST_F(MusicControllerTest, AnEmptyListPlaysNothingAndSaysSoOnce) {
  // Capturing starts before activation, so a message from the first frame is caught.
  LogCapture log;
  holder->SetActive(true);
  // Ten frames would expose a message repeated per frame.
  audio.world.Step(10);
  EXPECT_FALSE(source->isPlaying());
  int lines = 0;
  for (const std::string& line : log.Texts()) lines += line.find("musicList is empty") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace rubble::testing
