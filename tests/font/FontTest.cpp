// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Fonts: faces, sizes and measures, text as one run of quads, and glyph pixels on the screen.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "engine/font/TLFont.h"
#include "tests/display/DisplayTestSupport.h"

namespace gpu = platform::gpu;
using testing::IsEmpty;

namespace {

// Builds a font and runs Setup on it, but does not check the result. Setup with a null face or
// size 0 leaves the font not ready, as the tests below show, so callers check IsReady when it
// matters.
std::unique_ptr<TLFONT> Font(const char* face = "Verdana", int size = 10) {
  std::unique_ptr<TLFONT> font(TLFONT::Create());
  font->Setup(face, size);
  return font;
}

// Characters of a text that leave marks (all but spaces).
size_t Marks(const std::string& text) { return text.size() - std::count(text.begin(), text.end(), ' '); }

// At size 10 the line height is 12, and at size 8 it is 10. Each sample text must take between 5
// and 8 pixels per character, so it fits the game's right-aligned layout.
TEST(Font, SizeTenMeetsWhatTheGameLaysOutFor) {
  auto font = Font();
  ASSERT_TRUE(font->IsReady());
  EXPECT_STRNE(font->GetFaceName(), "");
  EXPECT_EQ(font->GetSize(), 10);
  EXPECT_EQ(font->GetLineHeight(), 12);
  // The game right-aligns texts at 800 - 8 x length: they must not run wider than that.
  for (const char* text : {"Playing as : worker", "VICTORY !", "Election in : 30", "Bonus: conversion speed x2"}) {
    float width = font->GetTextWidth(text);
    EXPECT_LE(width, 8.0f * std::strlen(text)) << text;
    EXPECT_GE(width, 5.0f * std::strlen(text)) << text;
  }
  // A text of several lines measures as its widest line: "ab\nabcd" is as wide as "abcd".
  EXPECT_EQ(font->GetTextWidth("ab\nabcd"), font->GetTextWidth("abcd"));
  // Three lines at height 12 give 36. An empty text has no lines, so its height is 0.
  EXPECT_EQ(font->GetTextHeight("one\ntwo\nthree"), 36);
  EXPECT_EQ(font->GetTextHeight(""), 0);
  EXPECT_EQ(Font("Verdana", 8)->GetLineHeight(), 10);
}

// Size 0 only writes a debug line. A null face raises a single report that carries both a message
// and the failed condition. A font that is not ready draws nothing and measures 0.
TEST(Font, WithoutAFaceTheFontDrawsNothing) {
  DebugCapture output;
  EXPECT_FALSE(Font("Verdana", 0)->IsReady());
  EXPECT_THAT(output.Text(), testing::HasSubstr("[TLFont] No font face for Verdana at size 0\n"));
  ReportRecorder recorder;
  auto font = Font(nullptr, 10);
  EXPECT_FALSE(font->IsReady());
  font->Print(0, 0, "nothing");
  EXPECT_EQ(font->GetTextWidth("nothing"), 0);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message, "[TLFont] NULL face refused by Setup");
  EXPECT_EQ(recorder.reports[0].condition, "face == NULL");
}

// Each entry point reports its own null argument once, in call order. PrintFormat's report names
// its argument as the format, not the text.
TEST(Font, NullTextsAreReportedAndDrawNothing) {
  ReportRecorder recorder;
  auto font = Font("Verdana", 10);
  EXPECT_EQ(font->GetTextWidth(nullptr), 0);
  EXPECT_EQ(font->GetTextHeight(nullptr), 0);
  font->Print(0, 0, nullptr);
  font->PrintCentered(0, 0, nullptr);
  font->PrintFormat(0, 0, nullptr);
  font->PrintUTF8(0, 0, nullptr);
  std::vector<std::string> messages;
  for (const auto& report : recorder.reports) messages.push_back(report.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"[TLFont] NULL text refused by GetTextWidth",
                                                "[TLFont] NULL text refused by GetTextHeight",
                                                "[TLFont] NULL text refused by Print",
                                                "[TLFont] NULL text refused by PrintCentered",
                                                "[TLFont] NULL format refused by PrintFormat",
                                                "[TLFont] NULL text refused by PrintUTF8"}));
}

// The recording device keeps every draw, with its vertices and state, in device->draws instead of
// rendering it.
class FontTest : public RecordingDisplayTest {
 protected:
  // The screen vertices of every draw since the last call, in order.
  std::vector<gpu::ScreenVertex> Drawn() {
    // Drawn clears the recorded draws after copying them. Two prints in a row can then be compared
    // vertex for vertex.
    std::vector<gpu::ScreenVertex> vertices;
    for (const auto& draw : device->draws) vertices.insert(vertices.end(), draw.screen.begin(), draw.screen.end());
    device->draws.clear();
    return vertices;
  }
  std::unique_ptr<TLFONT> font = Font();
};

TEST_F(FontTest, TextIsOneRunOfQuadsFromTheAtlasOverTheScene) {
  // TLCOLOR4(10, 20, 30, 40) is expected back as 0x280A141E. That is alpha 40 (0x28) in the top
  // byte, then red 10 (0x0A), green 20 (0x14) and blue 30 (0x1E).
  font->SetColor(TLCOLOR4(10, 20, 30, 40));
  font->Print(100, 50, "Hello World");
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.primitive, gpu::Primitive::TriangleList);
  // Each non-space character is one quad of 6 vertices. "Hello World" has 10 marks, so 60
  // vertices, and the space adds no quad.
  EXPECT_EQ(draw.screen.size(), 6 * Marks("Hello World"));
  ASSERT_NE(draw.state.textures[0], nullptr);
  EXPECT_EQ(draw.state.textures[0]->mipLevels, 1);
  // Text is drawn with depth testing off and alpha blending on. Stage 0 modulates the atlas texel
  // by the vertex colour, in both colour and alpha.
  EXPECT_EQ(draw.state.Get(gpu::RenderState::DepthTest), 0u);
  EXPECT_EQ(draw.state.Get(gpu::RenderState::AlphaBlend), 1u);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::ColorOp), gpu::op::Modulate);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::AlphaOp), gpu::op::Modulate);
  for (const auto& vertex : draw.screen) {
    EXPECT_EQ(vertex.diffuse, 0x280A141Eu);
    EXPECT_GE(vertex.x, 100);
    // The glyph box is the measured width plus 1 pixel, by 15 pixels of height. The pixel test
    // below uses the same box.
    EXPECT_LE(vertex.x, 100 + font->GetTextWidth("Hello World") + 1);
    EXPECT_GE(vertex.y, 50);
    EXPECT_LE(vertex.y, 50 + 15);
    EXPECT_EQ(vertex.x, static_cast<int>(vertex.x));  // whole pixels: glyphs stay sharp
  }
  // After the draw the device's depth test is back on, so printing restores the state it changed.
  EXPECT_EQ(device->State().Get(gpu::RenderState::DepthTest), 1u);
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(FontTest, PrintFormatDrawsTheFormattedText) {
  // Formatting happens before layout: the result must match printing the already formatted string,
  // position for position and atlas coordinate for coordinate.
  font->PrintFormat(10, 10, "%s: %d", "Calls", 42);
  auto formatted = Drawn();
  font->Print(10, 10, "Calls: 42");
  auto plain = Drawn();
  ASSERT_EQ(formatted.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(formatted[i].x, plain[i].x);
    EXPECT_EQ(formatted[i].tu, plain[i].tu);
  }
  font->PrintFormat(10, 10, "%s - Calls: %d TotalTime: %.5f", "Frame", 3, 0.25);
  // "%.5f" turns 0.25 into "0.25000". The 35-character result has 5 spaces, so 30 marks and 180
  // vertices.
  EXPECT_EQ(Drawn().size(), 6 * Marks("Frame - Calls: 3 TotalTime: 0.25000"));
}

TEST_F(FontTest, ShadowGoesUnderTheTextOnePixelDownAndRight) {
  // SetOption(true) turns on the shadow, which GetOption then reports.
  font->SetOption(true);
  EXPECT_TRUE(font->GetOption());
  font->SetShadowColor(TLCOLOR4(0, 0, 0, 200));
  font->Print(20, 20, "Ab");
  auto vertices = Drawn();
  // "Ab" has 2 quads, drawn twice: 24 vertices. The shadow's 12 come first so the text lies on
  // top.
  ASSERT_EQ(vertices.size(), 24u);
  for (size_t i = 0; i < 12; ++i) {
    // Shadow alpha 200 is 0xC8 over black. The text keeps the default opaque white.
    EXPECT_EQ(vertices[i].diffuse, 0xC8000000u);
    EXPECT_EQ(vertices[i + 12].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(vertices[i].x, vertices[i + 12].x + 1);
    EXPECT_EQ(vertices[i].y, vertices[i + 12].y + 1);
    EXPECT_EQ(vertices[i].tu, vertices[i + 12].tu);
  }
}

TEST_F(FontTest, LinesStackAndCentredLinesCentreOnX) {
  // A newline starts the next line one line height (12) lower, at the same starting x.
  font->Print(0, 0, "x\nx");
  auto vertices = Drawn();
  ASSERT_EQ(vertices.size(), 12u);
  EXPECT_EQ(vertices[6].y - vertices[0].y, 12);
  EXPECT_EQ(vertices[6].x, vertices[0].x);

  // PrintCentered places the text so its middle falls on the given x, within 2 pixels.
  font->PrintCentered(400, 0, "MMMM");
  vertices = Drawn();
  auto [left, right] = std::minmax_element(vertices.begin(), vertices.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  EXPECT_NEAR((left->x + right->x) / 2, 400, 2);
}

// UTF-8 text draws as the same Latin-1 text would, character for character; a character the
// font lacks, and a malformed byte, draw as "?".
TEST_F(FontTest, PrintUTF8DrawsEachCharacterOnce) {
  // Prints the UTF-8 text and the Latin-1 text at the same place and compares every vertex's
  // position and atlas coordinates.
  auto same = [&](const char* utf8, const char* latin1) {
    SCOPED_TRACE(utf8);
    font->PrintUTF8(10, 20, utf8);
    auto drawn = Drawn();
    font->Print(10, 20, latin1);
    auto expected = Drawn();
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].x, expected[i].x);
      EXPECT_EQ(drawn[i].y, expected[i].y);
      EXPECT_EQ(drawn[i].tu, expected[i].tu);
      EXPECT_EQ(drawn[i].tv, expected[i].tv);
    }
  };
  // The two UTF-8 bytes of é decode to the one Latin-1 character 0xE9.
  same("Caf\u00e9 x", "Caf\xe9 x");
  same("a\u4e2db", "a?b");   // CJK: not in the font
  same("a\xff" "b", "a?b");  // not UTF-8
  same("a\xc3", "a?");       // cut short
  // An overlong two-byte form is rejected byte by byte, giving one "?" for each byte.
  same("\xc0\xaf", "??");     // an overlong '/'
  same("x\ny", "x\ny");

  // Characters beyond Latin-1 that DejaVu has: one glyph each, none of them the question mark.
  font->Print(0, 0, "?");
  // The question mark's u coordinate shows that the characters below get real glyphs, not the
  // fallback.
  const float questionU = Drawn()[0].tu;
  for (const char* text : {"\u0151", "\u20ac", "\u03a9", "\u0416"}) {
    SCOPED_TRACE(text);
    font->PrintUTF8(0, 0, text);
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_NE(drawn[0].tu, questionU);
  }
  font->PrintUTF8(0, 0, "\u0151\u0151");  // the same glyph twice, one advance apart
  auto twice = Drawn();
  ASSERT_EQ(twice.size(), 12u);
  EXPECT_EQ(twice[0].tu, twice[6].tu);
  EXPECT_GT(twice[6].x, twice[0].x);

  // Print reads bytes, not UTF-8, so the two bytes of é become two quads.
  font->Print(0, 0, "\u00e9");  // the Latin-1 call still reads the two bytes as two characters
  EXPECT_EQ(Drawn().size(), 12u);
  EXPECT_THAT(recorder.reports, IsEmpty());
}

// A thousand characters are split over more than one recorded draw, but all 6000 vertices arrive,
// in order.
TEST_F(FontTest, LongTextIsDrawnWhole) {
  std::string text(1000, 'w');
  font->Print(0, 0, text.c_str());
  EXPECT_GT(device->draws.size(), 1u);
  EXPECT_EQ(Drawn().size(), 6000u);
  font->PrintFormat(0, 0, "%s", std::string(2000, 'w').c_str());
  // PrintFormat keeps only 1023 characters of its formatted output.
  EXPECT_EQ(Drawn().size(), 6 * 1023u);  // cut by the format buffer
}

// The font outlives its display. While no display exists, printing draws nothing. On the next
// display the font gets a new atlas texture, and destroying the font releases it.
TEST_F(FontTest, FontCarriesOnOntoTheNextDisplay) {
  font->Print(0, 0, "a");
  delete display;
  display = nullptr;
  font->Print(0, 0, "a");  // no display: nothing, and nothing breaks
  display = TLDISPLAY::Create(TestWindow(), nullptr);
  TLDisplay = display;
  // The fixture's device pointer must be taken from the new display, or Drawn would read the
  // deleted device.
  device = static_cast<gpu::RecordingDevice*>(TLDisplayDevice());
  font->Print(0, 0, "a");
  ASSERT_EQ(device->draws.size(), 1u);
  EXPECT_NE(device->draws[0].state.textures[0], nullptr);
  font.reset();
  EXPECT_EQ(device->liveTextures, 0);
}

// Passes if destroying a font whose display is already gone neither crashes nor reports.
TEST_F(FontTest, FontOutlivingItsDisplayIsDeletedSafely) {
  font->Print(0, 0, "a");
  delete display;
  display = nullptr;
  font.reset();
}

// Renders on a real GL display and reads pixels back, instead of recording draws.
class FontPixelTest : public GLDisplayTest {};

TEST_F(FontPixelTest, TextLeavesGlyphPixelsWhereItWasPrinted) {
  auto font = Font();
  float width = font->GetTextWidth("Hello");
  // Frame renders the callback and returns the pixels of the 100 by 40 area at the origin, row by
  // row.
  auto pixels = Frame([&] { font->Print(10, 10, "Hello"); }, 0, 0, 100, 40);
  int inside = 0, outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      bool inBox = x >= 10 && x < 10 + width + 1 && y >= 10 && y < 10 + 15;
      // Any lit pixel counts as inside or outside the box the glyph quads may cover.
      if (pixels[static_cast<size_t>(y) * 100 + x] != 0) ++(inBox ? inside : outside);
    }
  // More than 40 lit pixels inside and none outside: the glyphs land where they were printed.
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
}

TEST_F(FontPixelTest, WholeTextReachesTheGpuAsOneDraw) {
  auto font = Font();
  font->SetOption(true);
  uint64_t before = 0;
  Frame(
      [&] {
        before = TLDisplayDevice()->GetStatistics().gpuDraws;
        // Twenty lines of 200 shadowed characters make 8000 quads. The GPU's draw counter still
        // rises by only one over the frame.
        for (int line = 0; line < 20; ++line) font->Print(10, 10 + 12.0f * line, std::string(200, 'x').c_str());
      },
      0, 0, 1, 1);
  EXPECT_EQ(TLDisplayDevice()->GetStatistics().gpuDraws - before, 1u);
}

}  // namespace
