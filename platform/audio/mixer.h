// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The mixer behind the audio output: a few sounds played once, each after a delay, and one
// looping sound, added up at their volumes into 16-bit mono samples. It knows no device: the
// output calls Mix from its own thread, under its lock.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class Mixer {
 public:
  // At most this many sounds play at once; one more is dropped.
  static constexpr size_t voiceCount = 16;

  // Plays the samples once at volume 0..100, starting after `delay` frames of the next Mix. The
  // samples must stay until they have played or Stop is called.
  void Play(std::span<const int16_t> samples, int volume, size_t delay = 0);
  // Plays the samples over and over at volume 0..100 in place of the loop playing now; empty
  // samples stop the loop.
  void Loop(std::span<const int16_t> samples, int volume);
  // Silences everything.
  void Stop();
  // Writes the next out.size() samples: the sounds' sum, cut to the 16-bit range.
  void Mix(std::span<int16_t> out);

 private:
  struct Voice {
    std::span<const int16_t> samples;
    size_t at = 0;     // the next sample
    size_t delay = 0;  // frames still to wait
    int volume = 0;
  };
  std::array<Voice, voiceCount> voices;
  Voice loop;
};

}  // namespace platform
