// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLSprite_Private.h"

#include <cstring>
#include <new>

#include "engine/display/TLDisplay_Private.h"

namespace gpu = platform::gpu;

// Made by the first Draw that finds it missing and released when the last live sprite is
// destroyed, so a later sprite makes it again.
gpu::Buffer* SpriteVertexBuffer = nullptr;

namespace {
// Counts every sprite constructed, including those whose picture failed.
int liveSprites = 0;
SCREENVERTEX spriteVertices[4];
// Create formats into this single buffer; the name only has to last through the constructor's
// load.
char spriteName[256];
}  // namespace

TLSPRITE* TLSPRITE::Create(const char* filename, ...) {
  // A null name gives a sprite with no picture whose status stays 1, so it draws as a rectangle in
  // its corner colours.
  if (!filename) return new (std::nothrow) TLSPRITEPRIVATE(nullptr);
  va_list args;
  va_start(args, filename);
  bool fits = FormatSpriteName(spriteName, filename, args);
  va_end(args);
  if (!fits) TL_REPORT(1, "_vsnprintf(buffer, 256, filename, args) == -1", "[TLSprite] Internal Buffer Exceeded");
  // A name that is too long is reported and still used, cut to 255 characters.
  return new (std::nothrow) TLSPRITEPRIVATE(spriteName);
}

TLSPRITE* TLSPRITE::CreateFromFile(const char* file) { return new (std::nothrow) TLSPRITEPRIVATE(file); }

TLSPRITE* TLSPRITE::CreateFromMemory(const void* bytes, size_t size) {
  return new (std::nothrow) TLSPRITEPRIVATE({bytes, size});
}

TLSPRITEPRIVATE::TLSPRITEPRIVATE(TLPICTURESOURCE source) : TLSPRITECOMMON(source) { ++liveSprites; }

TLSPRITEPRIVATE::~TLSPRITEPRIVATE() {
  if (--liveSprites == 0) {
    gpu::Release(SpriteVertexBuffer);
    SpriteVertexBuffer = nullptr;
  }
}

bool TLSPRITEPRIVATE::IsLoaded() { return Picture.Texture != nullptr; }
float TLSPRITEPRIVATE::GetWidth() { return Picture.Width; }
float TLSPRITEPRIVATE::GetHeight() { return Picture.Height; }
void TLSPRITEPRIVATE::SetWidth(float width) { Picture.Width = width; }
void TLSPRITEPRIVATE::SetHeight(float height) { Picture.Height = height; }

void TLSPRITEPRIVATE::Draw(float x, float y) {
  // Reported on every Draw of a sprite whose picture failed or that was made before the display.
  if (status != 1) {
    TL_REPORT(0, "true", "[TLSprite] TLSprite not properly created");
    return;
  }
  gpu::Device* device = DisplayDevice;
  if (!device) return;
  if (!SpriteVertexBuffer) device->CreateVertexBuffer(4 * sizeof(SCREENVERTEX), gpu::VertexFormat::Screen, &SpriteVertexBuffer);

  // The size comes from Picture.Width and Height, which start at the picture's size (32 x 32 after
  // a failed load) and change with SetWidth and SetHeight. Example: x = -40 with width 32 gives
  // right = -8, so the sprite is skipped.
  float left = x, top = y, right = x + Picture.Width, bottom = y + Picture.Height;
  // Only sprites reaching into the display's frame are drawn.
  if (!(right > 0 && left < TLDisplayPrivate->ScreenWidth && bottom > 0 && top < TLDisplayPrivate->ScreenHeight)) return;
  float u = OffsetU, v = OffsetV;
  // Screen-space vertices at depth 0.5 with 1 as the last position value. v runs from v at the top
  // to 1+v at the bottom, and u runs from u at the left to 1+u at the right.
  spriteVertices[0] = {left, bottom, 0.5f, 1.0f, Corners[TLSPRITE_CORNER_BOTTOMLEFT].Packed(), u, 1 + v};
  spriteVertices[1] = {left, top, 0.5f, 1.0f, Corners[TLSPRITE_CORNER_TOPLEFT].Packed(), u, v};
  spriteVertices[2] = {right, bottom, 0.5f, 1.0f, Corners[TLSPRITE_CORNER_BOTTOMRIGHT].Packed(), 1 + u, 1 + v};
  spriteVertices[3] = {right, top, 0.5f, 1.0f, Corners[TLSPRITE_CORNER_TOPRIGHT].Packed(), 1 + u, v};
  // A width or height of 0 or less draws nothing, for example after SetWidth(0).
  if (!(right - left > 0 && bottom - top > 0)) return;

  // The texture is bound even when null, so a sprite without a picture unbinds whatever stage 0
  // held.
  device->SetTexture(0, Picture.Texture);
  SetSpriteStages(device, Picture.Texture != nullptr);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  device->SetRenderState(gpu::RenderState::SourceBlend, SourceBlend);
  device->SetRenderState(gpu::RenderState::DestinationBlend, DestinationBlend);
  device->SetTextureStageState(0, gpu::StageState::MinFilter, gpu::filter::None);
  device->SetTextureStageState(0, gpu::StageState::MagFilter, gpu::filter::None);
  // Fog and depth testing are turned off so the sprite covers the scene; afterwards only depth
  // testing is turned back on.
  device->SetRenderState(gpu::RenderState::Fog, 0);
  device->SetRenderState(gpu::RenderState::DepthTest, 0);
  device->SetStreamSource(SpriteVertexBuffer, sizeof(SCREENVERTEX));
  device->SetVertexFormat(gpu::VertexFormat::Screen);
  void* data = nullptr;
  // A failed lock is not reported here, and the strip is drawn from the buffer's earlier contents.
  if (device->Lock(SpriteVertexBuffer, 0, 0, &data) == 0) {
    std::memcpy(data, spriteVertices, sizeof spriteVertices);
    device->Unlock(SpriteVertexBuffer);
  }
  device->DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2);
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
}
