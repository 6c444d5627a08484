// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Reading picture files (TGA, PNG, BMP, JPEG) into RGBA pixels, and encoding PNG files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gpu {

struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first; opaque where the file has no alpha
};

// Sides above this are refused before anything is decoded.
inline constexpr uint32_t MaxPictureSide = 8192;

// False when the file cannot be read or is not a picture this reader knows, and for a JPEG file
// whose Huffman tables list more codes than a table holds.
bool LoadPicture(const char* path, Picture* picture);
// The same for the bytes of a picture file held in memory.
bool LoadPictureFromMemory(const void* bytes, size_t size, Picture* picture);

// The next mip level of a picture: each side halved, rounded down and at least 1, each pixel the
// rounded mean of the 2 x 2 pixels it covers (at an odd side, the last row or column is left out;
// a side of 1 takes its one pixel twice).
Picture HalvePicture(const Picture& picture);

// The bytes of a PNG file of the picture; "" when it cannot be encoded.
std::string EncodePng(const Picture& picture);

}  // namespace platform::gpu
