// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Translucent areas lying flat on the map (grounds, district floors, the rings under leaders),
// gathered while a part of the frame is drawn and sent to the display as one draw.
#pragma once
#include "engine/display/TLDisplay.h"

// Adds the rectangle x0..x1 by z0..z1 at height y.
void FillRect(float x0, float z0, float x1, float z1, float y, const TLCOLOR4& colour);
// Adds a ring round (cx, y, cz) between the radii inner and outer.
void FillRing(float cx, float cz, float inner, float outer, float y, const TLCOLOR4& colour);
// Draws what was added since the last call and forgets it. The fills are hidden by what stands
// in front of them but hide nothing drawn after them: lines and figures show on top.
void DrawFills();
// Gives the display's buffer back (at teardown).
void ReleaseFills();
