// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The mixer: sounds added at their volumes, each after its delay and once, the loop over and
// over, the sum cut to 16 bits, and no more sounds at once than it has voices.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Samples = std::vector<int16_t>;

Samples Mixed(platform::Mixer& mixer, size_t count) {
  Samples out(count, 1);
  mixer.Mix(out);
  return out;
}

TEST(MixerTest, SoundsAreAddedAtTheirVolumesAfterTheirDelays) {
  const Samples tone = {1000, -2000, 3000};
  const Samples loop = {100, -100};
  struct Case {
    const char* what;
    int volume;
    size_t delay;
    int loopVolume;
    Samples heard;
  } cases[] = {
      {"at full volume", 100, 0, 0, {1000, -2000, 3000, 0, 0, 0}},
      {"at half volume", 50, 0, 0, {500, -1000, 1500, 0, 0, 0}},
      {"silenced", 0, 0, 0, {0, 0, 0, 0, 0, 0}},
      {"beyond 100", 250, 0, 0, {1000, -2000, 3000, 0, 0, 0}},
      {"after a delay", 100, 2, 0, {0, 0, 1000, -2000, 3000, 0}},
      {"over the loop", 100, 1, 100, {100, 900, -1900, 2900, 100, -100}},
      {"over the loop at a tenth", 100, 0, 10, {1010, -2010, 3010, -10, 10, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Mixer mixer;
    mixer.Loop(loop, c.loopVolume);
    mixer.Play(tone, c.volume, c.delay);
    EXPECT_EQ(Mixed(mixer, 6), c.heard);
  }
}

TEST(MixerTest, ASoundPlaysOnceAcrossMixesAndTheLoopGoesOnWhereItWas) {
  const Samples tone = {1, 2, 3, 4, 5};
  const Samples loop = {10, 20, 30};
  platform::Mixer mixer;
  mixer.Play(tone, 100, 1);
  mixer.Loop(loop, 100);
  EXPECT_EQ(Mixed(mixer, 3), (Samples{10, 21, 32}));
  EXPECT_EQ(Mixed(mixer, 4), (Samples{13, 24, 35, 10}));
  EXPECT_EQ(Mixed(mixer, 2), (Samples{20, 30}));
  mixer.Loop({}, 100);
  EXPECT_EQ(Mixed(mixer, 2), (Samples{0, 0}));
  // A mix longer than the mixer's own buffer.
  Samples longer(1000, 7);
  mixer.Play(longer, 100);
  Samples out = Mixed(mixer, 1001);
  EXPECT_EQ(Samples(out.begin(), out.end() - 1), longer);
  EXPECT_EQ(out.back(), 0);
  mixer.Play(tone, 100);
  mixer.Stop();
  EXPECT_EQ(Mixed(mixer, 2), (Samples{0, 0}));
}

TEST(MixerTest, TheSumIsCutToSixteenBitsAndSoundsBeyondTheVoicesAreDropped) {
  const Samples loud = {30000, -30000};
  platform::Mixer mixer;
  for (size_t i = 0; i <= platform::Mixer::voiceCount; ++i) mixer.Play(loud, 100);
  EXPECT_EQ(Mixed(mixer, 2), (Samples{32767, -32768}));
  const Samples one = {1};
  for (size_t i = 0; i <= platform::Mixer::voiceCount; ++i) mixer.Play(one, 100);
  EXPECT_EQ(Mixed(mixer, 1), Samples{static_cast<int16_t>(platform::Mixer::voiceCount)});
}

}  // namespace
