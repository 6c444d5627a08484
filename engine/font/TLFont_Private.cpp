// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/font/TLFont_Private.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "engine/common/TLLibraryMain.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/report/TLReport.h"
#include "platform/fontface/fontface.h"

namespace gpu = platform::gpu;

namespace {

constexpr int MaxAtlasSide = 4096;
constexpr size_t QuadsPerDraw = 256;  // the vertex buffer holds this many characters

// A width that leaves the atlas roughly square.
int AtlasWidthFor(const platform::fontface::Face& face) {
  size_t area = 0;
  int widest = 0;
  for (const auto& glyph : face.glyphs) {
    area += static_cast<size_t>(glyph.width + 1) * (glyph.height + 1);
    widest = std::max(widest, glyph.width + 2);
  }
  int width = 256;
  while (static_cast<size_t>(width) * width < area + area / 4 && width < MaxAtlasSide) width *= 2;
  return std::min(std::max(width, widest), MaxAtlasSide);
}

}  // namespace

TLFONT* TLFONT::Create() { return new (std::nothrow) TLFONTPRIVATE; }

TLFONTPRIVATE::~TLFONTPRIVATE() {
  gpu::Release(atlas);
  gpu::Release(buffer);
}

void TLFONTPRIVATE::Setup(const char* face, int fontSize) {
  ready = false;
  size = fontSize;
  faceName.clear();
  gpu::Release(atlas);
  atlas = nullptr;
  if (TL_NULL_TEXT(face, "[TLFont] NULL face refused by Setup")) return;
  int pixels = static_cast<int>(std::lround(fontSize * 1.2));
  auto rasterised = std::make_unique<platform::fontface::Face>();
  if (pixels <= 0 || !platform::fontface::Rasterise(face, pixels, rasterised.get())) {
    char line[512];
    std::snprintf(line, sizeof line, "[TLFont] No font face for %s at size %d\n", face, fontSize);
    platform::StandardError(line);
    return;
  }

  // Shelves of glyphs, one pixel apart, left to right and top to bottom.
  atlasWidth = AtlasWidthFor(*rasterised);
  int penX = 1, penY = 1, shelfHeight = 0;
  baseline = 0;
  for (int character = 0; character < 256; ++character) {
    const platform::fontface::Glyph& source = rasterised->glyphs[character];
    Glyph& glyph = glyphs[character];
    glyph = {0, 0, 0, 0, source.left, source.top, source.advance};
    if (character < 127) baseline = std::max(baseline, source.top);
    if (source.width == 0 || source.height == 0) continue;
    if (penX + source.width + 1 > atlasWidth) {
      penX = 1;
      penY += shelfHeight + 1;
      shelfHeight = 0;
    }
    if (penY + source.height + 1 > MaxAtlasSide) continue;  // no room left: the character is not drawn
    glyph.x = penX;
    glyph.y = penY;
    glyph.width = source.width;
    glyph.height = source.height;
    penX += source.width + 1;
    shelfHeight = std::max(shelfHeight, source.height);
  }
  atlasHeight = penY + shelfHeight + 1;

  // White everywhere; the glyphs' coverage becomes the opacity.
  atlasPixels.assign(static_cast<size_t>(atlasWidth) * atlasHeight * 4, 255);
  for (size_t i = 3; i < atlasPixels.size(); i += 4) atlasPixels[i] = 0;
  for (int character = 0; character < 256; ++character) {
    const Glyph& glyph = glyphs[character];
    const auto& coverage = rasterised->glyphs[character].coverage;
    for (int row = 0; row < glyph.height; ++row)
      for (int column = 0; column < glyph.width; ++column)
        atlasPixels[(static_cast<size_t>(glyph.y + row) * atlasWidth + glyph.x + column) * 4 + 3] =
            coverage[static_cast<size_t>(row) * glyph.width + column];
  }
  lineHeight = static_cast<float>(pixels);
  faceName = rasterised->family;
  ready = true;
}

void TLFONTPRIVATE::SetColor(TLCOLOR4 newColor) { color = newColor; }
TLCOLOR4 TLFONTPRIVATE::GetColor() { return color; }
float TLFONTPRIVATE::GetLineHeight() { return lineHeight; }
int TLFONTPRIVATE::GetSize() { return size; }
const char* TLFONTPRIVATE::GetFaceName() { return faceName.c_str(); }
bool TLFONTPRIVATE::IsReady() { return ready; }
void TLFONTPRIVATE::SetOption(bool option) { shadow = option; }
bool TLFONTPRIVATE::GetOption() { return shadow; }
void TLFONTPRIVATE::SetShadowColor(TLCOLOR4 newColor) { shadowColor = newColor; }

template <typename Line>
void TLFONTPRIVATE::ForEachLine(const char* text, Line line) {
  for (int index = 0;; ++index) {
    const char* end = std::strchr(text, '\n');
    size_t length = end ? static_cast<size_t>(end - text) : std::strlen(text);
    line(text, length, index);
    if (!end) return;
    text = end + 1;
  }
}

float TLFONTPRIVATE::LineWidth(const char* text, size_t length) const {
  int width = 0;
  for (size_t i = 0; i < length; ++i) width += glyphs[static_cast<unsigned char>(text[i])].advance;
  return static_cast<float>(width);
}

float TLFONTPRIVATE::GetTextWidth(const char* text) {
  float widest = 0;
  if (!TL_NULL_TEXT(text, "[TLFont] NULL text refused by GetTextWidth")) ForEachLine(text, [&](const char* line, size_t length, int) { widest = std::max(widest, LineWidth(line, length)); });
  return widest;
}

float TLFONTPRIVATE::GetTextHeight(const char* text) {
  if (TL_NULL_TEXT(text, "[TLFont] NULL text refused by GetTextHeight") || !*text) return 0;
  int lines = 0;
  ForEachLine(text, [&](const char*, size_t, int) { ++lines; });
  return lines * lineHeight;
}

bool TLFONTPRIVATE::OnDevice(gpu::Device* device) {
  if (!atlas || atlas->owner != device) {
    gpu::Release(atlas);
    atlas = nullptr;
    if (device->CreateTexture(atlasWidth, atlasHeight, atlasPixels.data(), 1, &atlas) != 0) return false;
  }
  if (!buffer || buffer->owner != device) {
    gpu::Release(buffer);
    buffer = nullptr;
    if (device->CreateVertexBuffer(QuadsPerDraw * 6 * sizeof(gpu::ScreenVertex), gpu::VertexFormat::Screen, &buffer) != 0)
      return false;
  }
  return true;
}

void TLFONTPRIVATE::AddLine(float x, float y, const char* text, size_t length, uint32_t colour) {
  int penX = static_cast<int>(std::lround(x));
  int baselineY = static_cast<int>(std::lround(y)) + baseline;
  float u = 1.0f / atlasWidth, v = 1.0f / atlasHeight;
  for (size_t i = 0; i < length; ++i) {
    const Glyph& glyph = glyphs[static_cast<unsigned char>(text[i])];
    if (glyph.width > 0) {
      float left = static_cast<float>(penX + glyph.left), top = static_cast<float>(baselineY - glyph.top);
      float right = left + glyph.width, bottom = top + glyph.height;
      float u0 = glyph.x * u, v0 = glyph.y * v, u1 = (glyph.x + glyph.width) * u, v1 = (glyph.y + glyph.height) * v;
      // Two triangles, clockwise as seen, so that the usual culling keeps them.
      const gpu::ScreenVertex topLeft{left, top, 0.5f, 1, colour, u0, v0}, topRight{right, top, 0.5f, 1, colour, u1, v0},
          bottomLeft{left, bottom, 0.5f, 1, colour, u0, v1}, bottomRight{right, bottom, 0.5f, 1, colour, u1, v1};
      quads.insert(quads.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
    }
    penX += glyph.advance;
  }
}

void TLFONTPRIVATE::Draw(gpu::Device* device) {
  device->SetTexture(0, atlas);
  device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::Modulate);
  device->SetTextureStageState(0, gpu::StageState::ColorArg1, gpu::arg::Texture);
  device->SetTextureStageState(0, gpu::StageState::ColorArg2, gpu::arg::Diffuse);
  device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::Modulate);
  device->SetTextureStageState(0, gpu::StageState::AlphaArg1, gpu::arg::Texture);
  device->SetTextureStageState(0, gpu::StageState::AlphaArg2, gpu::arg::Diffuse);
  device->SetTextureStageState(0, gpu::StageState::MinFilter, gpu::filter::Point);
  device->SetTextureStageState(0, gpu::StageState::MagFilter, gpu::filter::Point);
  device->SetTextureStageState(0, gpu::StageState::MipFilter, gpu::filter::None);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  device->SetRenderState(gpu::RenderState::SourceBlend, gpu::blend::SourceAlpha);
  device->SetRenderState(gpu::RenderState::DestinationBlend, gpu::blend::InverseSourceAlpha);
  device->SetRenderState(gpu::RenderState::DepthTest, 0);
  device->SetStreamSource(buffer, sizeof(gpu::ScreenVertex));
  device->SetVertexFormat(gpu::VertexFormat::Screen);
  const size_t perDraw = QuadsPerDraw * 6;
  for (size_t first = 0; first < quads.size(); first += perDraw) {
    size_t count = std::min(perDraw, quads.size() - first);
    void* data = nullptr;
    if (device->Lock(buffer, 0, static_cast<uint32_t>(count * sizeof(gpu::ScreenVertex)), &data) != 0) break;
    std::memcpy(data, quads.data() + first, count * sizeof(gpu::ScreenVertex));
    device->Unlock(buffer);
    device->DrawPrimitive(gpu::Primitive::TriangleList, 0, static_cast<uint32_t>(count / 3));
  }
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
}

void TLFONTPRIVATE::PrintAligned(float x, float y, const char* text, bool centred) {
  gpu::Device* device = TLDisplayDevice();
  if (!ready || !device) return;
  quads.clear();
  auto addText = [&](float textX, float textY, uint32_t colour) {
    ForEachLine(text, [&](const char* line, size_t length, int index) {
      float lineX = centred ? textX - LineWidth(line, length) / 2 : textX;
      AddLine(lineX, textY + index * lineHeight, line, length, colour);
    });
  };
  if (shadow) addText(x + 1, y + 1, shadowColor.Packed());
  addText(x, y, color.Packed());
  if (quads.empty() || !OnDevice(device)) return;
  Draw(device);
}

void TLFONTPRIVATE::Print(float x, float y, const char* text) {
  if (!TL_NULL_TEXT(text, "[TLFont] NULL text refused by Print")) PrintAligned(x, y, text, false);
}

void TLFONTPRIVATE::PrintCentered(float x, float y, const char* text) {
  if (!TL_NULL_TEXT(text, "[TLFont] NULL text refused by PrintCentered")) PrintAligned(x, y, text, true);
}

void TLFONTPRIVATE::PrintFormat(float x, float y, const char* format, ...) {
  if (TL_NULL_TEXT(format, "[TLFont] NULL format refused by PrintFormat")) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Print(x, y, text);
}

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLFont"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLFont"); }
