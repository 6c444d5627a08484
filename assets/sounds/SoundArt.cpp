// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "assets/sounds/SoundArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

enum class Wave { sine, triangle, soft, noise };

// One note: its place and length in seconds, a pitch in hertz gliding to endPitch over the note,
// a loudness, the seconds it takes to rise and to fall back, and how fast it fades meanwhile (per
// second; 0 holds it).
struct Note {
  double start, length;
  double pitch, endPitch;
  double gain;
  Wave wave = Wave::sine;
  double attack = 0.005, release = 0.05, fade = 0;
};

// Equal-tempered pitch of a note counted in semitones from A4 (440 Hz).
double Pitch(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// Semitones from A4 of the notes the tables use.
enum Tone { C3 = -21, D3 = -19, E3 = -17, F3 = -16, G3 = -14, A3 = -12, C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0,
            Bb4 = 1, C5 = 3, D5 = 5, Eb5 = 6, E5 = 7, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G6 = 22 };

Note Struck(double start, double length, int tone, double gain, Wave wave = Wave::sine, double fade = 0) {
  return {start, length, Pitch(tone), Pitch(tone), gain, wave, 0.005, std::min(0.08, length / 2), fade};
}

// A wave's value at a phase counted in turns; noise comes from its own generator.
double WaveAt(Wave wave, double phase, uint32_t& noise) {
  double turn = phase - std::floor(phase);
  switch (wave) {
    case Wave::sine: return std::sin(2 * std::numbers::pi * turn);
    case Wave::triangle: return 1 - 4 * std::abs(turn - 0.5);
    case Wave::soft: return std::tanh(3 * std::sin(2 * std::numbers::pi * turn)) / std::tanh(3.0);
    case Wave::noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<double>(noise >> 8) / (1u << 23) - 1;
  }
  return 0;
}

// Adds a note into `into` (whose length it never passes: a note running over the end is cut,
// its envelope falling to silence at the cut).
void Render(const Note& note, std::vector<double>& into) {
  const auto first = static_cast<size_t>(note.start * soundRate);
  if (first >= into.size()) return;
  const size_t count = std::min(static_cast<size_t>(note.length * soundRate), into.size() - first);
  double phase = 0, low = 0;
  uint32_t noise = 12345;
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / soundRate, left = static_cast<double>(count - i) / soundRate;
    double pitch = note.pitch + (note.endPitch - note.pitch) * t / note.length;
    double envelope = std::min({1.0, t / note.attack, left / note.release}) * std::exp(-note.fade * t);
    double value = WaveAt(note.wave, phase, noise);
    // Noise is smoothed by a one-pole filter whose corner follows the pitch: a rumble or a hiss.
    if (note.wave == Wave::noise) value = low += std::min(1.0, 2 * std::numbers::pi * pitch / soundRate) * (value - low);
    into[first + i] += note.gain * envelope * value;
    phase += pitch / soundRate;
  }
}

// The notes rendered into seconds of sound, scaled so that the loudest sample is `peak` of full
// scale.
SoundSamples Mix(const std::vector<Note>& notes, double seconds, double peak) {
  std::vector<double> mixed(static_cast<size_t>(std::lround(seconds * soundRate)), 0.0);
  for (const Note& note : notes) Render(note, mixed);
  double loudest = 0;
  for (double value : mixed) loudest = std::max(loudest, std::abs(value));
  double scale = loudest > 0 ? peak * 32767 / loudest : 0;
  SoundSamples samples(mixed.size());
  std::transform(mixed.begin(), mixed.end(), samples.begin(),
                 [scale](double value) { return static_cast<int16_t>(std::lround(value * scale)); });
  return samples;
}

constexpr double effectPeak = 0.7;
// The music stays well under the effects: it is heard under them.
constexpr double musicPeak = 0.3;

// A rising arpeggio of bell-like notes, each `step` seconds after the one before.
std::vector<Note> Arpeggio(std::initializer_list<int> tones, double step, double length, double gain) {
  std::vector<Note> notes;
  double start = 0;
  for (int tone : tones) {
    notes.push_back(Struck(start, length, tone, gain, Wave::sine, 6));
    notes.push_back(Struck(start, length, tone + 12, gain / 4, Wave::sine, 9));
    start += step;
  }
  return notes;
}

SoundSamples Gate() {
  // A low rumble of the doors rolling, a creak gliding up, and a bell once they are open.
  std::vector<Note> notes = {
      {0.0, 1.2, 180, 90, 1.0, Wave::noise, 0.15, 0.4, 0},
      {0.05, 0.7, Pitch(A3), Pitch(E4), 0.12, Wave::soft, 0.1, 0.2, 1},
      Struck(0.8, 0.6, C5, 0.35, Wave::sine, 5),
      Struck(0.8, 0.6, G5, 0.2, Wave::sine, 5),
  };
  return Mix(notes, 1.4, effectPeak);
}

// Seconds a beat lasts at a tempo, in beats a minute.
double Beat(double tempo) { return 60 / tempo; }

// A music loop: a chord a bar of four beats, its root held low and its notes played one a beat
// above it (in the order `pattern` gives), over `bars` bars.
SoundSamples Loop(const std::vector<std::array<int, 3>>& chords, const std::array<int, 4>& pattern, double tempo, Wave pad) {
  std::vector<Note> notes;
  const double beat = Beat(tempo), bar = 4 * beat;
  for (size_t b = 0; b < chords.size(); ++b) {
    const std::array<int, 3>& chord = chords[b];
    double start = static_cast<double>(b) * bar;
    notes.push_back({start, bar, Pitch(chord[0] - 12), Pitch(chord[0] - 12), 0.5, pad, 0.3, 0.4, 0});
    notes.push_back({start, bar, Pitch(chord[2] - 12), Pitch(chord[2] - 12), 0.2, pad, 0.5, 0.5, 0});
    for (int i = 0; i < 4; ++i) {
      int tone = pattern[i] < 3 ? chord[pattern[i]] : chord[0] + 12;
      notes.push_back(Struck(start + i * beat, 1.5 * beat, tone + 12, 0.3, Wave::sine, 2));
    }
  }
  return Mix(notes, static_cast<double>(chords.size()) * bar, musicPeak);
}

}  // namespace

SoundSamples MakeEffect(Effect effect) {
  switch (effect) {
    case Effect::personWon: return Mix(Arpeggio({E5, A5}, 0.08, 0.25, 1), 0.35, effectPeak);
    case Effect::zoneTaken: return Mix(Arpeggio({C5, E5, G5, C6}, 0.09, 0.4, 1), 0.7, effectPeak);
    case Effect::zoneLost:
      return Mix({Struck(0, 0.3, G4, 1, Wave::soft, 3), Struck(0.18, 0.3, Eb5 - 12, 1, Wave::soft, 3),
                  Struck(0.36, 0.45, C4, 1, Wave::soft, 3)},
                 0.85, effectPeak);
    case Effect::electionCalled: return Mix(Arpeggio({A5, A5, A5}, 0.22, 0.5, 1), 1.0, effectPeak);
    case Effect::electionWon: return Mix(Arpeggio({C5, E5, G5}, 0.02, 0.9, 1), 0.95, effectPeak);
    case Effect::electionLost:
      return Mix({Struck(0, 0.4, E4, 1, Wave::triangle, 2), Struck(0.3, 0.7, C4 - 1, 1, Wave::triangle, 2),
                  {0.3, 0.7, Pitch(E4 - 1), Pitch(E4 - 2), 0.5, Wave::triangle, 0.01, 0.2, 2}},
                 1.0, effectPeak);
    case Effect::victory: {
      std::vector<Note> notes = {Struck(0, 0.16, G4, 1, Wave::soft), Struck(0.16, 0.16, G4, 1, Wave::soft),
                                 Struck(0.32, 0.16, G4, 1, Wave::soft), Struck(0.48, 0.5, C5, 1, Wave::soft, 1)};
      for (int tone : {C5, E5, G5, C6}) notes.push_back(Struck(0.98, 1.1, tone, 0.6, Wave::soft, 1.5));
      return Mix(notes, 2.1, effectPeak);
    }
    case Effect::gateOpening: return Gate();
    case Effect::menuMove: return Mix({Struck(0, 0.04, E6, 1, Wave::sine, 40)}, 0.05, effectPeak * 0.6);
  }
  return {};
}

SoundSamples MakeMusic(Music music) {
  switch (music) {
    case Music::play:
      return Loop({{C4, E4, G4}, {A3, C4, E4}, {F3, A3, C4}, {G3, D4, G4}}, {0, 1, 2, 1}, 84, Wave::triangle);
    case Music::title:
      return Loop({{A3, C4, E4}, {F3, A3, C4}, {C4, E4, G4}, {G3, D4, G4}, {A3, C4, E4}, {F3, A3, C4}, {D3, F3, A3}, {E3, G3, Bb4 - 12}},
                  {0, 2, 3, 2}, 66, Wave::sine);
  }
  return {};
}
