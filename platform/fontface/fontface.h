// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Font faces: finds the installed face that best matches a family name and rasterises its
// Latin-1 characters, and those of a few more blocks that the face has, into coverage bitmaps.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::fontface {

struct Glyph {
  int width = 0, height = 0;  // the bitmap, in pixels
  int left = 0, top = 0;      // from the pen position to the bitmap's left edge and up to its top
  int advance = 0;            // pixels to the next character
  std::vector<uint8_t> coverage;  // width x height, top row first, 0 (none) to 255 (full)
};

struct Face {
  std::string family;  // the family found
  Glyph glyphs[256];   // by Latin-1 character; empty below 32 and where the face has none
  // Beyond Latin-1, by code point in increasing order, only those the face has: Latin
  // Extended-A, Greek, Cyrillic, general punctuation, currency signs, letterlike symbols, arrows.
  std::vector<std::pair<char32_t, Glyph>> more;
};

// The face fontconfig matches for family (any installed face, DejaVu Sans for "Verdana" where
// Verdana is missing), rasterised at pixelSize pixels to the em. False when no face can be read.
bool Rasterise(const char* family, int pixelSize, Face* face);

}  // namespace platform::fontface
