// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The point sprite: a quad in the camera's view plane, one four-vertex strip per Draw through a
// buffer shared by all point sprites.
#pragma once
#include "engine/display/TLPointSprite.h"
#include "engine/display/TLSpriteCommon.h"

struct PointSpriteTexts {
  static constexpr const char* cornerOpacity = "[TLPointSprite] Corner out of range in SetCornerOpacity";
  static constexpr const char* cornerColor = "[TLPointSprite] Corner out of range in SetCornerColor";
};

class TLPOINTSPRITEPRIVATE : public TLSPRITECOMMON<TLPOINTSPRITE, PointSpriteTexts> {
 public:
  // name nullptr: no picture, a square.
  explicit TLPOINTSPRITEPRIVATE(TLPICTURESOURCE source);
  // The last point sprite gone gives back the shared buffer.
  ~TLPOINTSPRITEPRIVATE() override;
  void SetPosition(const TLVECTOR3& position) override;
  TLVECTOR3 GetPosition() override;
  void Draw(bool bindTexture) override;
  void SetDepthTest(bool on) override;
  void SetDepthWrite(bool on) override;
  float GetScaleX() override;
  void SetScaleX(float scale) override;
  float GetScaleY() override;
  void SetScaleY(float scale) override;
  void SetScale(float scale) override;
  void SetSize(float size) override;
  float GetSize() override;

  float ScaleX = 1, ScaleY = 1;
  float Size = 1;
  TLVECTOR3 Position;
  bool DepthTest = true;
  bool DepthWrite = false;
};

// Shared by all point sprites: made by the first draw, given back with the last point sprite.
extern platform::gpu::Buffer* PointSpriteVertexBuffer;
