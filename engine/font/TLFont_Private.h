// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The font: glyphs rasterised once into an atlas texture, a text drawn as one run of quads.
#pragma once
#include <string>
#include <vector>

#include "engine/font/TLFont.h"
#include "platform/gpu/device.h"

class TLFONTPRIVATE : public TLFONT {
 public:
  ~TLFONTPRIVATE() override;
  void Setup(const char* face, int size) override;
  void SetColor(TLCOLOR4 color) override;
  TLCOLOR4 GetColor() override;
  float GetTextWidth(const char* text) override;
  float GetTextHeight(const char* text) override;
  float GetLineHeight() override;
  int GetSize() override;
  const char* GetFaceName() override;
  bool IsReady() override;
  void SetOption(bool option) override;
  bool GetOption() override;
  void SetShadowColor(TLCOLOR4 color) override;
  void PrintCentered(float x, float y, const char* text) override;
  void PrintFormat(float x, float y, const char* format, ...) override;
  void Print(float x, float y, const char* text) override;
  void PrintUTF8(float x, float y, const char* text) override;

  // Where a character lies in the atlas and how it is placed.
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas; width 0: nothing to draw
    int left = 0, top = 0, advance = 0;
  };

 private:
  // Line by line: calls line(start, length) for each line of text.
  template <typename Line>
  void ForEachLine(const char* text, Line line);
  // The glyphs of a line: one a byte (Latin-1) or one a UTF-8 character.
  std::vector<const Glyph*> LineGlyphs(const char* text, size_t length, bool utf8) const;
  static float LineWidth(const std::vector<const Glyph*>& line);
  // Makes the atlas and the vertex buffer on the display's device, again when it changed.
  bool OnDevice(platform::gpu::Device* device);
  // The quads of a line with its top-left at (x, y), in colour.
  void AddLine(float x, float y, const std::vector<const Glyph*>& line, uint32_t colour);
  void Draw(platform::gpu::Device* device);
  void PrintAligned(float x, float y, const char* text, bool centred, bool utf8);

  Glyph glyphs[256];
  std::vector<std::pair<char32_t, Glyph>> moreGlyphs;  // beyond Latin-1, by code point in order
  std::vector<uint8_t> atlasPixels;  // RGBA, kept to make the texture on a new device
  int atlasWidth = 0, atlasHeight = 0;
  int baseline = 0;  // pixels from the top of a line to its baseline
  float lineHeight = 0;
  int size = 0;
  std::string faceName;
  bool ready = false;
  bool shadow = false;
  TLCOLOR4 color;
  TLCOLOR4 shadowColor{0, 0, 0, 255};
  platform::gpu::Texture* atlas = nullptr;
  platform::gpu::Buffer* buffer = nullptr;
  std::vector<platform::gpu::ScreenVertex> quads;  // six vertices a character
};
