// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What sprites and point sprites share: a picture, a status, four corner colours, the blend
// factors and the texture offsets, with the operations that behave alike on both.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "engine/display/TLDisplay_Private.h"
#include "engine/display/TLSprite.h"
#include "engine/display/Texture.h"
#include "engine/report/TLReport.h"

// Formats a picture name into its 256-character buffer, cut and terminated when it does not fit;
// false then.
bool FormatSpriteName(char (&buffer)[256], const char* format, va_list args);

// Stage 0 for a sprite's quad: the picture tinted by the corner colours, or without a picture
// the corner colours alone.
void SetSpriteStages(platform::gpu::Device* device, bool hasPicture);

// Where a sprite's picture comes from: a file by name (shared with the other sprites of that
// file), the bytes of a picture file in memory, or nowhere (a name of nullptr: no picture).
struct TLPICTURESOURCE {
  TLPICTURESOURCE(const char* name) : file(name) {}
  TLPICTURESOURCE(const void* data, size_t bytes) : memory(data), size(bytes), inMemory(true) {}

  const char* file = nullptr;
  const void* memory = nullptr;
  size_t size = 0;
  bool inMemory = false;
};

inline bool CornerInRange(int32_t corner) {
  return !(corner <= TLSPRITE_CORNER_INVALID || corner >= TLSPRITE_CORNER_LAST);
}

// Texts names the class in its reports (see SpriteTexts and PointSpriteTexts).
template <class Interface, class Texts>
class TLSPRITECOMMON : public Interface {
 public:
  // Loads the picture, if there is one; the status is the load's result, or 1 without one.
  explicit TLSPRITECOMMON(TLPICTURESOURCE source) {
    if (source.inMemory)
      status = Picture.LoadFromMemory(source.memory, source.size);
    else if (source.file)
      status = Picture.LoadShared(source.file);
  }

  void Unload() override { Picture.Release(); }
  float GetTextureOffsetU() override { return OffsetU; }
  void SetTextureOffsetU(float u) override { OffsetU = u; }
  float GetTextureOffsetV() override { return OffsetV; }
  void SetTextureOffsetV(float v) override { OffsetV = v; }
  float GetImageWidth() override { return Picture.ImageWidth; }
  float GetImageHeight() override { return Picture.ImageHeight; }

  void SetOpacity(uint8_t a) override {
    for (TLCOLOR4& corner : Corners) corner.a = a;
  }
  void SetColor(TLCOLOR4 color) override {
    for (TLCOLOR4& corner : Corners) corner = color;
  }
  void SetColor(TLCOLOR3 color) override {
    for (TLCOLOR4& corner : Corners) corner = {color.r, color.g, color.b, corner.a};
  }
  void SetCornerOpacity(int32_t corner, uint8_t a) override {
    if (!CornerInRange(corner)) {
      TL_REPORT(1, "corner <= TLSPRITE_CORNER_INVALID || corner >= TLSPRITE_CORNER_LAST", Texts::cornerOpacity);
      return;
    }
    Corners[corner].a = a;
  }
  void SetCornerColor(int32_t corner, TLCOLOR3 color) override {
    if (!CornerInRange(corner)) {
      TL_REPORT(1, "corner <= TLSPRITE_CORNER_INVALID || corner >= TLSPRITE_CORNER_LAST", Texts::cornerColor);
      return;
    }
    Corners[corner] = {color.r, color.g, color.b, Corners[corner].a};
  }
  void SetCornerColor(int32_t corner, TLCOLOR4 color) override {
    if (!CornerInRange(corner)) {
      TL_REPORT(1, "corner <= TLSPRITE_CORNER_INVALID || corner >= TLSPRITE_CORNER_LAST", Texts::cornerColor);
      return;
    }
    Corners[corner] = color;
  }

  TLTEXTURE Picture;
  int32_t status = 1;  // 1 ready, 2 its picture failed, -1 made before the display
  TLCOLOR4 Corners[4];  // by TLSPRITE_CORNER
  uint32_t SourceBlend = platform::gpu::blend::SourceAlpha;
  uint32_t DestinationBlend = platform::gpu::blend::InverseSourceAlpha;
  float OffsetU = 0, OffsetV = 0;
};
