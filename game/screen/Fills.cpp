// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Fills.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/display/TLDisplayDevice.h"

namespace gpu = platform::gpu;

namespace {

// The triangles of this frame's fills and the device buffer they are drawn from.
struct Fills {
  std::vector<gpu::CustomVertex> triangles;
  gpu::Buffer* buffer = nullptr;
} fills;
constexpr int ringSegments = 24;
const gpu::Matrix identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

void Corner(float x, float y, float z, uint32_t colour) { fills.triangles.push_back({x, y, z, 0, 1, 0, colour, 0, 0}); }

// The quad a-b-c-d (in turn round its edge) as two triangles.
void Quad(const float (&a)[2], const float (&b)[2], const float (&c)[2], const float (&d)[2], float y, uint32_t colour) {
  for (const float* p : {a, b, c, a, c, d}) Corner(p[0], y, p[1], colour);
}

// A buffer of at least this many bytes on the device, made anew when the display changed and
// twice as large as asked when it grows, so that a map that grows a little each frame does not
// make one each frame.
bool BufferFor(gpu::Device* device, uint32_t bytes) {
  if (fills.buffer && fills.buffer->owner == device && fills.buffer->bytes.size() >= bytes) return true;
  gpu::Release(fills.buffer);
  fills.buffer = nullptr;
  return device->CreateVertexBuffer(2 * bytes, gpu::VertexFormat::Custom, &fills.buffer) == 0;
}

void SetFillStates(gpu::Device* device) {
  // The corners are world points already.
  device->SetTransform(gpu::Transform::World, identity);
  device->SetTexture(0, nullptr);
  device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::SelectArg1);
  device->SetTextureStageState(0, gpu::StageState::ColorArg1, gpu::arg::Diffuse);
  device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::SelectArg1);
  device->SetTextureStageState(0, gpu::StageState::AlphaArg1, gpu::arg::Diffuse);
  device->SetRenderState(gpu::RenderState::Lighting, 0);
  device->SetRenderState(gpu::RenderState::CullMode, gpu::cull::None);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  device->SetRenderState(gpu::RenderState::SourceBlend, gpu::blend::SourceAlpha);
  device->SetRenderState(gpu::RenderState::DestinationBlend, gpu::blend::InverseSourceAlpha);
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
  device->SetRenderState(gpu::RenderState::DepthWrite, 0);
}

}  // namespace

void FillRect(float x0, float z0, float x1, float z1, float y, const TLCOLOR4& colour) {
  Quad({x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}, y, colour.Packed());
}

void FillRing(float cx, float cz, float inner, float outer, float y, const TLCOLOR4& colour) {
  const float step = 6.2831853f / ringSegments;
  for (int i = 0; i < ringSegments; ++i) {
    float c0 = std::cos(step * static_cast<float>(i)), s0 = std::sin(step * static_cast<float>(i));
    float c1 = std::cos(step * static_cast<float>(i + 1)), s1 = std::sin(step * static_cast<float>(i + 1));
    Quad({cx + inner * c0, cz + inner * s0}, {cx + outer * c0, cz + outer * s0}, {cx + outer * c1, cz + outer * s1},
         {cx + inner * c1, cz + inner * s1}, y, colour.Packed());
  }
}

void DrawFills() {
  gpu::Device* device = TLDisplayDevice();
  auto bytes = static_cast<uint32_t>(fills.triangles.size() * sizeof(gpu::CustomVertex));
  if (device && bytes > 0 && BufferFor(device, bytes)) {
    void* data = nullptr;
    if (device->Lock(fills.buffer, 0, bytes, &data) == 0) {
      std::memcpy(data, fills.triangles.data(), bytes);
      device->Unlock(fills.buffer);
      SetFillStates(device);
      device->SetStreamSource(fills.buffer, sizeof(gpu::CustomVertex));
      device->SetVertexFormat(gpu::VertexFormat::Custom);
      device->DrawPrimitive(gpu::Primitive::TriangleList, 0, static_cast<uint32_t>(fills.triangles.size() / 3));
      // Back to the device's first state, which the display's other draws expect.
      device->SetRenderState(gpu::RenderState::DepthWrite, 1);
      device->SetRenderState(gpu::RenderState::CullMode, gpu::cull::CounterClockwise);
      device->SetRenderState(gpu::RenderState::Lighting, 1);
    }
  }
  fills.triangles.clear();
}

void ReleaseFills() {
  gpu::Release(fills.buffer);
  fills = {};
}
