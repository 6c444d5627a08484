// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLOBJECT3D: a textured mesh read from a D3U file, placed in the world by a position, three
// angles and a scale, and drawn with depth testing and both faces. Draw between the display's
// BeginScene and EndScene; a draw leaves the world transform set to the object's placement.
//
// A drawn vertex is scaled, then turned about z, then about y, then about x, then moved. The
// turns run opposite to the usual left-handed sense: a positive x angle turns +y towards -z.
// Meshes are drawn lit, and the display sets no lights: they show as the device's ambient colour
// times their own colour (black unless the program sets an ambient colour on the device).
#pragma once
#include "engine/display/TLDisplay.h"

class TL_API TLOBJECT3D {
 public:
  // A new object at the origin, unturned, at scale 1, with nothing loaded. nullptr only when
  // memory runs out. The caller deletes it.
  static TLOBJECT3D* Create();

  // Frees the mesh and its pictures.
  virtual ~TLOBJECT3D() = default;
  // Reads a D3U file and adds its sub-objects to the mesh (those of an earlier load stay).
  // True: a missing or rejected file is reported, and an object that did not load reports each
  // Draw instead of drawing. A null name is reported and refused (false).
  virtual bool Load(const char* filename) = 0;
  virtual void SetPosition(TLVECTOR3 position) = 0;
  virtual void SetPosition(float x, float y, float z) = 0;
  // Angles about x, y and z, in radians.
  virtual void SetRotation(float x, float y, float z) = 0;
  virtual void SetScale(float x, float y, float z) = 0;
  virtual void Draw() = 0;
  // Added to every texture coordinate when drawing, from the next Draw on.
  virtual void SetTextureOffsetU(float u) = 0;
  virtual void SetTextureOffsetV(float v) = 0;
};
