// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/gpu/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::gpu {

namespace {

// stb_image trusts each Huffman table of a JPEG file to list at most 256 codes, and writes past
// the table when one lists more: such a file is refused before it is decoded. The markers are
// walked as the decoder walks them, the tables between scans included; anything else passes (the
// decoder refuses what it cannot read).
bool HuffmanTablesFit(FILE* file) {
  auto next = [file] { return std::fgetc(file); };
  if (next() != 0xFF) return true;  // not a JPEG
  // The decoder skips fill bytes (0xFF) before every marker, the first one too.
  int start = next();
  while (start == 0xFF) start = next();
  if (start != 0xD8) return true;
  for (;;) {
    int c = next();
    if (c == EOF) return true;
    if (c != 0xFF) continue;  // a scan's coded data
    int marker = next();
    while (marker == 0xFF) marker = next();
    if (marker == EOF || marker == 0xD9) return true;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    int high = next(), low = next();
    if (low == EOF) return true;
    long length = ((high << 8) | low) - 2;
    if (length < 0) return true;
    if (marker != 0xC4) {
      if (std::fseek(file, length, SEEK_CUR) != 0) return true;
      continue;
    }
    while (length > 0) {
      next();  // the table's class and number
      long codes = 0;
      for (int bits = 0; bits < 16; ++bits) codes += std::max(next(), 0);  // the decoder reads 0 past the end
      if (codes > 256) return false;
      if (std::fseek(file, codes, SEEK_CUR) != 0) return true;
      length -= 17 + codes;
    }
  }
}

}  // namespace

namespace {
// Reads the picture from file and closes it.
bool ReadPicture(FILE* file, Picture* picture) {
  bool tablesFit = HuffmanTablesFit(file);
  std::rewind(file);
  int width = 0, height = 0, channels = 0;
  bool fits = tablesFit && stbi_info_from_file(file, &width, &height, &channels) && width > 0 && height > 0 &&
              static_cast<uint32_t>(width) <= MaxPictureSide && static_cast<uint32_t>(height) <= MaxPictureSide;
  stbi_uc* pixels = fits ? stbi_load_from_file(file, &width, &height, &channels, 4) : nullptr;
  std::fclose(file);
  if (!pixels) return false;
  picture->width = static_cast<uint32_t>(width);
  picture->height = static_cast<uint32_t>(height);
  picture->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}
}  // namespace

bool LoadPicture(const char* path, Picture* picture) {
  FILE* file = std::fopen(path, "rb");
  return file && ReadPicture(file, picture);
}

bool LoadPictureFromMemory(const void* bytes, size_t size, Picture* picture) {
  if (!bytes || size == 0) return false;
  // fmemopen only reads in "rb" mode; the cast does not lead to a write.
  FILE* file = fmemopen(const_cast<void*>(bytes), size, "rb");
  return file && ReadPicture(file, picture);
}

Picture HalvePicture(const Picture& picture) {
  Picture half;
  half.width = std::max(picture.width / 2, 1u);
  half.height = std::max(picture.height / 2, 1u);
  half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
  auto at = [&](uint32_t x, uint32_t y) {
    return &picture.rgba[(static_cast<size_t>(std::min(y, picture.height - 1)) * picture.width + std::min(x, picture.width - 1)) * 4];
  };
  uint8_t* out = half.rgba.data();
  for (uint32_t y = 0; y < half.height; ++y)
    for (uint32_t x = 0; x < half.width; ++x) {
      const uint8_t *a = at(2 * x, 2 * y), *b = at(2 * x + 1, 2 * y), *c = at(2 * x, 2 * y + 1), *d = at(2 * x + 1, 2 * y + 1);
      for (int channel = 0; channel < 4; ++channel)
        *out++ = static_cast<uint8_t>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
    }
  return half;
}

std::string EncodePng(const Picture& picture) {
  std::string bytes;
  auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); };
  int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
  if (!stbi_write_png_to_func(append, &bytes, width, height, 4, picture.rgba.data(), width * 4)) return "";
  return bytes;
}

}  // namespace platform::gpu
