// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "engine/core/TLKeyboard.h"
#include "engine/core/TLMouse.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(Keyboard, HoldsAHundredCharactersAndRefusesMore) {
  ReportRecorder recorder;
  TLKEYBOARDPRIVATE keyboard;
  // The 101st push goes past the 100-character capacity.
  for (int i = 0; i < 101; ++i) keyboard.PushChar(static_cast<char>('a' + i % 26));
  EXPECT_EQ(keyboard.GetCount(), 100);
  // Exactly one report is made, and the assert keeps reports[0] from being read when there is
  // none.
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 0);
  EXPECT_EQ(recorder.reports[0].message,
            "[TLKeyboard] Too many keys added to the keyboard queue. Element could not be added!");
  // The first 100 characters come out in the order they were pushed.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(keyboard.PopChar(), static_cast<char>('a' + i % 26));
}

TEST(Keyboard, RefusesCharacterZero) {
  ReportRecorder recorder;
  TLKEYBOARDPRIVATE keyboard;
  keyboard.PushChar(0);
  EXPECT_EQ(keyboard.GetCount(), 0);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message, "[TLKeyboard] Illegal char pushed on the queue, discarded");
}

TEST(Keyboard, RingWrapsAndEmptyPopChangesNothing) {
  TLKEYBOARDPRIVATE keyboard;
  // Popping an empty queue gives 0 and leaves count and head as they were.
  EXPECT_EQ(keyboard.PopChar(), 0);
  EXPECT_EQ(keyboard.GetCount(), 0);
  EXPECT_EQ(keyboard.GetHead(), 0);
  // Each push is popped straight away, so the head moves round the ring: after 150 pairs it stands
  // at 150 mod 100 = 50.
  for (int i = 0; i < 150; ++i) {
    keyboard.PushChar('x');
    EXPECT_EQ(keyboard.PopChar(), 'x');
  }
  EXPECT_EQ(keyboard.GetHead(), 50);
  keyboard.PushChar('p');
  keyboard.PushChar('q');
  EXPECT_EQ(keyboard.PopChar(), 'p');
  // Clear puts count and head back to 0.
  keyboard.Clear();
  EXPECT_EQ(keyboard.GetCount(), 0);
  EXPECT_EQ(keyboard.GetHead(), 0);
}

// x goes in the low 16 bits and y in the high bits, as in a mouse message's lParam.
intptr_t Point(int x, int y) { return x | (y << 16); }
uintptr_t Wheel(int delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16; }

TEST(Mouse, WheelKeepsTheLastMessageInWholeNotches) {
  struct Case {
    int delta;
    int notches;
  };
  // Notches are whole and cut toward zero: 100 and -119 give 0, and -240 gives -2.
  for (Case c : {Case{-240, -2}, Case{100, 0}, Case{120, 1}, Case{-119, 0}, Case{360, 3}}) {
    TLMOUSEPRIVATE mouse;
    EXPECT_TRUE(mouse.HandleMessage(nullptr, WM_MOUSEWHEEL, Wheel(c.delta), 0));
    EXPECT_EQ(mouse.GetWheel(), c.notches) << c.delta;
  }
  TLMOUSEPRIVATE mouse;
  // Only the last message counts: 480 then -120 gives -1, not 3.
  mouse.HandleMessage(nullptr, WM_MOUSEWHEEL, Wheel(480), 0);
  mouse.HandleMessage(nullptr, WM_MOUSEWHEEL, Wheel(-120), 0);
  EXPECT_EQ(mouse.GetWheel(), -1);
  mouse.EndFrame();
  EXPECT_EQ(mouse.GetWheel(), 0);
}

// Edges last until EndFrame, while held buttons stay down.
TEST(Mouse, ButtonsHaveEdgesForOneFrameAndStayDown) {
  TLMOUSEPRIVATE mouse;
  mouse.HandleMessage(nullptr, WM_RBUTTONDOWN, 0, Point(5, 5));
  EXPECT_TRUE(mouse.RightPressed());
  EXPECT_TRUE(mouse.AnyPressed());
  EXPECT_TRUE(mouse.RightDown());
  EXPECT_FALSE(mouse.LeftDown());
  EXPECT_EQ(mouse.GetX(), 0.0f);  // button messages carry no position for the mouse
  mouse.EndFrame();
  EXPECT_FALSE(mouse.RightPressed());
  EXPECT_TRUE(mouse.AnyDown());
  mouse.HandleMessage(nullptr, WM_RBUTTONUP, 0, 0);
  EXPECT_TRUE(mouse.RightReleased());
  EXPECT_TRUE(mouse.AnyReleased());
  EXPECT_FALSE(mouse.RightDown());
  mouse.HandleMessage(nullptr, WM_MBUTTONDOWN, 0, 0);
  EXPECT_TRUE(mouse.MiddlePressed());
  mouse.HandleMessage(nullptr, WM_MBUTTONUP, 0, 0);
  EXPECT_TRUE(mouse.MiddleReleased());
  // EndFrame also clears the consumed flag.
  mouse.SetConsumed(true);
  mouse.EndFrame();
  EXPECT_FALSE(mouse.AnyReleased());
  EXPECT_FALSE(mouse.IsConsumed());
}

TEST(Mouse, DoubleClickGivesOnePressAndTwoReleases) {
  TLMOUSEPRIVATE mouse;
  int pressed = 0, released = 0;
  for (uint32_t message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    bool handled = mouse.HandleMessage(nullptr, message, 0, 0);
    // The double-click message is not handled and adds no press, yet the up after it still counts
    // as a release.
    EXPECT_EQ(handled, message != WM_LBUTTONDBLCLK);
    pressed += mouse.LeftPressed();
    released += mouse.LeftReleased();
    mouse.EndFrame();
  }
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 2);
}

TEST(Mouse, PositionComesFromMovesAndIsInsideIncludesEdges) {
  TLMOUSEPRIVATE mouse;
  mouse.HandleMessage(nullptr, WM_MOUSEMOVE, 0, Point(15, 15));
  // The box is inclusive of its edges: with corner 10,10 and size 5, x from 10 to 15 is inside and
  // 16 is not.
  EXPECT_TRUE(mouse.IsInside(10, 10, 5, 5));
  mouse.HandleMessage(nullptr, WM_MOUSEMOVE, 0, Point(10, 10));
  EXPECT_TRUE(mouse.IsInside(10, 10, 5, 5));
  mouse.HandleMessage(nullptr, WM_MOUSEMOVE, 0, Point(16, 15));
  EXPECT_FALSE(mouse.IsInside(10, 10, 5, 5));
  EXPECT_EQ(mouse.GetX(), 16.0f);
  EXPECT_EQ(mouse.GetY(), 15.0f);
  mouse.EndFrame();
  // The position is kept across EndFrame.
  EXPECT_EQ(mouse.GetX(), 16.0f);
  mouse.SetX(3);
  mouse.SetY(4);
  EXPECT_EQ(mouse.GetY(), 4.0f);
  // Messages other than mouse ones, such as WM_SIZE, are not handled.
  EXPECT_FALSE(mouse.HandleMessage(nullptr, WM_SIZE, 0, 0));
}

}  // namespace
