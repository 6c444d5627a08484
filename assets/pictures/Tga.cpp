// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "assets/pictures/Tga.h"

#include <vector>

#include "assets/pictures/FileBytes.h"

bool WriteTga(const std::string& path, const ArtPicture& picture) {
  const int w = picture.width, h = picture.height;
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 2;  // uncompressed true colour
  bytes[12] = static_cast<uint8_t>(w & 255);
  bytes[13] = static_cast<uint8_t>(w >> 8);
  bytes[14] = static_cast<uint8_t>(h & 255);
  bytes[15] = static_cast<uint8_t>(h >> 8);
  bytes[16] = 32;  // bits a pixel
  bytes[17] = 8;   // alpha bits; bottom-left origin
  bytes.reserve(18 + static_cast<size_t>(w) * h * 4);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * w + x) * 4];
      bytes.insert(bytes.end(), {p[2], p[1], p[0], p[3]});  // stored as blue, green, red, alpha
    }
  return WriteFileBytes(path, bytes);
}
