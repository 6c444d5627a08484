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

// Neither side of the atlas grows beyond this. A glyph that finds no room below the last shelf
// keeps its advance but gets no atlas rectangle, so it moves the pen and is not drawn.
constexpr int MaxAtlasSide = 4096;
// Draw copies the quads into the buffer in batches of this many characters (1536 vertices each),
// and OnDevice sizes the buffer to hold exactly one batch.
constexpr size_t QuadsPerDraw = 256;  // the vertex buffer holds this many characters

// A width that leaves the atlas roughly square.
int AtlasWidthFor(const platform::fontface::Face& face) {
  // Each glyph counts with a one-pixel gap to its right and below. The widest glyph counts with a
  // pixel on both sides, because the pen starts at 1 and leaves a gap after the glyph.
  size_t area = 0;
  int widest = 0;
  auto count = [&](const platform::fontface::Glyph& glyph) {
    area += static_cast<size_t>(glyph.width + 1) * (glyph.height + 1);
    widest = std::max(widest, glyph.width + 2);
  };
  for (const auto& glyph : face.glyphs) count(glyph);
  for (const auto& [character, glyph] : face.more) count(glyph);
  // The width doubles from 256 until its square holds the glyph area plus a quarter for the space
  // lost at shelf ends. For example, an area of 100000 needs 125000: 256² = 65536 is too small,
  // and 512² = 262144 is enough, so the width is 512. The width is then raised to the widest glyph
  // and capped at 4096.
  int width = 256;
  while (static_cast<size_t>(width) * width < area + area / 4 && width < MaxAtlasSide) width *= 2;
  return std::min(std::max(width, widest), MaxAtlasSide);
}

}  // namespace

// With nothrow, a failed allocation returns nullptr instead of throwing, so the caller must check
// the result before calling Setup.
TLFONT* TLFONT::Create() { return new (std::nothrow) TLFONTPRIVATE; }

// The atlas texture and the vertex buffer belong to this font alone, so they are let go together
// with it.
TLFONTPRIVATE::~TLFONTPRIVATE() {
  gpu::Release(atlas);
  gpu::Release(buffer);
}

// The state is reset before anything can fail, so a refused or failed Setup leaves the font not
// ready. PrintAligned then draws nothing and GetFaceName returns "".
void TLFONTPRIVATE::Setup(const char* face, int fontSize) {
  ready = false;
  size = fontSize;
  faceName.clear();
  // The old face's texture is let go now. OnDevice makes the new one from atlasPixels on the first
  // print.
  gpu::Release(atlas);
  atlas = nullptr;
  if (TL_NULL_TEXT(face, "[TLFont] NULL face refused by Setup")) return;
  // The em in pixels is size × 1.2, rounded: size 10 gives 12, and this later becomes the line
  // height. A size of 0 or less gives 0 or fewer pixels and is reported as having no face.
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
  // The pen starts at (1, 1), so the atlas's top and left edges get the same one-pixel gap that
  // lies between glyphs.
  int penX = 1, penY = 1, shelfHeight = 0;
  auto place = [&](const platform::fontface::Glyph& source, Glyph& glyph) {
    // The offsets and the advance are kept even for a glyph with nothing to draw, so that a space
    // still moves the pen. Its atlas rectangle stays 0, and AddLine and copy skip it.
    glyph = {0, 0, 0, 0, source.left, source.top, source.advance};
    if (source.width == 0 || source.height == 0) return;
    // When the glyph and its gap would pass the right edge, a new shelf starts one pixel below the
    // tallest glyph of the current shelf.
    if (penX + source.width + 1 > atlasWidth) {
      penX = 1;
      penY += shelfHeight + 1;
      shelfHeight = 0;
    }
    if (penY + source.height + 1 > MaxAtlasSide) return;  // no room left: the character is not drawn
    glyph.x = penX;
    glyph.y = penY;
    glyph.width = source.width;
    glyph.height = source.height;
    penX += source.width + 1;
    shelfHeight = std::max(shelfHeight, source.height);
  };
  // The baseline is the tallest rise above it among characters 0 to 126, so ASCII text never rises
  // above y. A character from 127 up that rises higher starts above y.
  baseline = 0;
  for (int character = 0; character < 256; ++character) {
    place(rasterised->glyphs[character], glyphs[character]);
    if (character < 127) baseline = std::max(baseline, rasterised->glyphs[character].top);
  }
  // Copied in rasterised->more's order. LineGlyphs finds entries here with lower_bound, so that
  // order must run by ascending code point.
  moreGlyphs.assign(rasterised->more.size(), {});
  for (size_t i = 0; i < moreGlyphs.size(); ++i) {
    moreGlyphs[i].first = rasterised->more[i].first;
    place(rasterised->more[i].second, moreGlyphs[i].second);
  }
  // The bottom of the last shelf plus a one-pixel gap. For example, a last shelf at penY 1 with
  // height 14 gives 16 rows.
  atlasHeight = penY + shelfHeight + 1;

  // White everywhere; the glyphs' coverage becomes the opacity.
  atlasPixels.assign(static_cast<size_t>(atlasWidth) * atlasHeight * 4, 255);
  // The colour channels stay 255 and only the alpha starts at 0. Under Draw's Modulate, the text
  // therefore takes the vertex colour, with the glyph's coverage as its opacity.
  for (size_t i = 3; i < atlasPixels.size(); i += 4) atlasPixels[i] = 0;
  // The coverage is row-major, width × height bytes, and is written only into the alpha byte of
  // each atlas pixel. A glyph that place left empty copies nothing.
  auto copy = [&](const Glyph& glyph, const std::vector<uint8_t>& coverage) {
    for (int row = 0; row < glyph.height; ++row)
      for (int column = 0; column < glyph.width; ++column)
        atlasPixels[(static_cast<size_t>(glyph.y + row) * atlasWidth + glyph.x + column) * 4 + 3] =
            coverage[static_cast<size_t>(row) * glyph.width + column];
  };
  for (int character = 0; character < 256; ++character) copy(glyphs[character], rasterised->glyphs[character].coverage);
  for (size_t i = 0; i < moreGlyphs.size(); ++i) copy(moreGlyphs[i].second, rasterised->more[i].second.coverage);
  lineHeight = static_cast<float>(pixels);
  faceName = rasterised->family;
  // Set only once the pixels are complete. The device texture itself is made later, in OnDevice.
  ready = true;
}

void TLFONTPRIVATE::SetColor(TLCOLOR4 newColor) { color = newColor; }
TLCOLOR4 TLFONTPRIVATE::GetColor() { return color; }
float TLFONTPRIVATE::GetLineHeight() { return lineHeight; }
int TLFONTPRIVATE::GetSize() { return size; }
const char* TLFONTPRIVATE::GetFaceName() { return faceName.c_str(); }
bool TLFONTPRIVATE::IsReady() { return ready; }
// PrintAligned reads this on each print to decide whether to add the shadow's quads first.
void TLFONTPRIVATE::SetOption(bool option) { shadow = option; }
bool TLFONTPRIVATE::GetOption() { return shadow; }
void TLFONTPRIVATE::SetShadowColor(TLCOLOR4 newColor) { shadowColor = newColor; }

template <typename Line>
void TLFONTPRIVATE::ForEachLine(const char* text, Line line) {
  // The index counts lines from 0 and gives each line's vertical offset. "a\nb" calls line("a", 1,
  // 0) and then line("b", 1, 1). A trailing newline adds one more empty line, and empty text still
  // gives one call with length 0.
  for (int index = 0;; ++index) {
    const char* end = std::strchr(text, '\n');
    size_t length = end ? static_cast<size_t>(end - text) : std::strlen(text);
    line(text, length, index);
    if (!end) return;
    text = end + 1;
  }
}

// The next code point of UTF-8 text, moving text past it; 0xFFFD for a byte that starts no
// well-formed sequence (that byte alone is passed).
static char32_t NextCodePoint(const char*& text, const char* end) {
  auto byte = [](const char* at) { return static_cast<unsigned char>(*at); };
  unsigned char lead = byte(text++);
  if (lead < 0x80) return lead;
  // This gives the number of continuation bytes from the lead byte. Leads 80–C1 (stray
  // continuations and overlong two-byte forms) and F5 or above (beyond U+10FFFF) are refused.
  int trailing = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  // A sequence cut short by the end of the line is refused. Only the lead has been passed at this
  // point.
  if (trailing < 0 || end - text < trailing) return 0xFFFD;
  // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t code = lead & (0x3F >> trailing);
  for (int i = 0; i < trailing; ++i) {
    // On a bad continuation, text still points just past the lead, so that byte is read again as a
    // new lead.
    if ((byte(text + i) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (byte(text + i) & 0x3F);
  }
  static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, code points beyond U+10FFFF and surrogates. For example, E0 80 80
  // decodes to 0, which is below 0x800, so it gives 0xFFFD.
  if (code < smallest[trailing] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0xFFFD;
  text += trailing;
  return code;
}

// In byte mode, each byte indexes glyphs directly. In UTF-8 mode, code points below 256 use the
// same table, so U+00E9 and the byte E9 share a glyph. Higher code points, including the 0xFFFD of
// a bad byte, are searched in moreGlyphs and fall back to '?'.
std::vector<const TLFONTPRIVATE::Glyph*> TLFONTPRIVATE::LineGlyphs(const char* text, size_t length, bool utf8) const {
  std::vector<const Glyph*> line;
  const char* end = text + length;
  while (text < end) {
    if (!utf8) {
      line.push_back(&glyphs[static_cast<unsigned char>(*text++)]);
      continue;
    }
    char32_t code = NextCodePoint(text, end);
    if (code < 256) {
      line.push_back(&glyphs[code]);
      continue;
    }
    auto found = std::lower_bound(moreGlyphs.begin(), moreGlyphs.end(), code,
                                  [](const auto& glyph, char32_t wanted) { return glyph.first < wanted; });
    // A character the face lacks shows as a question mark, so that the gap is seen.
    line.push_back(found != moreGlyphs.end() && found->first == code ? &found->second : &glyphs['?']);
  }
  return line;
}

// Only the advances are summed; the glyphs' left offsets do not change the width.
float TLFONTPRIVATE::LineWidth(const std::vector<const Glyph*>& line) {
  int width = 0;
  for (const Glyph* glyph : line) width += glyph->advance;
  return static_cast<float>(width);
}

float TLFONTPRIVATE::GetTextWidth(const char* text) {
  float widest = 0;
  // Lines are measured as Latin-1 bytes, the way Print and PrintCentered draw them.
  if (!TL_NULL_TEXT(text, "[TLFont] NULL text refused by GetTextWidth")) ForEachLine(text, [&](const char* line, size_t length, int) { widest = std::max(widest, LineWidth(LineGlyphs(line, length, false))); });
  return widest;
}

float TLFONTPRIVATE::GetTextHeight(const char* text) {
  // Empty text has no lines. Otherwise the height is the newline count plus 1, times lineHeight:
  // "a\nb" at size 10 gives 24.
  if (TL_NULL_TEXT(text, "[TLFont] NULL text refused by GetTextHeight") || !*text) return 0;
  int lines = 0;
  ForEachLine(text, [&](const char*, size_t, int) { ++lines; });
  return lines * lineHeight;
}

bool TLFONTPRIVATE::OnDevice(gpu::Device* device) {
  // Comparing owners means that a change of display device rebuilds the atlas and the buffer from
  // the kept atlasPixels. A failure here leaves that print undrawn.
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

void TLFONTPRIVATE::AddLine(float x, float y, const std::vector<const Glyph*>& line, uint32_t colour) {
  // x and y are rounded to whole pixels, so that with Draw's point filtering each atlas texel
  // falls on one window pixel.
  int penX = static_cast<int>(std::lround(x));
  // Each glyph's top is measured up from this baseline. With y 10, baseline 10 and a glyph top of
  // 9, the glyph starts at row 11.
  int baselineY = static_cast<int>(std::lround(y)) + baseline;
  float u = 1.0f / atlasWidth, v = 1.0f / atlasHeight;
  for (const Glyph* each : line) {
    const Glyph& glyph = *each;
    // A glyph with nothing to draw, such as a space, makes no quad but still advances the pen.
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
  // Colour and alpha are the texture times the vertex colour, with point filtering and no mips.
  // The depth test is turned off so that text covers what was drawn before.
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
  // Each batch locks the buffer from offset 0 and draws count / 3 triangles. For example, 300
  // characters make 1800 vertices, drawn as 1536 and then 264. A failed Lock drops the batches
  // left.
  for (size_t first = 0; first < quads.size(); first += perDraw) {
    size_t count = std::min(perDraw, quads.size() - first);
    void* data = nullptr;
    if (device->Lock(buffer, 0, static_cast<uint32_t>(count * sizeof(gpu::ScreenVertex)), &data) != 0) break;
    std::memcpy(data, quads.data() + first, count * sizeof(gpu::ScreenVertex));
    device->Unlock(buffer);
    device->DrawPrimitive(gpu::Primitive::TriangleList, 0, static_cast<uint32_t>(count / 3));
  }
  // The depth test is set back on for whatever is drawn after the text.
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
}

void TLFONTPRIVATE::PrintAligned(float x, float y, const char* text, bool centred, bool utf8) {
  gpu::Device* device = TLDisplayDevice();
  if (!ready || !device) return;
  // Each print draws only its own quads. The shadow is added first, so the text lands on top of it
  // within the same batches.
  quads.clear();
  auto addText = [&](float textX, float textY, uint32_t colour) {
    ForEachLine(text, [&](const char* start, size_t length, int index) {
      std::vector<const Glyph*> line = LineGlyphs(start, length, utf8);
      float lineX = centred ? textX - LineWidth(line) / 2 : textX;
      AddLine(lineX, textY + index * lineHeight, line, colour);
    });
  };
  if (shadow) addText(x + 1, y + 1, shadowColor.Packed());
  addText(x, y, color.Packed());
  // Nothing is drawn when there are no quads (for example, text of spaces only) or when the device
  // objects cannot be made.
  if (quads.empty() || !OnDevice(device)) return;
  Draw(device);
}

void TLFONTPRIVATE::Print(float x, float y, const char* text) {
  if (!TL_NULL_TEXT(text, "[TLFont] NULL text refused by Print")) PrintAligned(x, y, text, false, false);
}

void TLFONTPRIVATE::PrintUTF8(float x, float y, const char* text) {
  if (!TL_NULL_TEXT(text, "[TLFont] NULL text refused by PrintUTF8")) PrintAligned(x, y, text, false, true);
}

void TLFONTPRIVATE::PrintCentered(float x, float y, const char* text) {
  if (!TL_NULL_TEXT(text, "[TLFont] NULL text refused by PrintCentered")) PrintAligned(x, y, text, true, false);
}

void TLFONTPRIVATE::PrintFormat(float x, float y, const char* format, ...) {
  if (TL_NULL_TEXT(format, "[TLFont] NULL format refused by PrintFormat")) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  // Output past 1023 characters is cut, and the buffer is always terminated, so Print gets a valid
  // string.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Print(x, y, text);
}

// Runs when the library is loaded and unloaded, registering "TLFont" with TLLibraryAttach and
// TLLibraryDetach.
__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLFont"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLFont"); }
