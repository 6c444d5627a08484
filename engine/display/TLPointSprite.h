// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLPOINTSPRITE: a picture standing at a point of the world and always turned towards the
// camera. Its size is in world units: at size 1 the picture's longer side spans 2 units. Draw
// between the display's BeginScene and EndScene, once the camera is placed.
#pragma once
#include <cstddef>

#include "engine/display/TLDisplay.h"

class TL_API TLPOINTSPRITE {
 public:
  // As TLSPRITE::Create: the picture file's name formatted printf-style; nullptr for a plain
  // square in the corner colours. The caller deletes the point sprite.
  static TLPOINTSPRITE* Create(const char* filename, ...) __attribute__((format(printf, 1, 2)));
  // As Create, with file the picture file's name as it is (see TLSPRITE::CreateFromFile).
  static TLPOINTSPRITE* CreateFromFile(const char* file);
  // As Create, with the picture read from the bytes of a picture file (see
  // TLSPRITE::CreateFromMemory).
  static TLPOINTSPRITE* CreateFromMemory(const void* bytes, size_t size);

  virtual ~TLPOINTSPRITE() = default;
  // The centre, in world units.
  virtual void SetPosition(const TLVECTOR3& position) = 0;
  virtual TLVECTOR3 GetPosition() = 0;
  // Draws now. bindTexture false keeps the texture the device has bound, so that many point
  // sprites with the same picture can be drawn after binding it once.
  virtual void Draw(bool bindTexture) = 0;
  // Lets go of the picture.
  virtual void Unload() = 0;
  // Depth test (on at first) and depth writes (off at first) while drawing.
  virtual void SetDepthTest(bool on) = 0;
  virtual void SetDepthWrite(bool on) = 0;
  virtual float GetTextureOffsetU() = 0;
  virtual void SetTextureOffsetU(float u) = 0;
  virtual float GetTextureOffsetV() = 0;
  virtual void SetTextureOffsetV(float v) = 0;
  virtual float GetImageWidth() = 0;
  virtual float GetImageHeight() = 0;
  // Half the width and half the height are scale x size. The picture's longer side starts with
  // scale 1, the other with its share of it.
  virtual float GetScaleX() = 0;
  virtual void SetScaleX(float scale) = 0;
  virtual float GetScaleY() = 0;
  virtual void SetScaleY(float scale) = 0;
  virtual void SetScale(float scale) = 0;
  virtual void SetSize(float size) = 0;
  virtual float GetSize() = 0;
  virtual void SetOpacity(uint8_t a) = 0;
  virtual void SetColor(TLCOLOR4 color) = 0;
  virtual void SetColor(TLCOLOR3 color) = 0;
  // Corners are numbered as a sprite's but sit half a turn round: TLSPRITE_CORNER_TOPLEFT
  // colours the bottom-right corner as seen, TOPRIGHT the bottom left, BOTTOMLEFT the top right
  // and BOTTOMRIGHT the top left.
  virtual void SetCornerOpacity(int32_t corner, uint8_t a) = 0;
  virtual void SetCornerColor(int32_t corner, TLCOLOR3 color) = 0;
  virtual void SetCornerColor(int32_t corner, TLCOLOR4 color) = 0;
};
