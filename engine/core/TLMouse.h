// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The mouse: cursor position in client pixels and, per button, the edges of this frame (pressed,
// released) and the held state. Fed by the main window's messages; EndFrame clears the edges.
#pragma once
#include <cstdint>

#include "platform/window/window.h"

class TLMOUSE {
 public:
  virtual ~TLMOUSE() = default;
  virtual bool AnyReleased() = 0;
  virtual bool LeftReleased() = 0;
  virtual bool RightReleased() = 0;
  virtual bool MiddleReleased() = 0;
  virtual bool AnyPressed() = 0;
  virtual bool LeftPressed() = 0;
  virtual bool RightPressed() = 0;
  virtual bool MiddlePressed() = 0;
  virtual bool AnyDown() = 0;
  virtual bool LeftDown() = 0;
  virtual bool RightDown() = 0;
  virtual bool MiddleDown() = 0;
  virtual float GetX() = 0;
  virtual float GetY() = 0;
  virtual void SetX(int x) = 0;
  virtual void SetY(int y) = 0;
  // Notches of the last wheel message of this frame (120 units each, cut toward zero).
  virtual int8_t GetWheel() = 0;
  // A client sets this to keep this frame's click from the debug menu and the profiler.
  virtual bool IsConsumed() = 0;
  virtual void SetConsumed(bool consumed) = 0;
  // Whether the cursor lies in the rectangle, its edges included.
  virtual bool IsInside(float x, float y, float width, float height) = 0;
  // Clears the edges, the wheel and the consumed flag; keeps the held buttons and the position.
  virtual void EndFrame() = 0;
};

class TLMOUSEPRIVATE : public TLMOUSE {
 public:
  bool AnyReleased() override;
  bool LeftReleased() override;
  bool RightReleased() override;
  bool MiddleReleased() override;
  bool AnyPressed() override;
  bool LeftPressed() override;
  bool RightPressed() override;
  bool MiddlePressed() override;
  bool AnyDown() override;
  bool LeftDown() override;
  bool RightDown() override;
  bool MiddleDown() override;
  float GetX() override;
  float GetY() override;
  void SetX(int x) override;
  void SetY(int y) override;
  int8_t GetWheel() override;
  bool IsConsumed() override;
  void SetConsumed(bool consumed) override;
  bool IsInside(float x, float y, float width, float height) override;
  void EndFrame() override;

  // Takes a window message; true when it was a mouse message this class handles.
  bool HandleMessage(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

 private:
  struct Buttons {
    bool left = false, right = false, middle = false;
    bool Any() const { return left || right || middle; }
  };

  Buttons released, pressed, down;
  int8_t wheel = 0;
  float x = 0, y = 0;
  bool consumed = false;
};
