// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tools/d3u/D3UWriter.h"

#include <cstdio>
#include <cstring>

// Every file begins with its version as four bytes, before any chunk.
D3UWriter::D3UWriter(float fileVersion) : version(fileVersion) { Float(version); }

// Little-endian whatever the machine's order: 0x01020304 goes out as 04 03 02 01.
void D3UWriter::Int32(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// memcpy moves the float's bits unconverted, so 1.0f goes out as 0x3F800000, or 00 00 80 3F in the
// file.
void D3UWriter::Float(float value) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Int32(bits);
}

void D3UWriter::Byte(uint8_t value) { bytes.push_back(value); }

void D3UWriter::Text(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

void D3UWriter::SubObject(const D3USubObject& subObject) {
  Int32(0);
  // From 8.0 on, two zero bytes follow the chunk id.
  if (version >= 8.0f) {
    Byte(0);
    Byte(0);
  }
  // A flag byte of 1 is followed by the name's length and bytes; 0 is followed by three colour
  // bytes.
  Byte(subObject.texture.empty() ? 0 : 1);
  if (subObject.texture.empty()) {
    Byte(subObject.red);
    Byte(subObject.green);
    Byte(subObject.blue);
  } else {
    Int32(static_cast<int32_t>(subObject.texture.size()));
    Text(subObject.texture);
  }
  Byte(subObject.secondTexture.empty() ? 0 : 1);
  if (!subObject.secondTexture.empty()) {
    Int32(static_cast<int32_t>(subObject.secondTexture.size()));
    Text(subObject.secondTexture);
  }
  // The count comes first; each index then takes two bytes, low byte first.
  Int32(static_cast<int32_t>(subObject.indices.size()));
  for (uint16_t index : subObject.indices) {
    Byte(static_cast<uint8_t>(index));
    Byte(static_cast<uint8_t>(index >> 8));
  }
  Int32(static_cast<int32_t>(subObject.vertices.size()));
  for (const D3UVertex& vertex : subObject.vertices) {
    for (float value : {vertex.x, vertex.y, vertex.z, vertex.u, vertex.v, vertex.nx, vertex.ny, vertex.nz}) Float(value);
    // From 10.0 on, six zero bytes follow each vertex.
    if (version >= 10.0f)
      for (int i = 0; i < 6; ++i) Byte(0);
  }
  Int32(subObject.animation);
}

void D3UWriter::End() { Int32(99); }

// The result of fclose is checked as well, since buffered bytes may fail to reach the file only
// when it closes.
bool D3UWriter::Save(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}
