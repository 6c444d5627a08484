// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The display's implementation and what the library's drawing code shares: the device, the
// vertex layouts and the shared buffers that 3D objects refill.
#pragma once
#include "engine/display/TLDisplay.h"
#include "engine/display/Texture.h"
#include "platform/gpu/device.h"

using CUSTOMVERTEX = platform::gpu::CustomVertex;  // world space, 36 bytes
using SCREENVERTEX = platform::gpu::ScreenVertex;  // screen pixels, 28 bytes

// Makes the graphics device for the program's window and gives it back, as the sample
// application framework did for the original display.
class D3DDISPLAY {
 public:
  // Gives back the buffers that lines, sprites and point sprites share, then the device.
  ~D3DDISPLAY();
  // Makes m_pd3dDevice for m_hWnd; 0 when it was made.
  int Create(platform::InstanceHandle instance);

  platform::WindowHandle m_hWnd = nullptr;
  platform::gpu::Device* m_pd3dDevice = nullptr;
};

// What the shared buffers hold: a 3D sub-object with more vertices or indices cannot be drawn.
inline constexpr int32_t SharedVertexCapacity = 10000;
inline constexpr int32_t SharedIndexCapacity = 20000;

class TLDISPLAYPRIVATE : public TLDISPLAY {
 public:
  TLDISPLAYPRIVATE(platform::WindowHandle window, platform::InstanceHandle instance);
  ~TLDISPLAYPRIVATE() override;
  void Clear() override;
  void BeginScene() override;
  void EndScene() override;
  void Present() override;
  void DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, const TLCOLOR4& fromColor, const TLCOLOR4& toColor) override;
  void DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, uint8_t r, uint8_t g, uint8_t b, uint8_t a) override;
  void DrawLine2D(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a) override;
  int GetWidth() override;
  int GetHeight() override;
  TLFRAMEVIEW GetFrameView() override;
  // The frame's size as the device (or without one, the window) has it now.
  void MeasureFrame();
  // The camera and the frame's size as they are now become the frame's view.
  void TakeFrameView();

  D3DDISPLAY* D3DDisplay = nullptr;
  // Shared by every 3D sub-object drawn: MaxPrimitiveCount vertices and MaxVertexIndex indices.
  platform::gpu::Buffer* lpVertexBuffer = nullptr;
  platform::gpu::Buffer* lpIndexBuffer = nullptr;
  int32_t MaxPrimitiveCount = 0;  // counts vertices
  int32_t MaxVertexIndex = 0;
  // The frame's size, measured when the display is made and at each BeginScene: the window's
  // first size, or the window's size at the time while the frame follows the window.
  float ScreenWidth = 0, ScreenHeight = 0;
  TLFRAMEVIEW FrameView;
  // The pictures sprites and point sprites share; a texture still held when the display goes
  // stays with its holders, who free it.
  TLTEXTURECACHE Textures;
};

// The display's device (a copy of D3DDisplay->m_pd3dDevice); nullptr without one.
extern platform::gpu::Device* DisplayDevice;

// The projection of every frame of a client area of this size.
platform::gpu::Matrix FrameProjection(float width, float height);

// A transform that only moves by (x, y, z).
platform::gpu::Matrix Translation(float x, float y, float z);
