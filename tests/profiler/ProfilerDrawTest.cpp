// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The profiler drawn on the recording device with a recording font (rows, fold boxes, bars) and
// by OpenGL (bars read back from the frame).
#include <gmock/gmock.h>

#include "engine/display/TLSprite.h"
#include "engine/profiler/TLProfiler_private.h"
#include "tests/debugmenu/DrawRecording.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/profiler/TestCounter.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A sprite quad: its top-left corner and size.
struct Bar {
  float x, y, width, height;
  bool operator==(const Bar&) const = default;
};

std::vector<Bar> Bars(const platform::gpu::RecordingDevice& device, size_t first) {
  std::vector<Bar> bars;
  for (size_t i = first; i < device.draws.size(); ++i) {
    const auto& draw = device.draws[i];
    if (draw.primitive != platform::gpu::Primitive::TriangleStrip || draw.screen.size() != 4) continue;
    // The strip runs bottom-left, top-left, bottom-right, top-right.
    bars.push_back({draw.screen[1].x, draw.screen[1].y, draw.screen[3].x - draw.screen[1].x,
                    draw.screen[0].y - draw.screen[1].y});
  }
  return bars;
}

// Sections timed in one period, shown from the next: "A" 0.25 seconds in 2 calls, with "B" inside
// it for 0.1 seconds, then "C" for 0.05 seconds. A bar is 800 x seconds pixels wide: its share of
// the one-second period.
void TimeSections(TLPROFILERPRIVATE* profiler) {
  static const char a[] = "A", b[] = "B", c[] = "C";
  testFrequency = 1000000;  // ticks are microseconds
  testTicks = 0;
  profiler->Start(a);
  testTicks = 50000;
  profiler->Stop();
  profiler->Start(a);
  profiler->Start(b);
  testTicks = 150000;
  profiler->Stop();
  testTicks = 250000;
  profiler->Stop();
  profiler->Start(c);
  testTicks = 300000;
  profiler->Stop();
  profiler->ResetTimer();
}

class ProfilerDrawTest : public RecordingDisplayTest {
 protected:
  ProfilerDrawTest() {
    profiler = new TLPROFILERPRIVATE;
    realFont = TLPROFILERPRIVATE::TLProfilerFont;
    TLPROFILERPRIVATE::TLProfilerFont = &font;
    profiler->ClickEvent(-1, -1, true);
    profiler->SetVisible(true);
  }
  ~ProfilerDrawTest() override {
    TLPROFILERPRIVATE::TLProfilerFont = realFont;
    TLPROFILER::SetPosition(0, 0);
    delete profiler;
  }

  void DrawFrame() {
    font.printed.clear();
    display->BeginScene();
    size_t first = device->draws.size();
    profiler->Draw();
    lines = ScreenLines(*device, first);
    bars = Bars(*device, first);
    display->EndScene();
  }

  TestCounter counter;
  RecordingFont font;
  TLFONT* realFont = nullptr;
  TLPROFILERPRIVATE* profiler = nullptr;
  std::vector<ScreenLine> lines;
  std::vector<Bar> bars;
};

TEST_F(ProfilerDrawTest, HiddenProfilerDrawsNothing) {
  TimeSections(profiler);
  profiler->SetVisible(false);
  DrawFrame();
  EXPECT_THAT(font.printed, IsEmpty());
  EXPECT_THAT(lines, IsEmpty());
  EXPECT_THAT(bars, IsEmpty());
}

TEST_F(ProfilerDrawTest, RootAloneIsOneRowWithoutBoxOrBar) {
  DrawFrame();
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{0, 0, "TLProfiler"}));
  EXPECT_THAT(lines, IsEmpty());  // no children, no box
  EXPECT_THAT(bars, IsEmpty());   // 0 seconds, 0 pixels
}

TEST_F(ProfilerDrawTest, EachSectionTakesTwentyPixelsIndentedByDepth) {
  TimeSections(profiler);
  DrawFrame();
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{0, 0, "TLProfiler"},
                                        PrintedText{20, 20, "A - Calls: 2 TotalTime: 0.25000"},
                                        PrintedText{30, 40, "B - Calls: 1 TotalTime: 0.10000"},
                                        PrintedText{20, 60, "C - Calls: 1 TotalTime: 0.05000"}));
  // Boxes for the sections that have children only.
  EXPECT_EQ(lines, Join({FoldBox(0, 3, true), FoldBox(10, 23, true)}));
  EXPECT_THAT(bars, ElementsAre(Bar{0, 34, 200, 6}, Bar{0, 54, 80, 6}, Bar{0, 74, 40, 6}));
}

TEST_F(ProfilerDrawTest, FoldBoxClosesASection) {
  TimeSections(profiler);
  profiler->ClickEvent(18, 31, false);  // the bottom-right corner of A's box at (10, 23)
  DrawFrame();
  EXPECT_EQ(TLPROFILERPRIVATE::MouseX, -1);
  EXPECT_EQ(TLPROFILERPRIVATE::MouseY, -1);
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{0, 0, "TLProfiler"},
                                        PrintedText{20, 20, "A - Calls: 2 TotalTime: 0.25000"},
                                        PrintedText{20, 40, "C - Calls: 1 TotalTime: 0.05000"}));
  EXPECT_EQ(lines, Join({FoldBox(0, 3, true), FoldBox(10, 23, false)}));
  DrawFrame();  // the click acted once
  EXPECT_EQ(font.printed.size(), 3u);

  profiler->ClickEvent(0, 3, true);  // the root's box
  DrawFrame();
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{0, 0, "TLProfiler"}));
  EXPECT_EQ(lines, FoldBox(0, 3, false));
}

TEST_F(ProfilerDrawTest, PositionMovesRowsBoxesAndBarsAndWhereClicksHit) {
  TLPROFILER::SetPosition(300, 50);
  TimeSections(profiler);
  profiler->ClickEvent(10, 23, true);  // where A's box was at (0, 0): now misses
  DrawFrame();
  EXPECT_EQ(TLPROFILERPRIVATE::MouseX, 10);
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{300, 50, "TLProfiler"},
                                        PrintedText{320, 70, "A - Calls: 2 TotalTime: 0.25000"},
                                        PrintedText{330, 90, "B - Calls: 1 TotalTime: 0.10000"},
                                        PrintedText{320, 110, "C - Calls: 1 TotalTime: 0.05000"}));
  EXPECT_EQ(lines, Join({FoldBox(300, 53, true), FoldBox(310, 73, true)}));
  EXPECT_THAT(bars, ElementsAre(Bar{300, 84, 200, 6}, Bar{300, 104, 80, 6}, Bar{300, 124, 40, 6}));

  profiler->ClickEvent(310, 73, true);  // A's moved box
  DrawFrame();
  EXPECT_EQ(lines, Join({FoldBox(300, 53, true), FoldBox(310, 73, false)}));
}

TEST_F(ProfilerDrawTest, ClickOutsideEveryBoxWaits) {
  TimeSections(profiler);
  profiler->ClickEvent(19, 27, true);  // just right of A's box
  DrawFrame();
  EXPECT_EQ(TLPROFILERPRIVATE::MouseX, 19);
  EXPECT_EQ(font.printed.size(), 4u);
  profiler->ClickEvent(-1, -1, true);
  DrawFrame();
  EXPECT_EQ(font.printed.size(), 4u);
}

class ProfilerPixelTest : public GLDisplayTest {
 protected:
  ProfilerPixelTest() {
    profiler = new TLPROFILERPRIVATE;
    profiler->SetVisible(true);
  }
  ~ProfilerPixelTest() override { delete profiler; }

  TestCounter counter;
  TLPROFILERPRIVATE* profiler = nullptr;
};

TEST_F(ProfilerPixelTest, BarsAreSixPixelsHighBelowTheirRow) {
  TimeSections(profiler);
  constexpr int width = 300, height = 90;
  std::vector<uint32_t> pixels = Frame([this] { profiler->Draw(); }, 0, 0, width, height);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
  for (auto [top, length] : {std::pair{34, 200}, std::pair{54, 80}, std::pair{74, 40}}) {
    SCOPED_TRACE(top);
    for (int y = top; y < top + 6; ++y) {
      EXPECT_EQ(at(0, y), 0xFFFFFFu);
      EXPECT_EQ(at(length - 1, y), 0xFFFFFFu);
      EXPECT_EQ(at(length, y), 0u);
    }
    EXPECT_EQ(at(length / 2, top - 1), 0u);
    EXPECT_EQ(at(length / 2, top + 6), 0u);
  }
  // Text on the rows between the bars.
  int lit = 0;
  for (int y = 20; y < 34; ++y)
    for (int x = 20; x < width; ++x) lit += at(x, y) != 0;
  EXPECT_GT(lit, 50);
}

}  // namespace
