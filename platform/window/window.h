// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The main window and its message pump. SDL events are turned into the message model the engine
// is written against: {id, wParam, lParam} with the classic packing (a position in the low/high
// 16 bits of lParam, a wheel delta in multiples of 120 in the high word of wParam, a repeat count
// in the low word of lParam).
#pragma once
#include <cstdint>

namespace platform {

struct Window;
using WindowHandle = Window*;
using InstanceHandle = void*;
using WindowProcedure = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

struct Message {
  WindowHandle window = nullptr;
  uint32_t id = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

struct WindowDescription {
  const char* className = "";
  const char* title = "";
  WindowProcedure procedure = nullptr;
  int x = 0, y = 0;           // a popup's position on screen; a framed window opens at the top left
  int width = 0, height = 0;  // the client size, which is also the first size of the frame drawn in it
  bool popup = false;         // borderless at (x, y); otherwise framed and resizable by the user
  const char* icon = "";      // a BMP picture with alpha the desktop shows for the window (task
                              // bar, window list); without one that can be read, the desktop's own
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where a frame of frameWidth x frameHeight is shown in an area of areaWidth x areaHeight: as large
// as fits with its shape kept, centred, with bars on two sides where the shapes differ.
Rect FitFrame(int frameWidth, int frameHeight, int areaWidth, int areaHeight);

// The frame pixel under the point (x, y) of a window of windowWidth x windowHeight showing the
// frame as FitFrame places it. A point over a bar gives the nearest pixel of the frame's edge.
void WindowToFrame(int x, int y, int frameWidth, int frameHeight, int windowWidth, int windowHeight,
                   int* frameX, int* frameY);

// The handle of the running program.
InstanceHandle CurrentInstance();

// Creates and shows a window whose client area is width x height; the procedure receives
// WM_CREATE and then WM_SIZE before this returns. Returns nullptr when no window can be made.
// The newest window is the main window. The desktop tells the window by its class, the program's
// file name (WM_CLASS on X11), which a desktop entry names as StartupWMClass.
WindowHandle CreateWindow(const WindowDescription& description);

// Client-area size and screen position of the window. Mouse positions come in pixels of the frame
// drawn in it (GetFrameSize).
bool SetClientSize(WindowHandle window, int width, int height);
bool GetClientSize(WindowHandle window, int* width, int* height);
// The frame drawn in the window. At first it keeps the size the window was made with, and the
// window shows it scaled (FitFrame). Following the window, it is the window's drawable size at
// every moment, drawn unscaled.
bool SetFrameFollowsWindow(WindowHandle window, bool follows);
bool GetFrameSize(WindowHandle window, int* width, int* height);
bool MoveWindowBy(WindowHandle window, int dx, int dy);

// Full screen at the desktop's size (a borderless window over the display), or back to the window
// it was. F11 and Alt+Enter toggle it in the pump and reach no window procedure.
bool SetFullscreen(WindowHandle window, bool fullscreen);
bool IsFullscreen(WindowHandle window);
// True while the window is minimized or hidden: nothing drawn would be seen.
bool IsHidden(WindowHandle window);

// Makes showing a frame (the OpenGL swap of the current context) wait for the screen's refresh,
// adaptively where the driver can, or not wait. True when the swap now waits; false when it does
// not or the driver cannot tell it to (a virtual display).
bool SetSwapWait(bool wait);

// The video driver in use ("x11", "wayland", "offscreen", ...), or "" before the first window.
const char* VideoDriver();

// The SDL window behind a handle, for the other platform modules (the GPU device).
void* NativeWindow(WindowHandle window);

// True when a message is waiting; leaves it in the queue.
bool PeekMessage(Message* message);
// Takes the oldest message, waiting for one when none is queued; false for WM_QUIT.
bool GetMessage(Message* message);
// Calls the target window's procedure with the message and returns its result. A message with
// no window goes to the main window.
intptr_t DispatchMessage(const Message& message);
// Queues a message behind those already waiting (tests feed input this way).
void PostMessage(WindowHandle window, uint32_t id, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage();
// What a window procedure returns for messages it does not handle itself.
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace platform

// Message ids.
inline constexpr uint32_t WM_CREATE = 0x0001;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
// A typed character beyond Latin-1: wParam is its Unicode code point.
inline constexpr uint32_t WM_UNICHAR = 0x0109;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;

// Virtual keys carried by WM_KEYDOWN and WM_KEYUP (the engine's TLKey names them all).
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
