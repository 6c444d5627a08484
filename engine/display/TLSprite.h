// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLSPRITE: a picture, or a plain rectangle shaded between its four corner colours, drawn in
// client-area pixels over the 3D scene without depth testing. Draw during the frame, before the
// display's EndScene; a sprite does not use the camera, so it needs no BeginScene. A sprite lying
// wholly outside the display's frame (its current width and height, whatever the window size) is
// not drawn.
#pragma once
#include <cstddef>

#include "engine/display/TLDisplay.h"

enum TLSPRITE_CORNER {
  TLSPRITE_CORNER_INVALID = -1,
  TLSPRITE_CORNER_TOPLEFT = 0,
  TLSPRITE_CORNER_TOPRIGHT = 1,
  TLSPRITE_CORNER_BOTTOMLEFT = 2,
  TLSPRITE_CORNER_BOTTOMRIGHT = 3,
  TLSPRITE_CORNER_LAST = 4
};

class TL_API TLSPRITE {
 public:
  // A sprite showing the picture file whose name is filename formatted printf-style with the
  // values that follow (names longer than 255 characters are reported and cut). A picture that
  // does not load is reported, and the sprite never draws. With filename nullptr: a 1 x 1 pixel
  // rectangle in its corner colours until it is given a size. The caller deletes the sprite.
  static TLSPRITE* Create(const char* filename, ...) __attribute__((format(printf, 1, 2)));
  // As Create, with file the picture file's name as it is ('%' is an ordinary character, and
  // there is no length limit).
  static TLSPRITE* CreateFromFile(const char* file);
  // As Create, with the picture read from the bytes of a picture file (TGA, PNG, BMP or JPEG),
  // which the caller keeps. Bytes that are no picture are reported ("Texture Creation Problem")
  // and give a sprite that never draws. Not shared with other sprites.
  static TLSPRITE* CreateFromMemory(const void* bytes, size_t size);

  virtual ~TLSPRITE() = default;
  // Whether a picture is held.
  virtual bool IsLoaded() = 0;
  // Draws with the top-left corner at pixel (x, y).
  virtual void Draw(float x, float y) = 0;
  // Lets go of the picture; the sprite draws as a plain rectangle from now on.
  virtual void Unload() = 0;
  // Added to every texture coordinate: 0.5 shows the picture moved by half its width.
  virtual float GetTextureOffsetU() = 0;
  virtual void SetTextureOffsetU(float u) = 0;
  virtual float GetTextureOffsetV() = 0;
  virtual void SetTextureOffsetV(float v) = 0;
  // The picture's size in pixels.
  virtual float GetImageWidth() = 0;
  virtual float GetImageHeight() = 0;
  // The drawn size in pixels (the picture's size at first).
  virtual float GetWidth() = 0;
  virtual float GetHeight() = 0;
  virtual void SetWidth(float width) = 0;
  virtual void SetHeight(float height) = 0;
  // Opacity, colour, or both, of all four corners.
  virtual void SetOpacity(uint8_t a) = 0;
  virtual void SetColor(TLCOLOR4 color) = 0;
  virtual void SetColor(TLCOLOR3 color) = 0;
  // The same for one corner (TLSPRITE_CORNER); other corners are reported and change nothing.
  virtual void SetCornerOpacity(int32_t corner, uint8_t a) = 0;
  virtual void SetCornerColor(int32_t corner, TLCOLOR3 color) = 0;
  virtual void SetCornerColor(int32_t corner, TLCOLOR4 color) = 0;
};
