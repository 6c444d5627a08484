// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/audio/mixer.h"

#include <algorithm>

namespace platform {

namespace {

int Percent(int volume) { return std::clamp(volume, 0, 100); }

}  // namespace

void Mixer::Play(std::span<const int16_t> samples, int volume, size_t delay) {
  if (samples.empty()) return;
  for (Voice& voice : voices)
    if (voice.samples.empty()) {
      voice = {samples, 0, delay, Percent(volume)};
      return;
    }
}

void Mixer::Loop(std::span<const int16_t> samples, int volume) { loop = {samples, 0, 0, Percent(volume)}; }

void Mixer::Stop() {
  voices = {};
  loop = {};
}

void Mixer::Mix(std::span<int16_t> out) {
  // The sum is made a piece at a time in a buffer of its own: the output's thread allocates nothing.
  constexpr size_t piece = 256;
  std::array<int32_t, piece> sum;
  for (size_t done = 0; done < out.size(); done += piece) {
    const size_t count = std::min(piece, out.size() - done);
    sum.fill(0);
    for (Voice& voice : voices) {
      if (voice.samples.empty()) continue;
      size_t i = std::min(voice.delay, count);
      voice.delay -= i;
      for (; i < count && voice.at < voice.samples.size(); ++i) sum[i] += voice.samples[voice.at++] * voice.volume / 100;
      if (voice.at == voice.samples.size()) voice = {};
    }
    if (!loop.samples.empty())
      for (size_t i = 0; i < count; ++i) {
        sum[i] += loop.samples[loop.at] * loop.volume / 100;
        loop.at = (loop.at + 1) % loop.samples.size();
      }
    for (size_t i = 0; i < count; ++i) out[done + i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
  }
}

}  // namespace platform
