// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The debug menu drawn by OpenGL with its own font, read back from the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/debugmenu/TLDebugMenuTesting.h"
#include "tests/display/DisplayTestSupport.h"

namespace {

constexpr int width = 200, height = 60;
constexpr uint32_t black = 0x000000, grey = 0x646464, white = 0xFFFFFF;

class MenuPixelTest : public GLDisplayTest {
 protected:
  MenuPixelTest() {
    TLDebugMenuClearTree();
    menu = TLDEBUGMENU::Create();
    menu->SetVisible(true);
    menu->ClickEvent(-1, -1, true);
  }
  ~MenuPixelTest() override {
    delete menu;
    TLDebugMenuClearTree();
  }

  void DrawFrame() {
    pixels = Frame([this] { menu->Draw(); }, 0, 0, width, height);
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Text is whatever is neither black nor a box's grey or white.
  bool IsText(int x, int y) const { return At(x, y) != black && At(x, y) != grey; }

  // In the band of rows [top, top + 10): the leftmost column holding text, and the top row of the
  // first letter (a capital in these tests, so every row's is as high).
  std::pair<int, int> TextStart(int top) const {
    int left = width, first = height;
    for (int y = top; y < top + 10; ++y)
      for (int x = 0; x < width; ++x)
        if (IsText(x, y) && !InStepper(x, y)) left = std::min(left, x);
    for (int y = top; y < top + 10 && first == height; ++y)
      for (int x = left; x < left + 3 && x < width; ++x)
        if (IsText(x, y)) first = y;
    return {left, first};
  }
  bool InStepper(int x, int y) const { return x >= 64 && x <= 73 && y >= 44 && y <= 53; }

  TLDEBUGMENU* menu = nullptr;
  std::vector<uint32_t> pixels;
};

TEST_F(MenuPixelTest, RowsAreTenPixelsApartAndTheThirdLevelStartsAt64) {
  static float f = 1.5f;
  static int counter = 7;
  TLDEBUGMENU::GetOrCreateTreeNode("Level/Deeper")->Register("F", &f);
  TLDEBUGMENU::GetOrCreateTreeNode("Level")->Register("N", &counter);
  DrawFrame();

  // The fold boxes of "Level" and "Deeper", one row apart, with their minus signs. (The top-right
  // corner is left out: OpenGL may drop the first pixel of the right edge.)
  for (auto [bx, by] : {std::pair{22, 13}, std::pair{54, 23}}) {
    SCOPED_TRACE(testing::Message() << "box at " << bx << ", " << by);
    for (int i = 0; i <= 8; ++i) {
      EXPECT_EQ(At(bx + i, by + 8), grey) << "bottom " << i;
      EXPECT_EQ(At(bx, by + i), grey) << "left " << i;
      if (i > 0) {
        EXPECT_EQ(At(bx + 8, by + i), grey) << "right " << i;
      }
      if (i < 8) {
        EXPECT_EQ(At(bx + i, by), grey) << "top " << i;
      }
    }
    for (int x = bx + 2; x < bx + 7; ++x) EXPECT_EQ(At(x, by + 4), grey) << x;
    EXPECT_EQ(At(bx + 4, by + 2), black);  // open: no plus
    EXPECT_EQ(At(bx + 1, by + 1), black);
  }
  // The int's white stepper box at (64, 44) with its diagonal.
  EXPECT_EQ(At(64, 44), white);
  EXPECT_EQ(At(72, 52), white);
  EXPECT_EQ(At(68, 48), white);
  EXPECT_EQ(At(70, 46), black);

  // Rows: the labels begin 10 pixels below one another, each at its level's x.
  auto [rootX, rootTop] = TextStart(0);
  auto [levelX, levelTop] = TextStart(10);
  auto [deeperX, deeperTop] = TextStart(20);
  auto [watchX, watchTop] = TextStart(30);
  auto [counterX, counterTop] = TextStart(40);
  EXPECT_EQ(levelTop - rootTop, 10);
  EXPECT_EQ(deeperTop - levelTop, 10);
  EXPECT_EQ(watchTop - deeperTop, 10);
  EXPECT_EQ(counterTop - watchTop, 10);
  EXPECT_LE(rootX - 0, 2);
  EXPECT_GE(levelX, 32);
  EXPECT_LE(levelX, 34);
  EXPECT_GE(deeperX, 64);  // the third level
  EXPECT_LE(deeperX, 66);
  EXPECT_GE(watchX, 96);  // its watch
  EXPECT_LE(watchX, 98);
  EXPECT_GE(counterX, 76);  // past the stepper
  EXPECT_LE(counterX, 78);
}

TEST_F(MenuPixelTest, FoldedNodeShowsAPlusAndHidesItsRows) {
  static int hidden = 1;
  TLDEBUGMENU::GetOrCreateTreeNode("Folded")->Register("hidden", &hidden);
  DrawFrame();
  EXPECT_NE(TextStart(20).first, width);
  menu->ClickEvent(26, 17, true);
  DrawFrame();
  EXPECT_EQ(TextStart(20).first, width);  // nothing below the folded node
  for (int y = 15; y < 20; ++y) EXPECT_EQ(At(26, y), grey) << y;
  EXPECT_EQ(At(64, 24), black);  // nor the stepper
}

}  // namespace
