// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The one door to the graphics hardware: a device with the fixed-function subset the display
// library draws with. Transforms, render states and texture-stage states are set one by one and
// hold until changed; vertices go through dynamic buffers that are locked (discarding), filled and
// drawn from. Every operation that can fail returns 0 on success and non-zero on failure.
//
// Two implementations: the OpenGL 3.3 device (gl_device.h), which batches consecutive draws that
// share their state, and the recording device (recording_device.h), which keeps every call for
// tests.
#pragma once
#include <cstdint>
#include <vector>

namespace platform::gpu {

// A row-vector matrix (a point p becomes p * m), left-handed, depth running from 0 to 1.
struct Matrix {
  float m[4][4];
};
Matrix IdentityMatrix();
Matrix Multiply(const Matrix& first, const Matrix& second);  // first, then second

// A vertex in world space, lit or not (36 bytes).
struct CustomVertex {
  float x, y, z;
  float nx, ny, nz;
  uint32_t diffuse;  // (a << 24) + (r << 16) + (g << 8) + b
  float tu, tv;
};
static_assert(sizeof(CustomVertex) == 36);

// A vertex already on the screen (28 bytes): x and y in pixels of the client area from its top
// left, z the depth from 0 to 1, rhw the reciprocal of w.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t diffuse;
  float tu, tv;
};
static_assert(sizeof(ScreenVertex) == 28);

enum class VertexFormat : uint32_t { Custom = 0x152, Screen = 0x144 };
uint32_t VertexSize(VertexFormat format);

enum class Primitive : uint32_t { LineList = 2, TriangleList = 4, TriangleStrip = 5 };
// Vertices (or indices) that primitiveCount primitives of this kind take.
uint64_t VerticesFor(Primitive primitive, uint32_t primitiveCount);

enum class Transform { World, View, Projection, Count };

enum class RenderState {
  Lighting,          // bool; lit vertices take ambient x diffuse (there are no lights)
  Ambient,           // colour, 0xAARRGGBB
  DepthTest,         // bool; off also stops depth writes
  DepthWrite,        // bool
  DepthFunction,     // compare::
  AlphaBlend,        // bool
  SourceBlend,       // blend::
  DestinationBlend,  // blend::
  CullMode,          // cull::
  Fog,               // bool; accepted, fog is never drawn
  Dither,            // bool
  Count
};

enum class StageState { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, MinFilter, MagFilter, MipFilter, Count };
inline constexpr uint32_t StageCount = 3;  // stage 0 draws; stages 1 and 2 only take states

namespace blend {
inline constexpr uint32_t Zero = 1, One = 2, SourceColor = 3, InverseSourceColor = 4, SourceAlpha = 5,
                          InverseSourceAlpha = 6, DestinationAlpha = 7, InverseDestinationAlpha = 8,
                          DestinationColor = 9, InverseDestinationColor = 10;
}
namespace compare {
inline constexpr uint32_t Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6,
                          GreaterEqual = 7, Always = 8;
}
namespace cull {
// Which triangles are dropped, by their winding as seen on the screen.
inline constexpr uint32_t None = 1, Clockwise = 2, CounterClockwise = 3;
}
namespace op {
// Disable passes the diffuse colour on.
inline constexpr uint32_t Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4;
}
namespace arg {
// Current is the diffuse colour at stage 0. A missing texture reads as opaque white.
inline constexpr uint32_t Diffuse = 0, Current = 1, Texture = 2;
}
namespace filter {
inline constexpr uint32_t None = 0, Point = 1, Linear = 2;
}

class Device;

// A vertex or index buffer. Its bytes stay in system memory: a draw copies what it uses, so a
// buffer may be refilled right after the draw. Owned by its creator; given back with Release.
struct Buffer {
  Device* owner = nullptr;  // null once the device is gone
  std::vector<uint8_t> bytes;
  bool index = false;  // 16-bit indices
  VertexFormat format = VertexFormat::Custom;
  bool locked = false;
};

// A picture on the device. Owned by its creator; given back with Release.
struct Texture {
  Device* owner = nullptr;  // null once the device is gone
  uint32_t width = 0, height = 0;
  int mipLevels = 1;
  uint32_t name = 0;  // the implementation's handle
};

// Gives a resource back. Safe after its device is gone, and with nullptr.
void Release(Buffer* buffer);
void Release(Texture* texture);

struct Statistics {
  uint64_t draws = 0;     // draws received
  uint64_t gpuDraws = 0;  // draws sent to the GPU (batches)
};

class Device {
 public:
  virtual ~Device() = default;

  // The frame: clear colour (0xAARRGGBB) and depth, begin, end, show the back buffer.
  virtual int Clear(uint32_t argb, float depth) = 0;
  virtual int BeginScene() = 0;
  virtual int EndScene() = 0;
  virtual int Present() = 0;

  virtual int SetTransform(Transform transform, const Matrix& matrix) = 0;
  virtual int SetRenderState(RenderState state, uint32_t value) = 0;
  virtual int SetTextureStageState(uint32_t stage, StageState state, uint32_t value) = 0;
  virtual int SetTexture(uint32_t stage, Texture* texture) = 0;  // nullptr: no texture

  virtual int CreateVertexBuffer(uint32_t bytes, VertexFormat format, Buffer** buffer) = 0;
  virtual int CreateIndexBuffer(uint32_t bytes, Buffer** buffer) = 0;
  // Locks bytes from offset (0 bytes: to the end), discarding what was there.
  virtual int Lock(Buffer* buffer, uint32_t offset, uint32_t bytes, void** data) = 0;
  virtual int Unlock(Buffer* buffer) = 0;

  virtual int SetStreamSource(Buffer* buffer, uint32_t stride) = 0;
  virtual int SetVertexFormat(VertexFormat format) = 0;
  // Indices of the indexed draws; baseVertex is added to each of them.
  virtual int SetIndices(Buffer* buffer, uint32_t baseVertex) = 0;

  // Draws from the stream source; draws outside the buffers fail and draw nothing.
  virtual int DrawPrimitive(Primitive primitive, uint32_t startVertex, uint32_t primitiveCount) = 0;
  virtual int DrawIndexedPrimitive(Primitive primitive, uint32_t minIndex, uint32_t vertexCount,
                                   uint32_t startIndex, uint32_t primitiveCount) = 0;

  // A texture from a picture file (TGA, PNG, BMP, JPEG) or from RGBA bytes, top row first, with
  // this many levels (each half the size of the one before, made from the first).
  virtual int CreateTextureFromFile(const char* path, int mipLevels, Texture** texture) = 0;
  virtual int CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, int mipLevels,
                            Texture** texture) = 0;

  // Reads pixels of the back buffer (top row first) as 0xAARRGGBB after finishing what was drawn.
  virtual int ReadPixels(int x, int y, int width, int height, uint32_t* argb) = 0;
  // The size of the frame being drawn, in pixels; non-zero for a device that draws into no window
  // (the frame is then the window's, platform::GetFrameSize).
  virtual int GetFrameSize(int* width, int* height) {
    *width = *height = 0;
    return 1;
  }
  virtual Statistics GetStatistics() const = 0;

  // Called by Release: the resource is going away.
  virtual void Forget(Buffer* buffer) = 0;
  virtual void Forget(Texture* texture) = 0;
};

inline void Release(Buffer* buffer) {
  if (!buffer) return;
  if (buffer->owner) buffer->owner->Forget(buffer);
  delete buffer;
}

inline void Release(Texture* texture) {
  if (!texture) return;
  if (texture->owner) texture->owner->Forget(texture);
  delete texture;
}

}  // namespace platform::gpu
