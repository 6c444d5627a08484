// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLDisplay_Private.h"

#include <cstring>
#include <new>

#include "engine/common/TLLibraryMain.h"
#include "engine/display/TLCamera_Private.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "engine/display/TLPointSprite_Private.h"
#include "engine/display/TLSprite_Private.h"
#include "engine/report/TLReport.h"
#include "platform/gpu/gl_device.h"

namespace gpu = platform::gpu;

// Only the program writes this; the library only reads it, for example in TLUiScale.
TLDISPLAY* TLDisplay = nullptr;
TLDISPLAYPRIVATE* TLDisplayPrivate = nullptr;
// The living display's device, returned by TLDisplayDevice. It is set in the display's constructor
// and cleared in its destructor.
gpu::Device* DisplayDevice = nullptr;

namespace {

// Read by D3DDISPLAY::Create, so a maker only affects displays made after it is set.
TLDisplayDeviceMaker deviceMaker = nullptr;
float uiScale = 0;  // 0: from the frame's height

// Made by the first line of each kind, given back with the display's device.
gpu::Buffer* Lines3D = nullptr;
gpu::Buffer* Lines2D = nullptr;
// The two vertices of the last 2D line, copied into Lines2D before each draw.
SCREENVERTEX lines2DVertices[2];

}  // namespace

// Row-vector convention: the translation goes in row 3.
gpu::Matrix Translation(float x, float y, float z) {
  gpu::Matrix matrix = gpu::IdentityMatrix();
  matrix.m[3][0] = x;
  matrix.m[3][1] = y;
  matrix.m[3][2] = z;
  return matrix;
}

TL_API gpu::Device* TLDisplayDevice() { return DisplayDevice; }

// A set scale wins. Otherwise a frame 900 pixels high gives 900 / 600 = 1.5.
TL_API float TLUiScale() {
  if (uiScale > 0) return uiScale;
  return TLDisplay ? static_cast<float>(TLDisplay->GetHeight()) / 600 : 1;
}

// Stores 0 for any scale of 0 or less, and that 0 makes TLUiScale fall back to the frame's height.
TL_API void TLSetUiScale(float scale) { uiScale = scale > 0 ? scale : 0; }

TL_API void TLDisplaySetDeviceMaker(TLDisplayDeviceMaker maker) { deviceMaker = maker; }

// Returns 0 with a device and 1 without one. The instance goes unused.
int D3DDISPLAY::Create(platform::InstanceHandle) {
  m_pd3dDevice = deviceMaker ? deviceMaker(m_hWnd) : gpu::CreateOpenGLDevice(m_hWnd);
  if (m_pd3dDevice) return 0;
  platform::StandardError("[TLDisplay] No graphics device: nothing will be drawn\n");
  return 1;
}

// Lines2D, Lines3D, SpriteVertexBuffer and PointSpriteVertexBuffer are each made lazily by their
// first draw. They are given back here, before the device they belong to is deleted.
D3DDISPLAY::~D3DDISPLAY() {
  // Made on this device by the first draw of their kind; the next display makes its own.
  for (gpu::Buffer** shared : {&Lines2D, &Lines3D, &SpriteVertexBuffer, &PointSpriteVertexBuffer}) {
    gpu::Release(*shared);
    *shared = nullptr;
  }
  delete m_pd3dDevice;
  m_pd3dDevice = nullptr;
}

// TakeFrameView gives GetFrameView a view before the first BeginScene: the camera as made, at the
// measured size.
TLDISPLAY* TLDISPLAY::Create(platform::WindowHandle window, platform::InstanceHandle instance) {
  auto* display = new (std::nothrow) TLDISPLAYPRIVATE(window, instance);
  if (!display) return nullptr;
  display->Camera = new (std::nothrow) TLCAMERAPRIVATE;
  display->TakeFrameView();
  return display;
}

// The order matters. m_hWnd must be set before Create and MeasureFrame use it, and DisplayDevice
// must be copied before MeasureFrame and the buffer creation read it. A failed buffer is reported,
// and construction goes on.
TLDISPLAYPRIVATE::TLDISPLAYPRIVATE(platform::WindowHandle window, platform::InstanceHandle instance) {
  TLDisplayPrivate = this;
  D3DDisplay = new D3DDISPLAY;
  D3DDisplay->m_hWnd = window;
  D3DDisplay->Create(instance);
  DisplayDevice = D3DDisplay->m_pd3dDevice;
  MeasureFrame();
  // Without a device there is nothing to make the buffers on.
  if (!DisplayDevice) return;
  MaxPrimitiveCount = SharedVertexCapacity;
  if (DisplayDevice->CreateVertexBuffer(MaxPrimitiveCount * sizeof(CUSTOMVERTEX), gpu::VertexFormat::Custom, &lpVertexBuffer) != 0)
    TL_REPORT(2,
              "D3DDisplay->m_pd3dDevice->CreateVertexBuffer( MaxPrimitiveCount * sizeof (CUSTOMVERTEX) , "
              "D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC , D3DFVF_CUSTOMVERTEX, D3DPOOL_DEFAULT, &lpVertexBuffer) != 0",
              "CreateVertexBuffer Failed");
  MaxVertexIndex = SharedIndexCapacity;
  if (DisplayDevice->CreateIndexBuffer(MaxVertexIndex * sizeof(uint16_t), &lpIndexBuffer) != 0)
    TL_REPORT(2,
              "D3DDisplay->m_pd3dDevice->CreateIndexBuffer( MaxVertexIndex * sizeof (WORD) , "
              "D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, D3DFMT_INDEX16 , D3DPOOL_DEFAULT, &lpIndexBuffer) != 0",
              "CreateIndexBuffer Failed");
}

// The texture is unbound while the device still exists. Deleting D3DDisplay then releases the
// shared buffers and the device, and Release of this display's own buffers comes after. Deleting
// the camera clears CurrentCamera if it was the current one.
TLDISPLAYPRIVATE::~TLDISPLAYPRIVATE() {
  if (DisplayDevice) DisplayDevice->SetTexture(0, nullptr);
  delete D3DDisplay;
  D3DDisplay = nullptr;
  gpu::Release(lpVertexBuffer);
  lpVertexBuffer = nullptr;
  gpu::Release(lpIndexBuffer);
  lpIndexBuffer = nullptr;
  delete Camera;
  Camera = nullptr;
  DisplayDevice = nullptr;
  if (TLDisplayPrivate == this) TLDisplayPrivate = nullptr;
}

void TLDISPLAYPRIVATE::Clear() {
  // 0xFF000000 is alpha 255 with red, green and blue at 0 in the Packed layout: opaque black.
  if (DisplayDevice) DisplayDevice->Clear(0xFF000000u, 1.0f);
}

void TLDISPLAYPRIVATE::BeginScene() {
  // Taken even without a device: a program that draws nothing still finds what is under the mouse.
  MeasureFrame();
  TakeFrameView();
  gpu::Device* device = DisplayDevice;
  if (!device) return;
  auto* camera = static_cast<TLCAMERAPRIVATE*>(Camera);
  // Recomputes the axes and the view with up along +y, from the position and target just captured.
  camera->Update(0, 1, 0);
  device->SetTransform(gpu::Transform::Projection, FrameProjection(ScreenWidth, ScreenHeight));
  device->SetTransform(gpu::Transform::View, camera->ViewMatrix());
  // Draws that don't set the World transform themselves are placed relative to the camera's
  // target.
  device->SetTransform(gpu::Transform::World, Translation(camera->Target.x, camera->Target.y, camera->Target.z));
  device->BeginScene();
}

void TLDISPLAYPRIVATE::EndScene() {
  if (DisplayDevice) DisplayDevice->EndScene();
}

void TLDISPLAYPRIVATE::Present() {
  if (DisplayDevice) DisplayDevice->Present();
}

void TLDISPLAYPRIVATE::DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, const TLCOLOR4& fromColor, const TLCOLOR4& toColor) {
  gpu::Device* device = DisplayDevice;
  // Equal ends, or no device, draw nothing.
  if ((from.x == to.x && from.y == to.y && from.z == to.z) || !device) return;
  // The vertices are relative to from; the World translation below puts them back in place.
  const CUSTOMVERTEX vertices[2] = {{0, 0, 0, 0, 0, 0, fromColor.Packed(), 0, 0},
                                    {to.x - from.x, to.y - from.y, to.z - from.z, 0, 0, 0, toColor.Packed(), 0, 0}};
  device->SetTransform(gpu::Transform::World, Translation(from.x, from.y, from.z));
  device->SetRenderState(gpu::RenderState::Lighting, 0);
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
  device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::SelectArg1);
  device->SetTextureStageState(0, gpu::StageState::AlphaArg1, gpu::arg::Diffuse);
  device->SetRenderState(gpu::RenderState::SourceBlend, gpu::blend::SourceAlpha);
  device->SetRenderState(gpu::RenderState::DestinationBlend, gpu::blend::InverseSourceAlpha);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  // Made once, two vertices in size, on whichever device is drawing.
  if (!Lines3D) device->CreateVertexBuffer(sizeof vertices, gpu::VertexFormat::Custom, &Lines3D);
  device->SetTexture(0, nullptr);
  void* data = nullptr;
  // A failed lock is reported, and the line is still drawn from the buffer's previous contents.
  if (device->Lock(Lines3D, 0, 0, &data) != 0) {
    TL_REPORT(1, "Lines3D->Lock( 0, 0, (BYTE**)&pVertices, D3DLOCK_DISCARD ) != 0", "Lock Failed on vertex buffer for sprite");
  } else {
    std::memcpy(data, vertices, sizeof vertices);
    device->Unlock(Lines3D);
  }
  device->SetStreamSource(Lines3D, sizeof(CUSTOMVERTEX));
  device->SetVertexFormat(gpu::VertexFormat::Custom);
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  // Lighting is turned back on for the draws that follow; depth testing stays on.
  device->SetRenderState(gpu::RenderState::Lighting, 1);
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
}

void TLDISPLAYPRIVATE::DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  TLCOLOR4 color(r, g, b, a);
  DrawLine3D(from, to, color, color);
}

// Screen vertices in client pixels. Turning depth testing off puts the line over everything drawn
// before, and it is turned back on at the end.
void TLDISPLAYPRIVATE::DrawLine2D(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  gpu::Device* device = DisplayDevice;
  if (!device) return;
  // Room for four vertices, of which a line uses two.
  if (!Lines2D) device->CreateVertexBuffer(4 * sizeof(SCREENVERTEX), gpu::VertexFormat::Screen, &Lines2D);
  // For example, (255, 0, 0, 255) packs to 0xFFFF0000.
  uint32_t color = TLCOLOR4(r, g, b, a).Packed();
  lines2DVertices[0] = {x1, y1, 0.5f, 1.0f, color, 0, 0};
  lines2DVertices[1] = {x2, y2, 0.5f, 1.0f, color, 0, 0};
  device->SetTexture(0, nullptr);
  device->SetTextureStageState(0, gpu::StageState::ColorArg1, gpu::arg::Diffuse);
  device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::SelectArg1);
  device->SetTextureStageState(0, gpu::StageState::AlphaArg1, gpu::arg::Diffuse);
  device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::SelectArg1);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  device->SetRenderState(gpu::RenderState::SourceBlend, gpu::blend::SourceAlpha);
  device->SetRenderState(gpu::RenderState::DestinationBlend, gpu::blend::InverseSourceAlpha);
  device->SetTextureStageState(0, gpu::StageState::MinFilter, gpu::filter::None);
  device->SetTextureStageState(0, gpu::StageState::MagFilter, gpu::filter::None);
  device->SetRenderState(gpu::RenderState::Fog, 0);
  device->SetRenderState(gpu::RenderState::DepthTest, 0);
  device->SetStreamSource(Lines2D, sizeof(SCREENVERTEX));
  device->SetVertexFormat(gpu::VertexFormat::Screen);
  void* data = nullptr;
  // A failed lock here goes unreported; the line is then drawn from what the buffer held.
  if (device->Lock(Lines2D, 0, 0, &data) == 0) {
    std::memcpy(data, lines2DVertices, sizeof lines2DVertices);
    device->Unlock(Lines2D);
  }
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
}

// The stored float sizes, truncated to int.
int TLDISPLAYPRIVATE::GetWidth() { return static_cast<int>(ScreenWidth); }
int TLDISPLAYPRIVATE::GetHeight() { return static_cast<int>(ScreenHeight); }
TLFRAMEVIEW TLDISPLAYPRIVATE::GetFrameView() { return FrameView; }

void TLDISPLAYPRIVATE::MeasureFrame() {
  int width = 0, height = 0;
  // The device's frame size is preferred. The window's size is used without a device or when the
  // device call fails.
  if (!DisplayDevice || DisplayDevice->GetFrameSize(&width, &height) != 0)
    platform::GetFrameSize(D3DDisplay->m_hWnd, &width, &height);
  // A minimized window has no size: the frame keeps the one it had.
  if (width <= 0 || height <= 0) return;
  ScreenWidth = static_cast<float>(width);
  ScreenHeight = static_cast<float>(height);
}

void TLDISPLAYPRIVATE::TakeFrameView() {
  // Without a camera the previous FrameView stays.
  if (Camera) FrameView = {Camera->GetPosition(), Camera->GetTarget(), ScreenWidth, ScreenHeight};
}

// Runs when the library is loaded and unloaded, registering and unregistering it under the name
// TLDisplay.
__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLDisplay"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLDisplay"); }
