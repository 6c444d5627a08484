// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "assets/pictures/Bmp.h"

#include <vector>

#include "assets/pictures/FileBytes.h"

namespace {

void Little(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool WriteBmp(const std::string& path, const ArtPicture& picture) {
  constexpr uint32_t fileHeader = 14, infoHeader = 108;  // BITMAPFILEHEADER, BITMAPV4HEADER
  const uint32_t w = static_cast<uint32_t>(picture.width), h = static_cast<uint32_t>(picture.height);
  const uint32_t pixels = w * h * 4;
  std::vector<uint8_t> bytes = {'B', 'M'};
  Little(bytes, fileHeader + infoHeader + pixels, 4);
  Little(bytes, 0, 4);
  Little(bytes, fileHeader + infoHeader, 4);  // where the pixels start
  Little(bytes, infoHeader, 4);
  Little(bytes, w, 4);
  Little(bytes, h, 4);   // positive: the bottom row first
  Little(bytes, 1, 2);   // planes
  Little(bytes, 32, 2);  // bits a pixel
  Little(bytes, 3, 4);   // BI_BITFIELDS
  Little(bytes, pixels, 4);
  Little(bytes, 2835, 4);  // 72 pixels an inch, both ways
  Little(bytes, 2835, 4);
  Little(bytes, 0, 4);  // no palette
  Little(bytes, 0, 4);
  for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Little(bytes, mask, 4);
  Little(bytes, 0x73524742, 4);  // 'sRGB'
  bytes.resize(fileHeader + infoHeader, 0);  // end points and gamma: unused with sRGB
  for (uint32_t y = h; y-- > 0;)
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * w + x) * 4];
      bytes.insert(bytes.end(), {p[2], p[1], p[0], p[3]});  // stored as blue, green, red, alpha
    }
  return WriteFileBytes(path, bytes);
}
