// What the debug menu and profiler tests read back from a drawing: the texts a font was asked to
// print and the screen lines a recording device received.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/font/TLFont.h"
#include "platform/gpu/recording_device.h"

struct PrintedText {
  float x, y;
  std::string text;
  bool operator==(const PrintedText&) const = default;
};

// A font that keeps what it is asked to print, formatted, instead of drawing it.
class RecordingFont final : public TLFONT {
 public:
  std::vector<PrintedText> printed;

  void Setup(const char*, int) override {}
  void SetColor(TLCOLOR4) override {}
  TLCOLOR4 GetColor() override { return {}; }
  float GetTextWidth(const char*) override { return 0; }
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
