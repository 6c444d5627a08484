// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLDisplay: the engine's rendering library. One display per process draws into the program's
// main window: lines in the world and on the screen, sprites (TLSprite.h), camera-facing point
// sprites (TLPointSprite.h), meshes read from D3U files (TLObject3D.h), seen through one camera
// (TLCamera.h).
//
// The program makes the display once its main window exists and keeps it in TLDisplay; every
// frame then runs Clear, BeginScene, the drawing, EndScene, Present. In a game the engine core
// does both, and the game draws in its main process's Update. BeginScene installs the camera and
// the projection, which drawing in the world needs; drawing on the screen (sprites, DrawLine2D,
// text) is in pixels and needs no BeginScene. World space is left-handed with +y up; screen
// coordinates are client-area pixels from the top left, y downwards.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/common/TLExport.h"
#include "platform/window/window.h"

// A position, direction, angle or scale: three floats.
struct TLVECTOR3 {
  float x = 0, y = 0, z = 0;
};

// Vector arithmetic, component by component; * and / take a scalar.
inline TLVECTOR3 operator+(TLVECTOR3 a, TLVECTOR3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline TLVECTOR3 operator-(TLVECTOR3 a, TLVECTOR3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline TLVECTOR3 operator-(TLVECTOR3 v) { return {-v.x, -v.y, -v.z}; }
inline TLVECTOR3 operator*(TLVECTOR3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
inline TLVECTOR3 operator*(float s, TLVECTOR3 v) { return v * s; }
inline TLVECTOR3 operator/(TLVECTOR3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
inline TLVECTOR3& operator+=(TLVECTOR3& a, TLVECTOR3 b) { return a = a + b; }
inline TLVECTOR3& operator-=(TLVECTOR3& a, TLVECTOR3 b) { return a = a - b; }
inline TLVECTOR3& operator*=(TLVECTOR3& v, float s) { return v = v * s; }
inline float Dot(TLVECTOR3 a, TLVECTOR3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// In the display's left-handed space, Cross(x axis, y axis) is the z axis.
inline TLVECTOR3 Cross(TLVECTOR3 a, TLVECTOR3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(TLVECTOR3 v) { return std::sqrt(Dot(v, v)); }
// v at length 1; the zero vector stays as it is.
inline TLVECTOR3 Normalized(TLVECTOR3 v) {
  if (v.x == 0 && v.y == 0 && v.z == 0) return v;
  return v / Length(v);
}

// A colour with opacity (255 is opaque); opaque white unless told otherwise.
class TL_API TLCOLOR4 {
 public:
  TLCOLOR4(uint8_t red = 255, uint8_t green = 255, uint8_t blue = 255, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  // The device colour: (a << 24) + (r << 16) + (g << 8) + b.
  uint32_t Packed() const { return (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

  uint8_t r, g, b, a;
};

// A colour without opacity; white unless told otherwise.
class TL_API TLCOLOR3 {
 public:
  TLCOLOR3(uint8_t red = 255, uint8_t green = 255, uint8_t blue = 255) : r(red), g(green), b(blue) {}

  uint8_t r, g, b;
};

// A half line: the points origin + t direction for t >= 0; direction is of length 1.
struct TLRAY {
  TLVECTOR3 origin, direction;
};

// What a frame is seen through: a camera (its eye, the point it looks at, up along +y) and the
// frame's size in pixels, with the display's projection (vertical field of view pi/4, depth from
// 0.1 to 1000 along the viewing direction, the frame's aspect). Frame points are in pixels as the
// mouse and sprites count them: (0, 0) is the frame's top-left corner, (width, height) its
// bottom-right one, and pixel (i, j) the square from (i, j) to (i + 1, j + 1).
struct TL_API TLFRAMEVIEW {
  // Where the world point is drawn, as a frame point (it lies in pixel (floor x, floor y); points
  // beside the frame give points outside it). False, x and y untouched, for a point that is not
  // between 0.1 and 1000 in front of the eye, which the frame does not show.
  bool WorldToScreen(TLVECTOR3 point, float* x, float* y) const;
  // The ray from the eye through the frame point (x, y): every world point drawn there lies on it
  // (the middle of the mouse's pixel (i, j) is (i + 0.5, j + 0.5)).
  TLRAY ScreenRay(float x, float y) const;

  TLVECTOR3 eye, target;
  float width = 0, height = 0;
};

class TLCAMERA;

class TL_API TLDISPLAY {
 public:
  // Makes the display and its camera for the program's main window. Without a graphics device
  // (no OpenGL 3.3 here) the display is still made and draws nothing. nullptr only when memory
  // runs out.
  static TLDISPLAY* Create(platform::WindowHandle window, platform::InstanceHandle instance);

  // Gives back the buffers, the camera and the device.
  virtual ~TLDISPLAY() = default;
  // The back buffer becomes opaque black, the depth buffer 1.0.
  virtual void Clear() = 0;
  // Places the camera (up is +y) and sets the projection: vertical field of view pi/4, depth
  // from 0.1 to 1000, the aspect of the client area. The frame is then seen through
  // GetFrameView().
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  // Shows the frame.
  virtual void Present() = 0;
  // A line in the world, its colour running from fromColor to toColor. Equal ends draw nothing.
  virtual void DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, const TLCOLOR4& fromColor, const TLCOLOR4& toColor) = 0;
  virtual void DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, uint8_t r, uint8_t g, uint8_t b, uint8_t a) = 0;
  // A line between two pixels of the client area, over everything drawn before.
  virtual void DrawLine2D(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a) = 0;
  // The frame's size in pixels, taken at each BeginScene: the client area's size when the display
  // was made, or while the frame follows the window (platform::SetFrameFollowsWindow, which the
  // engine asks for unless FixedFrame is set) the client area's size at the time.
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // The frame being drawn: the camera as the last BeginScene installed it (as made, before the
  // first) and the client area's size. It changes only at the next BeginScene, with or without a
  // graphics device: moving Camera in between changes what the next frame shows, not this one.
  virtual TLFRAMEVIEW GetFrameView() = 0;

  // The display's camera: where it stands is what the next BeginScene installs, so during a frame
  // it may already hold the next frame's camera; the frame being drawn is GetFrameView's.
  TLCAMERA* Camera = nullptr;
};

class TLDISPLAYPRIVATE;

// How much larger than on a frame 600 lines high what people read is drawn (texts, a HUD): the
// scale set with TLSetUiScale, or with none the frame's height / 600 (1 without a display). A
// game lays its screen out against the frame's edges (GetWidth, GetHeight) at this scale.
TL_API float TLUiScale();
// A scale above 0 holds from now on; 0 or less returns to the scale from the frame's height.
TL_API void TLSetUiScale(float scale);

// The program's display: written by the program with the result of TLDISPLAY::Create and set
// back to nullptr after deleting it; the library never writes it.
TL_API extern TLDISPLAY* TLDisplay;
// The display being alive, set when it is made (nullptr before and after).
TL_API extern TLDISPLAYPRIVATE* TLDisplayPrivate;

#include "engine/display/TLCamera.h"
#include "engine/display/TLObject3D.h"
#include "engine/display/TLPointSprite.h"
#include "engine/display/TLSprite.h"
