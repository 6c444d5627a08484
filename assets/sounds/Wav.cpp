// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "assets/sounds/Wav.h"

#include "assets/pictures/FileBytes.h"

namespace {

// Appends the low size bytes of value, lowest first (little-endian); for example, Put(bytes,
// 0x1234, 2) appends 0x34 then 0x12.
void Put(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies the tag's four characters and leaves out its terminating zero.
void PutTag(std::vector<uint8_t>& bytes, const char (&tag)[5]) { bytes.insert(bytes.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> WavBytes(const SoundSamples& samples) {
  constexpr uint32_t sampleBytes = 2;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sampleBytes);
  std::vector<uint8_t> bytes;
  PutTag(bytes, "RIFF");
  // The RIFF size counts every byte after these first eight: the WAVE tag (4), the fmt chunk (24)
  // and the data header (8) make 36, then the samples.
  Put(bytes, 36 + dataBytes, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put(bytes, 16, 4);
  Put(bytes, 1, 2);  // PCM
  Put(bytes, 1, 2);  // mono
  Put(bytes, soundRate, 4);
  Put(bytes, soundRate * sampleBytes, 4);  // bytes a second
  Put(bytes, sampleBytes, 2);              // bytes a frame
  Put(bytes, 16, 2);                       // bits a sample
  PutTag(bytes, "data");
  Put(bytes, dataBytes, 4);
  // The cast to uint16_t keeps the two's-complement bits, so -1 is written as FF FF.
  for (int16_t sample : samples) Put(bytes, static_cast<uint16_t>(sample), 2);
  return bytes;
}

bool WriteWav(const std::string& path, const SoundSamples& samples) { return WriteFileBytes(path, WavBytes(samples)); }
