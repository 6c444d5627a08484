// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What the debug menu and profiler tests read back from a drawing: the texts a font was asked to
// print and the screen lines a recording device received.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/font/TLFont.h"
#include "platform/gpu/recording_device.h"

struct PrintedText {
  float x, y;
  std::string text;
  bool operator==(const PrintedText&) const = default;
};

// A font that keeps what it is asked to print, formatted, instead of drawing it. Its texts are 8
// pixels a character wide, as a size-10 face's nearly are, unless it measures them with a real
// font.
class RecordingFont final : public TLFONT {
 public:
  std::vector<PrintedText> printed;
  TLFONT* measure = nullptr;

  void Setup(const char*, int) override {}
  void SetColor(TLCOLOR4) override {}
  TLCOLOR4 GetColor() override { return {}; }
  float GetTextWidth(const char* text) override { return measure ? measure->GetTextWidth(text) : 8.0f * std::strlen(text); }
  float GetTextHeight(const char*) override { return 0; }
  float GetLineHeight() override { return 10; }
  int GetSize() override { return 8; }
  const char* GetFaceName() override { return "recording"; }
  bool IsReady() override { return true; }
  void SetOption(bool) override {}
  bool GetOption() override { return true; }
  void SetShadowColor(TLCOLOR4) override {}
  void PrintCentered(float x, float y, const char* text) override { Print(x, y, text); }
  void PrintFormat(float x, float y, const char* format, ...) override {
    char text[1024];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    printed.push_back({x, y, text});
  }
  void Print(float x, float y, const char* text) override { printed.push_back({x, y, text}); }
  void PrintUTF8(float x, float y, const char* text) override { printed.push_back({x, y, text}); }
};

struct ScreenLine {
  float x1, y1, x2, y2;
  uint32_t argb;
  bool operator==(const ScreenLine&) const = default;
};

// The screen lines drawn on the device, in order, from the draw numbered first on.
inline std::vector<ScreenLine> ScreenLines(const platform::gpu::RecordingDevice& device, size_t first = 0) {
  std::vector<ScreenLine> lines;
  for (size_t i = first; i < device.draws.size(); ++i) {
    const auto& draw = device.draws[i];
    if (draw.primitive != platform::gpu::Primitive::LineList || draw.screen.size() != 2) continue;
    lines.push_back({draw.screen[0].x, draw.screen[0].y, draw.screen[1].x, draw.screen[1].y, draw.screen[0].diffuse});
  }
  return lines;
}

// The lines of a box's outline at (x, y), and of a grey fold box with its minus or plus sign.
inline std::vector<ScreenLine> Outline(float x, float y, uint32_t argb) {
  return {{x, y, x + 8, y, argb}, {x, y, x, y + 8, argb}, {x + 8, y, x + 8, y + 8, argb}, {x, y + 8, x + 9, y + 8, argb}};
}

inline std::vector<ScreenLine> FoldBox(float x, float y, bool open) {
  const uint32_t grey = 0xFF646464;
  std::vector<ScreenLine> lines = Outline(x, y, grey);
  lines.push_back({x + 2, y + 4, x + 7, y + 4, grey});
  if (!open) lines.push_back({x + 4, y + 2, x + 4, y + 7, grey});
  return lines;
}

inline std::vector<ScreenLine> Join(std::initializer_list<std::vector<ScreenLine>> parts) {
  std::vector<ScreenLine> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}
