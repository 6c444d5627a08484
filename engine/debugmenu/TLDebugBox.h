// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The 8 x 8 boxes that the debug menu and the profiler draw in screen pixels and that a click
// acts on: outlines, fold signs and the fold box itself. Header-only, so each library compiles
// its own copy. Lines go through TLDisplay; with no display nothing is drawn, but clicks still act.
#pragma once
#include "engine/display/TLDisplay.h"

inline const TLCOLOR4 TLDebugBoxGrey(100, 100, 100, 255);

// Whether the click lies in the box whose top-left corner is (x, y), its edges included.
inline bool TLDebugBoxHit(float x, float y, float clickX, float clickY) {
  return x <= clickX && clickX <= x + 8 && y <= clickY && clickY <= y + 8;
}

inline void TLDebugLine(float x1, float y1, float x2, float y2, const TLCOLOR4& color) {
  if (TLDisplay) TLDisplay->DrawLine2D(x1, y1, x2, y2, color.r, color.g, color.b, color.a);
}

// Top, left, right and bottom edges; the bottom one reaches x + 9 because a line leaves out its
// last pixel, which would otherwise be missing at the bottom-right corner.
inline void TLDebugBoxOutline(float x, float y, const TLCOLOR4& color) {
  TLDebugLine(x, y, x + 8, y, color);
  TLDebugLine(x, y, x, y + 8, color);
  TLDebugLine(x + 8, y, x + 8, y + 8, color);
  TLDebugLine(x, y + 8, x + 9, y + 8, color);
}

// A grey box that opens and closes something: a click inside flips open and is taken (set to
// (-1, -1), so it acts once); then a minus sign, or a plus while closed.
inline void TLDebugFoldBox(float x, float y, bool& open, float& clickX, float& clickY) {
  TLDebugBoxOutline(x, y, TLDebugBoxGrey);
  if (TLDebugBoxHit(x, y, clickX, clickY)) {
    open = !open;
    clickX = clickY = -1;
  }
  TLDebugLine(x + 2, y + 4, x + 7, y + 4, TLDebugBoxGrey);
  if (!open) TLDebugLine(x + 4, y + 2, x + 4, y + 7, TLDebugBoxGrey);
}
