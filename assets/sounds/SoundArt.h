// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's sounds, synthesized: every effect and music loop is a table of notes (a wave, a
// pitch that may glide, a loudness and an envelope) rendered into 16-bit mono samples at
// soundRate. Every note rises from silence and falls back to it, so a sound starts and ends
// without a click and a music loop's end meets its start.
#pragma once
#include <cstdint>
#include <vector>

#include "game/sound/SoundFiles.h"

using SoundSamples = std::vector<int16_t>;

SoundSamples MakeEffect(Effect effect);
SoundSamples MakeMusic(Music music);
