// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The sprite: one four-vertex strip per Draw through a buffer shared by all sprites.
#pragma once
#include "engine/display/TLSpriteCommon.h"

struct SpriteTexts {
  static constexpr const char* cornerOpacity = "[TLSprite] Corner out of range in SetCornerOpacity";
  static constexpr const char* cornerColor = "[TLSprite] Corner out of range in SetCornerColor";
};

class TLSPRITEPRIVATE : public TLSPRITECOMMON<TLSPRITE, SpriteTexts> {
 public:
  // name nullptr: no picture, drawn 1 x 1.
  explicit TLSPRITEPRIVATE(TLPICTURESOURCE source);
  // The last sprite gone gives back the shared buffer.
  ~TLSPRITEPRIVATE() override;
  bool IsLoaded() override;
  void Draw(float x, float y) override;
  float GetWidth() override;
  float GetHeight() override;
  void SetWidth(float width) override;
  void SetHeight(float height) override;
};

// Shared by all sprites: made by the first draw, given back with the last sprite.
extern platform::gpu::Buffer* SpriteVertexBuffer;
