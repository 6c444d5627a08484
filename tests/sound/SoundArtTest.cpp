// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The synthesized sounds: each effect is heard, lasts its time and starts and ends in silence;
// each music loop is quiet beside the effects and its end meets its start without a click; a
// sound written as WAV is read whole by the audio output, which refuses another rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/sounds/SoundArt.h"
#include "assets/sounds/Wav.h"
#include "platform/audio/audio.h"
#include "tests/support/TestSupport.h"

namespace {

int Loudest(const SoundSamples& samples) {
  int loudest = 0;
  for (int16_t sample : samples) loudest = std::max(loudest, std::abs(int{sample}));
  return loudest;
}

// The largest jump from one sample to the next; with `wrapping`, from the last to the first too.
int LargestStep(const SoundSamples& samples, bool wrapping) {
  int largest = 0;
  for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  if (wrapping) largest = std::max(largest, std::abs(samples.front() - samples.back()));
  return largest;
}

constexpr int fullScale = 32767;
// A sample this close to 0 is silence to the ear: the start and the end of every sound.
constexpr int quiet = fullScale / 100;

TEST(SoundArtTest, EachEffectIsHeardForItsTimeAndStartsAndEndsInSilence) {
  struct Case {
    Effect effect;
    double seconds;
  } cases[] = {
      {Effect::personWon, 0.35},      {Effect::zoneTaken, 0.7},    {Effect::zoneLost, 0.85},
      {Effect::electionCalled, 1.0},  {Effect::electionWon, 0.95}, {Effect::electionLost, 1.0},
      {Effect::victory, 2.1},         {Effect::gateOpening, 1.4},  {Effect::menuMove, 0.05},
  };
  static_assert(std::size(cases) == effectCount, "one case an effect");
  for (const Case& c : cases) {
    SCOPED_TRACE(effectFile[static_cast<int>(c.effect)]);
    SoundSamples samples = MakeEffect(c.effect);
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(c.seconds * soundRate)));
    EXPECT_GT(Loudest(samples), fullScale / 3);
    EXPECT_LT(std::abs(samples.front()), quiet);
    EXPECT_LT(std::abs(samples.back()), quiet);
    EXPECT_EQ(samples, MakeEffect(c.effect));  // the build makes the same sound every time
  }
}

TEST(SoundArtTest, EachMusicLoopIsQuietAndItsEndMeetsItsStartWithoutAClick) {
  int quietestEffect = fullScale;
  for (int e = 0; e < effectCount; ++e)
    if (static_cast<Effect>(e) != Effect::menuMove)
      quietestEffect = std::min(quietestEffect, Loudest(MakeEffect(static_cast<Effect>(e))));
  for (Music music : {Music::play, Music::title}) {
    SCOPED_TRACE(musicFile[static_cast<int>(music)]);
    SoundSamples loop = MakeMusic(music);
    EXPECT_GT(loop.size(), static_cast<size_t>(5 * soundRate));
    EXPECT_GT(Loudest(loop), fullScale / 10);
    EXPECT_LT(Loudest(loop), quietestEffect / 2);
    // Round the loop, the step from its last sample to its first is no larger than a step within.
    EXPECT_EQ(LargestStep(loop, true), LargestStep(loop, false));
    EXPECT_LT(std::abs(loop.back() - loop.front()), quiet);
  }
}

TEST(SoundArtTest, AWavFileWrittenIsReadByTheAudioOutputWhole) {
  // SDL's output that plays into nothing (the tests' SDL_AUDIODRIVER), whatever the machine has.
  std::string why;
  ASSERT_TRUE(platform::OpenAudio(soundRate, why)) << why;
  TemporaryFolder folder;
  SoundSamples written = MakeEffect(Effect::zoneTaken);
  const std::string path = folder.Path() + "/zone.wav";
  ASSERT_TRUE(WriteWav(path, written));
  int sound = platform::LoadSound(path, why);
  ASSERT_NE(sound, 0) << why;
  EXPECT_EQ(platform::SoundFrames(sound), written.size());
  // Another rate, or no file, is refused with the reason.
  std::vector<uint8_t> bytes = WavBytes(written);
  bytes[24] = 0x44, bytes[25] = 0xAC;  // 44100 Hz
  folder.Write("fast.wav", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(platform::LoadSound(folder.Path() + "/fast.wav", why), 0);
  EXPECT_NE(why.find("22050"), std::string::npos) << why;
  EXPECT_EQ(platform::LoadSound(folder.Path() + "/none.wav", why), 0);
  platform::CloseAudio();
  EXPECT_EQ(platform::SoundFrames(sound), 0u);
}

}  // namespace
