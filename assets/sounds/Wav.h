// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writing sounds as WAV files: PCM, 16-bit little-endian mono samples at soundRate.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "assets/sounds/SoundArt.h"

std::vector<uint8_t> WavBytes(const SoundSamples& samples);
// False when the file cannot be written whole.
bool WriteWav(const std::string& path, const SoundSamples& samples);
