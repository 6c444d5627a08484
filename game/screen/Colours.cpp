// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Colours.h"

const TLCOLOR4 playerColour[6] = {{200, 200, 200}, {150, 150, 200}, {200, 150, 150},
                                  {150, 200, 150}, {200, 150, 200}, {200, 200, 50}};
const TLCOLOR4 playerColourBright[6] = {{240, 240, 240}, {100, 100, 240}, {240, 100, 100},
                                        {100, 240, 100}, {240, 100, 240}, {240, 240, 50}};
const TLCOLOR4 baseColour[4] = {{0, 0, 0}, {150, 150, 150}, {50, 50, 200}, {50, 200, 50}};
const TLCOLOR4 undecidedColour{140, 140, 140};
const TLCOLOR4 gateColour(255, 220, 60, 255);

// Roads lighter than lakes, so that walkable grey reads apart from blocking blue.
const uint8_t groundOpacity[4] = {0, 90, 150, 110};

TLCOLOR4 WithOpacity(TLCOLOR4 colour, uint8_t opacity) {
  colour.a = opacity;
  return colour;
}
