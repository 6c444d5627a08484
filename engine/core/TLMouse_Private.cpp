// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLMouse.h"

bool TLMOUSEPRIVATE::AnyReleased() { return released.Any(); }
bool TLMOUSEPRIVATE::LeftReleased() { return released.left; }
bool TLMOUSEPRIVATE::RightReleased() { return released.right; }
bool TLMOUSEPRIVATE::MiddleReleased() { return released.middle; }
bool TLMOUSEPRIVATE::AnyPressed() { return pressed.Any(); }
bool TLMOUSEPRIVATE::LeftPressed() { return pressed.left; }
bool TLMOUSEPRIVATE::RightPressed() { return pressed.right; }
bool TLMOUSEPRIVATE::MiddlePressed() { return pressed.middle; }
bool TLMOUSEPRIVATE::AnyDown() { return down.Any(); }
bool TLMOUSEPRIVATE::LeftDown() { return down.left; }
bool TLMOUSEPRIVATE::RightDown() { return down.right; }
bool TLMOUSEPRIVATE::MiddleDown() { return down.middle; }
float TLMOUSEPRIVATE::GetX() { return x; }
float TLMOUSEPRIVATE::GetY() { return y; }
// The int is stored as a float, the same type the window messages produce, so GetX and GetY read
// both alike.
void TLMOUSEPRIVATE::SetX(int newX) { x = static_cast<float>(newX); }
void TLMOUSEPRIVATE::SetY(int newY) { y = static_cast<float>(newY); }
int8_t TLMOUSEPRIVATE::GetWheel() { return wheel; }
bool TLMOUSEPRIVATE::IsConsumed() { return consumed; }
void TLMOUSEPRIVATE::SetConsumed(bool flag) { consumed = flag; }

// Both edges count: with left 10 and width 20, an x of 10 or of 30 is inside and 30.5 is not.
bool TLMOUSEPRIVATE::IsInside(float left, float top, float width, float height) {
  return left <= x && x <= left + width && top <= y && y <= top + height;
}

// Pressed and released last exactly one frame; down carries over, so a button held across frames
// reads down without a new press.
void TLMOUSEPRIVATE::EndFrame() {
  released = {};
  pressed = {};
  wheel = 0;
  consumed = false;
}

bool TLMOUSEPRIVATE::HandleMessage(platform::WindowHandle, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
  // A press sets the frame's edge and the held state together.
  auto press = [](bool& pressedFlag, bool& downFlag) { pressedFlag = downFlag = true; };
  // A release clears only the held state; a press and release in the same frame leave pressed and
  // released both true and down false.
  auto release = [](bool& releasedFlag, bool& downFlag) {
    releasedFlag = true;
    downFlag = false;
  };
  switch (message) {
    case WM_MOUSEMOVE:
      // The low 16 bits give x and the next 16 give y, each read as unsigned: lParam 0x00C80064
      // gives x 100, y 200.
      x = static_cast<float>(static_cast<uint16_t>(lParam));
      y = static_cast<float>(static_cast<uint16_t>(lParam >> 16));
      return true;
    case WM_LBUTTONDOWN: press(pressed.left, down.left); return true;
    case WM_LBUTTONUP: release(released.left, down.left); return true;
    case WM_RBUTTONDOWN: press(pressed.right, down.right); return true;
    case WM_RBUTTONUP: release(released.right, down.right); return true;
    case WM_MBUTTONDOWN: press(pressed.middle, down.middle); return true;
    case WM_MBUTTONUP: release(released.middle, down.middle); return true;
    case WM_MOUSEWHEEL:
      // The signed high word of wParam is divided by 120 with the cut toward zero: 240 gives 2,
      // -120 gives -1, 60 gives 0; the value is overwritten, not added to, by each wheel message.
      wheel = static_cast<int8_t>(static_cast<int16_t>(wParam >> 16) / 120);
      return true;
    // False tells the caller the message was not a mouse message handled here.
    default: return false;
  }
}
