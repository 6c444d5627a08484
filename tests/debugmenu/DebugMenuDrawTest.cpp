// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The debug menu drawn on the recording device with a recording font: rows, texts, boxes and
// what clicks on them do.
#include <gmock/gmock.h>

#include <climits>
#include <cstring>
#include <functional>

#include "engine/debugmenu/TLDebugMenu_Private.h"
#include "engine/debugmenu/TLDebugMenuTesting.h"
#include "tests/debugmenu/DrawRecording.h"
#include "tests/display/DisplayTestSupport.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Colours of the outlines the recording device captures for bool and int boxes.
constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, white = 0xFFFFFFFF;

// An int stepper box: its outline plus one diagonal from (x, y) to (x + 9, y + 9).
std::vector<ScreenLine> Stepper(float x, float y) {
  std::vector<ScreenLine> lines = Outline(x, y, white);
  lines.push_back({x, y, x + 9, y + 9, white});
  return lines;
}

class MenuDrawTest : public RecordingDisplayTest {
 protected:
  // The menu tree is global, so it is cleared first; the real font is kept so it can be restored.
  // The off-screen click replaces any click still waiting, since only the last click counts.
  MenuDrawTest() {
    TLDebugMenuClearTree();
    menu = TLDEBUGMENU::Create();
    realFont = TLDebugMenuSetFont(&font);
    menu->ClickEvent(-1, -1, true);  // no click left waiting by an earlier test
    menu->SetVisible(true);
  }
  ~MenuDrawTest() override {
    TLDebugMenuSetFont(realFont);
    // The position is static: left at (500, 100), it would shift every later test's tree.
    TLDEBUGMENU::SetPosition(0, 0);
    delete menu;
    TLDebugMenuClearTree();
  }

  // Draws one frame of the menu and keeps its texts and lines.
  void DrawFrame() {
    // Keeps only this frame's texts; draws is remembered so that ScreenLines reads only this
    // frame's lines.
    font.printed.clear();
    display->Clear();
    display->BeginScene();
    size_t first = device->draws.size();
    menu->Draw();
    lines = ScreenLines(*device, first);
    display->EndScene();
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& printed : font.printed) texts.push_back(printed.text);
    return texts;
  }

  RecordingFont font;
  TLFONT* realFont = nullptr;
  TLDEBUGMENU* menu = nullptr;
  std::vector<ScreenLine> lines;
};

TEST_F(MenuDrawTest, HiddenMenuDrawsNothing) {
  menu->SetVisible(false);
  DrawFrame();
  EXPECT_THAT(font.printed, IsEmpty());
  EXPECT_THAT(lines, IsEmpty());
}

// The root's fold box sits 10 px left of and 3 px below its row, at (-10, 3), partly outside the
// window.
TEST_F(MenuDrawTest, RootAloneIsTheFirstRowWithItsBoxOffTheWindow) {
  DrawFrame();
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{0, 0, "TLDebugMenu:"}));
  EXPECT_EQ(lines, FoldBox(-10, 3, true));
}

TEST_F(MenuDrawTest, RowsStepTenPixelsAndLevelsThirtyTwo) {
  static int a = 1;
  static float b = 2.5f;
  static short c = 3;
  TLDEBUGMENU::GetOrCreateTreeNode("A")->Register("a", &a);
  TLDEBUGMENU::GetOrCreateTreeNode("A/B")->Register("b", &b);
  TLDEBUGMENU::GetOrCreateTreeNode("A/B/C")->Register("c", &c);
  TLDEBUGMENU::GetOrCreateTreeNode("D");
  // Trace: the a row is at y 60 and level 2, so its stepper is at (64, 64), with its text 12 px
  // further right at 76. C's watch c is a short and has no box.
  DrawFrame();
  // Each node's sub-nodes come before its watches; an int's text moves past its box.
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{0, 0, "TLDebugMenu:"}, PrintedText{32, 10, "A"},
                                        PrintedText{64, 20, "B"}, PrintedText{96, 30, "C"},
                                        PrintedText{128, 40, "c: 3"}, PrintedText{96, 50, "b: 2.50000"},
                                        PrintedText{76, 60, "a: 1"}, PrintedText{32, 70, "D"}));
  EXPECT_EQ(lines, Join({FoldBox(-10, 3, true), FoldBox(22, 13, true), FoldBox(54, 23, true), FoldBox(86, 33, true),
                         Stepper(64, 64), FoldBox(22, 73, true)}));
}

// The click is given before drawing and is acted on during Draw, lowering a from 1 to 0. The int
// box is at (500 + 64, 100 + 20 + 4).
TEST_F(MenuDrawTest, PositionMovesTheTreeAndWhereClicksHit) {
  static int a = 1;
  TLDEBUGMENU::GetOrCreateTreeNode("A")->Register("a", &a);
  TLDEBUGMENU::SetPosition(500, 100);
  menu->ClickEvent(564, 124, true);  // the int's box, 32 + 32 right of and two rows below the root
  DrawFrame();
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{500, 100, "TLDebugMenu:"}, PrintedText{532, 110, "A"},
                                        PrintedText{576, 120, "a: 0"}));
  EXPECT_EQ(lines, Join({FoldBox(490, 103, true), FoldBox(522, 113, true), Stepper(564, 124)}));

  // The root's box is at (500 - 10, 100 + 3).
  menu->ClickEvent(490, 103, true);  // the root's box is on screen now and closes the tree
  DrawFrame();
  EXPECT_THAT(Texts(), ElementsAre("TLDebugMenu:"));
  menu->ClickEvent(490, 103, true);  // and opens it again: the root outlives this test
  DrawFrame();
  EXPECT_EQ(font.printed.size(), 3u);
}

TEST_F(MenuDrawTest, EachKindShowsItsValueAtItsOwnWidth) {
  static bool b;
  static char c = -128;
  static unsigned char uc = 255;
  static short s = -32768;
  static unsigned short us = 65535;
  static int i = INT_MIN;
  static unsigned int u = 4000000000u;
  static long l = -5000000000;
  static unsigned long ul = ULONG_MAX;
  static float f = 1.5f;
  static double d = -2.25;
  static int pointed;
  std::memset(&b, 2, 1);  // a bool holding 2 shows 2
  TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Kinds");
  node->Register("b", &b);
  node->Register("c", &c);
  node->Register("uc", &uc);
  node->Register("s", &s);
  node->Register("us", &us);
  node->Register("i", &i);
  node->Register("u", &u);
  node->Register("l", &l);
  node->Register("ul", &ul);
  node->Register("f", &f);
  node->Register("d", &d);
  node->Register("p", static_cast<void*>(&pointed));
  // Watches with a box (bool, char, unsigned char, int, long) put their text at 76; the others
  // keep x 64.
  DrawFrame();
  char address[64];
  // Builds the expected text for the pointer watch from the same address, in the same format.
  std::snprintf(address, sizeof address, "p: 0x%.8lx", reinterpret_cast<unsigned long>(&pointed));
  EXPECT_THAT(font.printed,
              ElementsAre(PrintedText{0, 0, "TLDebugMenu:"}, PrintedText{32, 10, "Kinds"}, PrintedText{76, 20, "b: 2"},
                          PrintedText{76, 30, "c: -128"}, PrintedText{76, 40, "uc: 255"}, PrintedText{64, 50, "s: -32768"},
                          PrintedText{64, 60, "us: 65535"}, PrintedText{76, 70, "i: -2147483648"},
                          PrintedText{64, 80, "u: 4000000000"}, PrintedText{76, 90, "l: -5000000000"},
                          PrintedText{64, 100, "ul: 18446744073709551615"}, PrintedText{64, 110, "f: 1.50000"},
                          PrintedText{64, 120, "d: -2.25000"}, PrintedText{64, 130, address}));
  // Boxes: the bool's green (it is not 0), steppers for char, unsigned char, int and long.
  EXPECT_EQ(lines, Join({FoldBox(-10, 3, true), FoldBox(22, 13, true), Outline(64, 24, green), Stepper(64, 34),
                         Stepper(64, 44), Stepper(64, 74), Stepper(64, 94)}));
}

TEST_F(MenuDrawTest, FalseBoolHasARedBox) {
  static bool off = false;
  TLDEBUGMENU::GetOrCreateTreeNode("Bool")->Register("off", &off);
  DrawFrame();
  EXPECT_EQ(lines, Join({FoldBox(-10, 3, true), FoldBox(22, 13, true), Outline(64, 24, red)}));
}

// One watch under one node: its box spans (64, 24) to (72, 32).
struct ClickCase {
  const char* what;
  float x, y;
  bool left;
  // Values are given as long so that one case can hold any of the tested kinds.
  long before, after;
};

template <class T>
void ExpectClick(TLDEBUGMENU* menu, const ClickCase& c, const std::function<void()>& draw) {
  // Static, so the registered pointer stays valid; it is unregistered at the end, leaving "Clicks"
  // empty for the next case.
  static T value;
  value = static_cast<T>(c.before);
  TLDEBUGMENU::GetOrCreateTreeNode("Clicks")->Register("value", &value);
  menu->ClickEvent(c.x, c.y, c.left);
  draw();
  EXPECT_EQ(static_cast<long>(value), c.after);
  draw();  // a taken click acts once
  EXPECT_EQ(static_cast<long>(value), c.after);
  TLDEBUGMENU::GetOrCreateTreeNode("Clicks")->Unregister(&value);
}

TEST_F(MenuDrawTest, ClicksStepIntegersAndFlipBools) {
  // The box spans 64 to 72 on both axes with both edges included, so 73 and 32.5 miss; a left
  // click lowers, a right click raises, and INT_MIN lowered wraps to INT_MAX.
  const ClickCase ints[] = {
      {"left lowers", 68, 28, true, 5, 4},
      {"right raises", 68, 28, false, 5, 6},
      {"top-left corner", 64, 24, true, 0, -1},
      {"bottom-right corner", 72, 32, false, 0, 1},
      {"right of the box", 73, 28, true, 5, 5},
      {"below the box", 68, 32.5f, true, 5, 5},
      {"wraps", 68, 28, true, INT_MIN, INT_MAX},
  };
  auto draw = [this] { DrawFrame(); };
  for (const ClickCase& c : ints) {
    SCOPED_TRACE(c.what);
    ExpectClick<int>(menu, c, draw);
  }
  // kinds[k] runs the two cases in others[k], so the two arrays must keep the same order.
  const std::pair<const char*, std::function<void(const ClickCase&)>> kinds[] = {
      {"char", [&](const ClickCase& c) { ExpectClick<char>(menu, c, draw); }},
      {"unsigned char", [&](const ClickCase& c) { ExpectClick<unsigned char>(menu, c, draw); }},
      {"long", [&](const ClickCase& c) { ExpectClick<long>(menu, c, draw); }},
  };
  const ClickCase others[][2] = {
      {{"char wraps up", 68, 28, false, 127, -128}, {"char wraps down", 68, 28, true, -128, 127}},
      {{"byte wraps down", 68, 28, true, 0, 255}, {"byte wraps up", 68, 28, false, 255, 0}},
      {{"long", 68, 28, false, 5000000000, 5000000001}, {"long left", 68, 28, true, -5000000000, -5000000001}},
  };
  for (size_t k = 0; k < std::size(kinds); ++k)
    for (const ClickCase& c : others[k]) {
      SCOPED_TRACE(std::string(kinds[k].first) + ": " + c.what);
      kinds[k].second(c);
    }
}

TEST_F(MenuDrawTest, BoolBoxSetsOneFromZeroAndZeroFromAnythingElse) {
  static bool flag;
  TLDEBUGMENU::GetOrCreateTreeNode("Flag")->Register("flag", &flag);
  for (unsigned char before : {0, 1, 2}) {
    // The raw byte is written so that the value 2 can be tested.
    std::memcpy(&flag, &before, 1);
    menu->ClickEvent(68, 28, before != 1);  // either button
    DrawFrame();
    unsigned char after;
    std::memcpy(&after, &flag, 1);
    EXPECT_EQ(after, before == 0 ? 1 : 0) << int{before};
  }
}

// A short has no box, so the click stays waiting; an int registered later on the same row takes it
// and goes from 3 to 2.
TEST_F(MenuDrawTest, ShortHasNoBoxAndTheClickWaits) {
  static short value = 7;
  TLDEBUGMENU::GetOrCreateTreeNode("Short")->Register("value", &value);
  menu->ClickEvent(68, 28, true);
  DrawFrame();
  EXPECT_EQ(value, 7);
  EXPECT_EQ(font.printed.back(), (PrintedText{64, 20, "value: 7"}));
  // Still waiting: an int watch registered under it later takes it.
  static int later = 3;
  TLDEBUGMENU::GetOrCreateTreeNode("Short")->Unregister(&value);
  TLDEBUGMENU::GetOrCreateTreeNode("Short")->Register("later", &later);
  DrawFrame();
  EXPECT_EQ(later, 2);
}

TEST_F(MenuDrawTest, NodeBoxFoldsAndUnfolds) {
  static int inside = 1;
  TLDEBUGMENU::GetOrCreateTreeNode("Fold/child")->Register("inside", &inside);
  TLDEBUGMENU::GetOrCreateTreeNode("After");
  // Fold's box is at (22, 13); the click closes it, hiding child and its watch, and After moves up
  // to y 20.
  menu->ClickEvent(26, 17, true);  // the box of "Fold" at (22, 13)
  DrawFrame();
  EXPECT_THAT(Texts(), ElementsAre("TLDebugMenu:", "Fold", "After"));
  EXPECT_EQ(font.printed[2], (PrintedText{32, 20, "After"}));
  EXPECT_EQ(lines, Join({FoldBox(-10, 3, true), FoldBox(22, 13, false), FoldBox(22, 23, true)}));
  DrawFrame();
  EXPECT_THAT(Texts(), ElementsAre("TLDebugMenu:", "Fold", "After"));
  menu->ClickEvent(30, 21, false);  // its bottom-right corner, the other button
  DrawFrame();
  EXPECT_THAT(Texts(), ElementsAre("TLDebugMenu:", "Fold", "child", "inside: 1", "After"));
}

// The hidden draw leaves Hidden open, so the click is still waiting; the first visible draw takes
// it and closes the node.
TEST_F(MenuDrawTest, ClickWhileHiddenActsOnceShown) {
  TLDEBUGMENU::GetOrCreateTreeNode("Hidden/child");
  menu->SetVisible(false);
  menu->ClickEvent(26, 17, true);
  DrawFrame();
  EXPECT_TRUE(static_cast<TLDEBUGTREENODEPRIVATE*>(TLDEBUGMENU::GetOrCreateTreeNode("Hidden"))->open);
  menu->SetVisible(true);
  DrawFrame();
  EXPECT_THAT(Texts(), ElementsAre("TLDebugMenu:", "Hidden"));
}

// A right click with no box under it survives two draws; the watch registered later takes it, 10
// to 11. Of two clicks, only the last counts, whether it hits or misses.
TEST_F(MenuDrawTest, MissedClickWaitsUntilReplaced) {
  static int value = 10;
  menu->ClickEvent(68, 28, false);
  DrawFrame();
  DrawFrame();
  TLDEBUGMENU::GetOrCreateTreeNode("Late")->Register("value", &value);
  DrawFrame();
  EXPECT_EQ(value, 11);
  menu->ClickEvent(300, 300, true);
  menu->ClickEvent(68, 28, true);  // only the last click counts
  DrawFrame();
  EXPECT_EQ(value, 10);
  menu->ClickEvent(68, 28, true);
  menu->ClickEvent(300, 300, true);
  DrawFrame();
  EXPECT_EQ(value, 10);
}

TEST_F(MenuDrawTest, UnregisteredWatchIsNoLongerDrawn) {
  static int gone;
  static float kept;
  TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Gone");
  node->Register("gone", &gone);
  node->Register("kept", &kept);
  node->Unregister(&gone);
  DrawFrame();
  // The float is drawn with five decimals, and gone no longer appears.
  EXPECT_THAT(Texts(), ElementsAre("TLDebugMenu:", "Gone", "kept: 0.00000"));
}

}  // namespace
