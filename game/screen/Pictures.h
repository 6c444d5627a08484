// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The pictures of the drawing. figureSprite[s][f]: figure stem s (1..30, see imageStem) seen from
// view direction f (1..8); triggerSprite[1..3]: the lock, text and file icons. An entry stays null
// when the display could not make it; the drawing then skips it.
#pragma once
#include "engine/display/TLDisplay.h"
#include "engine/font/TLFont.h"

constexpr int figureFrames = 8;
struct Pictures {
  TLPOINTSPRITE* figureSprite[31][figureFrames + 1] = {};
  TLPOINTSPRITE* triggerSprite[4] = {};
  // Untextured rectangles and discs of the drawing: the people-bar segments in each player's
  // colour, the zone marks, the cells of the zone overlay, the dark boxes behind the HUD's
  // messages, the conversion discs.
  TLSPRITE* playerMarker[6] = {};
  TLSPRITE* panelSprite = nullptr;
  TLSPRITE* overlaySprite = nullptr;
  TLSPRITE* boxSprite = nullptr;
  TLPOINTSPRITE* dotSprite = nullptr;
  // The "you are here" mark of the zone map: a white square of 9 x 9 pixels.
  TLSPRITE* hereSprite = nullptr;
  // The dark panels of the guiding HUD that hold more than a text: the band under its bottom
  // rows, the compass.
  TLSPRITE* bandSprite = nullptr;
  // The row picked in the title, pause and options menus.
  TLSPRITE* menuSprite = nullptr;
  // The menus' heading: the default font's face, larger (set up at its size when drawn).
  TLFONT* headingFont = nullptr;
};
extern Pictures pictures;

// Loads the figure and trigger pictures from images/ and makes the untextured ones.
void MakePictures();
// Gives every picture back; the tables hold null afterwards.
void ReleasePictures();
