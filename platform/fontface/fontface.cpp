// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/fontface/fontface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace platform::fontface {

namespace {

// The file and face index fontconfig matches for the family.
bool Match(const char* family, std::string* file, int* index, std::string* found) {
  // Fontconfig is initialised on every call; if that fails no face can be matched and Rasterise
  // returns false before starting FreeType.
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // Only scalable faces are asked for, since Rasterise renders at whatever pixel size it is given.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration's substitutions and then the defaults must be applied before FcFontMatch, so
  // that a missing family can be matched by the alternatives the configuration names.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The query pattern is not needed once the match is made; the match is a pattern of its own,
  // destroyed below.
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  FcChar8* name = nullptr;
  // Without a file path the match is of no use and false is returned; a missing index falls back
  // to 0, and a missing family leaves found as it was.
  bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (ok) {
    *file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) *found = reinterpret_cast<const char*>(name);
  }
  // The strings read from match live inside it, which is why they are copied into file and found
  // before it is destroyed.
  FcPatternDestroy(match);
  return ok;
}

void Render(FT_Face ftFace, int character, Glyph* glyph) {
  // Index 0 means the face has no glyph for the character; then, or when FreeType cannot render
  // it, glyph is left as it was (all zero in a fresh Face).
  FT_UInt index = FT_Get_Char_Index(ftFace, static_cast<FT_ULong>(character));
  if (index == 0 || FT_Load_Glyph(ftFace, index, FT_LOAD_RENDER) != 0) return;
  const FT_GlyphSlot slot = ftFace->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The advance is in 26.6 fixed point, and adding 32 before the shift rounds to the nearest
  // pixel: 608 (9.5 px) becomes 640 >> 6 = 10.
  glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // Only 8-bit grey bitmaps are copied; any other pixel mode keeps the advance but leaves the
  // bitmap empty.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->height = static_cast<int>(bitmap.rows);
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  glyph->coverage.resize(static_cast<size_t>(glyph->width) * glyph->height);
  // Rows are copied one by one because the pitch may differ from the width (padding, or negative
  // for bottom-up bitmaps), while coverage packs exactly width bytes per row.
  for (int row = 0; row < glyph->height; ++row)
    std::memcpy(glyph->coverage.data() + static_cast<size_t>(row) * glyph->width, bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
                static_cast<size_t>(glyph->width));
}

// The blocks beyond Latin-1 that text may use, first and last code point of each.
constexpr std::pair<char32_t, char32_t> moreBlocks[] = {
    {0x100, 0x17F}, {0x370, 0x3FF}, {0x400, 0x4FF}, {0x2010, 0x205E}, {0x20A0, 0x20C0}, {0x2100, 0x214F}, {0x2190, 0x21FF}};

void RenderMore(FT_Face ftFace, Face* face) {
  for (auto [first, last] : moreBlocks)
    for (char32_t character = first; character <= last; ++character) {
      // Characters the face lacks are skipped, so more holds only present ones, in increasing
      // order because the blocks are listed in ascending order.
      if (FT_Get_Char_Index(ftFace, character) == 0) continue;
      Glyph glyph;
      Render(ftFace, static_cast<int>(character), &glyph);
      face->more.emplace_back(character, std::move(glyph));
    }
}

}  // namespace

bool Rasterise(const char* family, int pixelSize, Face* face) {
  std::string file, found;
  int index = 0;
  // A null family, a size of 0 or less, or no match fails before FreeType is started and leaves
  // face untouched.
  if (!family || pixelSize <= 0 || !Match(family, &file, &index, &found)) return false;
  FT_Library library = nullptr;
  // A FreeType library is made and ended within each call; nothing of it outlives Rasterise
  // because the bitmaps are copied into face.
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face ftFace = nullptr;
  // A width of 0 makes the width follow the height, so the em is pixelSize pixels both ways.
  bool ok = FT_New_Face(library, file.c_str(), index, &ftFace) == 0 &&
            FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) == 0;
  if (ok) {
    *face = Face{};
    face->family = found;
    // Characters below 32 are never rendered and stay empty; 32 to 255 index glyphs by value,
    // since Latin-1 code points equal Unicode's.
    for (int character = 32; character < 256; ++character) Render(ftFace, character, &face->glyphs[character]);
    RenderMore(ftFace, face);
  }
  // The face is released before the library that made it.
  if (ftFace) FT_Done_Face(ftFace);
  FT_Done_FreeType(library);
  return ok;
}

}  // namespace platform::fontface
