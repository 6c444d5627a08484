// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLPointSprite_Private.h"

#include <cstring>
#include <new>

#include "engine/display/TLCamera_Private.h"

namespace gpu = platform::gpu;

// Made by the first Draw that finds it missing and released when the last live point sprite is
// destroyed, so a point sprite created after that makes it again on its next Draw.
gpu::Buffer* PointSpriteVertexBuffer = nullptr;

namespace {
// Counts every point sprite constructed, including those whose picture failed, so the shared
// buffer outlives all of them.
int livePointSprites = 0;
// One staging copy of the quad, rewritten by each Draw and then copied into the shared buffer.
CUSTOMVERTEX pointSpriteVertices[4];
// Create formats into this single buffer; the name only has to last through the constructor, where
// the picture is loaded from it.
char pointSpriteName[256];
}  // namespace

TLPOINTSPRITE* TLPOINTSPRITE::Create(const char* filename, ...) {
  // A null name gives a point sprite with no picture whose status stays 1, so it draws as a square
  // in its corner colours.
  if (!filename) return new (std::nothrow) TLPOINTSPRITEPRIVATE(nullptr);
  va_list args;
  va_start(args, filename);
  bool fits = FormatSpriteName(pointSpriteName, filename, args);
  va_end(args);
  // A name that is too long is reported and still used, cut to 255 characters.
  if (!fits) TL_REPORT(1, "_vsnprintf(buffer, 256, filename, args) == -1", "[TLPointSprite] Internal Buffer Exceeded");
  return new (std::nothrow) TLPOINTSPRITEPRIVATE(pointSpriteName);
}

TLPOINTSPRITE* TLPOINTSPRITE::CreateFromFile(const char* file) {
  return new (std::nothrow) TLPOINTSPRITEPRIVATE(file);
}

TLPOINTSPRITE* TLPOINTSPRITE::CreateFromMemory(const void* bytes, size_t size) {
  return new (std::nothrow) TLPOINTSPRITEPRIVATE({bytes, size});
}

TLPOINTSPRITEPRIVATE::TLPOINTSPRITEPRIVATE(TLPICTURESOURCE source) : TLSPRITECOMMON(source) {
  // The longer side gets scale 1, the other its share of it.
  if (status == 1 && Picture.Texture) {
    // Example: a 64 x 128 picture gives ScaleX 0.5 and ScaleY 1. A picture that did not load keeps
    // both scales at 1.
    if (Picture.ImageWidth <= Picture.ImageHeight)
      ScaleX = Picture.ImageWidth / Picture.ImageHeight;
    else
      ScaleY = Picture.ImageHeight / Picture.ImageWidth;
  }
  ++livePointSprites;
}

TLPOINTSPRITEPRIVATE::~TLPOINTSPRITEPRIVATE() {
  if (--livePointSprites == 0) {
    gpu::Release(PointSpriteVertexBuffer);
    PointSpriteVertexBuffer = nullptr;
  }
}

void TLPOINTSPRITEPRIVATE::SetPosition(const TLVECTOR3& position) { Position = position; }
TLVECTOR3 TLPOINTSPRITEPRIVATE::GetPosition() { return Position; }
void TLPOINTSPRITEPRIVATE::SetDepthTest(bool on) { DepthTest = on; }
void TLPOINTSPRITEPRIVATE::SetDepthWrite(bool on) { DepthWrite = on; }
float TLPOINTSPRITEPRIVATE::GetScaleX() { return ScaleX; }
void TLPOINTSPRITEPRIVATE::SetScaleX(float scale) { ScaleX = scale; }
float TLPOINTSPRITEPRIVATE::GetScaleY() { return ScaleY; }
void TLPOINTSPRITEPRIVATE::SetScaleY(float scale) { ScaleY = scale; }
void TLPOINTSPRITEPRIVATE::SetScale(float scale) { ScaleX = ScaleY = scale; }
void TLPOINTSPRITEPRIVATE::SetSize(float size) { Size = size; }
float TLPOINTSPRITEPRIVATE::GetSize() { return Size; }

void TLPOINTSPRITEPRIVATE::Draw(bool bindTexture) {
  gpu::Device* device = DisplayDevice;
  // Nothing is drawn or reported when the picture failed or was made before the display, when no
  // camera is current, or when there is no device.
  if (status != 1 || !CurrentCamera || !device) return;
  if (!PointSpriteVertexBuffer) device->CreateVertexBuffer(4 * sizeof(CUSTOMVERTEX), gpu::VertexFormat::Custom, &PointSpriteVertexBuffer);

  // The rows of the camera's inverse view are its right, up and viewing directions: the quad
  // lies in the view plane, facing the camera.
  const float(&camera)[4][3] = CurrentCamera->InverseView;
  // The last row carries Position as a translation, so each quad vertex is turned into the
  // camera's axes and then moved to Position.
  gpu::Matrix world = {{{camera[0][0], camera[0][1], camera[0][2], 0},
                        {camera[1][0], camera[1][1], camera[1][2], 0},
                        {camera[2][0], camera[2][1], camera[2][2], 0},
                        {Position.x, Position.y, Position.z, 1}}};
  device->SetTransform(gpu::Transform::World, world);

  // Corner colours sit half a turn round from a sprite's.
  float a = ScaleX * Size, b = ScaleY * Size, u = OffsetU, v = OffsetV;
  // The strip order (a,b), (a,-b), (-a,b), (-a,-b) makes two triangles that cover the quad, each
  // with its normal along -z. Across the quad, u runs from 1+u at x = a to u at x = -a.
  pointSpriteVertices[0] = {a, b, 0, 0, 0, -1, Corners[TLSPRITE_CORNER_BOTTOMLEFT].Packed(), 1 + u, v};
  pointSpriteVertices[1] = {a, -b, 0, 0, 0, -1, Corners[TLSPRITE_CORNER_TOPLEFT].Packed(), 1 + u, 1 + v};
  pointSpriteVertices[2] = {-a, b, 0, 0, 0, -1, Corners[TLSPRITE_CORNER_BOTTOMRIGHT].Packed(), u, v};
  pointSpriteVertices[3] = {-a, -b, 0, 0, 0, -1, Corners[TLSPRITE_CORNER_TOPRIGHT].Packed(), u, 1 + v};

  // With bindTexture false, whatever texture is already bound on stage 0 is drawn, but the stages
  // are still chosen by whether this sprite holds a picture.
  if (bindTexture) device->SetTexture(0, Picture.Texture);
  SetSpriteStages(device, Picture.Texture != nullptr);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  device->SetRenderState(gpu::RenderState::SourceBlend, SourceBlend);
  device->SetRenderState(gpu::RenderState::DestinationBlend, DestinationBlend);
  device->SetRenderState(gpu::RenderState::DepthTest, DepthTest);
  device->SetRenderState(gpu::RenderState::DepthWrite, DepthWrite);
  device->SetRenderState(gpu::RenderState::Lighting, 0);
  device->SetStreamSource(PointSpriteVertexBuffer, sizeof(CUSTOMVERTEX));
  device->SetVertexFormat(gpu::VertexFormat::Custom);
  void* data = nullptr;
  // A failed lock is reported, but the strip is still drawn from the buffer's earlier contents.
  if (device->Lock(PointSpriteVertexBuffer, 0, 0, &data) != 0) {
    TL_REPORT(1, "PointSpriteVertexBuffer->Lock( 0, 0, (BYTE**)&pVertices, D3DLOCK_DISCARD ) != 0",
              "[TLPointSprite] Lock Failed on vertex buffer for sprite");
  } else {
    std::memcpy(data, pointSpriteVertices, sizeof pointSpriteVertices);
    device->Unlock(PointSpriteVertexBuffer);
  }
  device->DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2);
  // Afterwards it leaves counter-clockwise culling, lighting and depth writing on for later draws,
  // whatever those states were before.
  device->SetRenderState(gpu::RenderState::CullMode, gpu::cull::CounterClockwise);
  device->SetRenderState(gpu::RenderState::Lighting, 1);
  device->SetRenderState(gpu::RenderState::DepthWrite, 1);
}
