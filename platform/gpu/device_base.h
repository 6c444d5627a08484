// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What both devices share: the current state with the defaults of a new device, the buffers in
// system memory, the resources a device has handed out, and the checking of every draw against
// its buffers. An implementation receives each checked draw through Submit.
#pragma once
#include <cstddef>
#include <unordered_set>

#include "platform/gpu/device.h"

namespace platform::gpu {

struct DeviceState {
  DeviceState();  // the state of a new device

  uint32_t Get(RenderState state) const { return render[static_cast<int>(state)]; }
  uint32_t Get(uint32_t stage, StageState state) const { return stages[stage][static_cast<int>(state)]; }

  uint32_t render[static_cast<int>(RenderState::Count)];
  uint32_t stages[StageCount][static_cast<int>(StageState::Count)];
  Texture* textures[StageCount] = {};
  Matrix transforms[static_cast<int>(Transform::Count)];
  Buffer* stream = nullptr;
  uint32_t stride = 0;
  VertexFormat format = VertexFormat::Custom;
  Buffer* indices = nullptr;
  uint32_t baseVertex = 0;
};

// One checked draw: every vertex it reads lies inside the stream buffer.
struct DrawCall {
  Primitive primitive;
  uint32_t primitiveCount;
  VertexFormat format;
  const uint8_t* vertices;  // the stream buffer's first vertex
  uint32_t stride;
  uint32_t firstVertex;      // without indices: the vertices used are firstVertex.. in order
  const uint16_t* indices;   // nullptr without indices
  uint32_t indexCount;       // with indices: VerticesFor(primitive, primitiveCount)
  uint32_t baseVertex;       // added to each index
};

class DeviceBase : public Device {
 public:
  ~DeviceBase() override;

  int SetTransform(Transform transform, const Matrix& matrix) override;
  int SetRenderState(RenderState state, uint32_t value) override;
  int SetTextureStageState(uint32_t stage, StageState state, uint32_t value) override;
  int SetTexture(uint32_t stage, Texture* texture) override;
  int CreateVertexBuffer(uint32_t bytes, VertexFormat format, Buffer** buffer) override;
  int CreateIndexBuffer(uint32_t bytes, Buffer** buffer) override;
  int Lock(Buffer* buffer, uint32_t offset, uint32_t bytes, void** data) override;
  int Unlock(Buffer* buffer) override;
  int SetStreamSource(Buffer* buffer, uint32_t stride) override;
  int SetVertexFormat(VertexFormat format) override;
  int SetIndices(Buffer* buffer, uint32_t baseVertex) override;
  int DrawPrimitive(Primitive primitive, uint32_t startVertex, uint32_t primitiveCount) override;
  int DrawIndexedPrimitive(Primitive primitive, uint32_t minIndex, uint32_t vertexCount,
                           uint32_t startIndex, uint32_t primitiveCount) override;
  int CreateTextureFromFile(const char* path, int mipLevels, Texture** texture) override;
  Statistics GetStatistics() const override { return statistics; }
  void Forget(Buffer* buffer) override;
  void Forget(Texture* texture) override;

  const DeviceState& State() const { return state; }

 protected:
  // Turns a checked draw into work; returns 0 when it was taken.
  virtual int Submit(const DrawCall& draw) = 0;
  // Lets go of what the implementation keeps for a texture that is going away.
  virtual void DestroyTexture(Texture& texture) {}
  // A new texture handle of this device, remembered until it is released.
  Texture* AdoptTexture(uint32_t width, uint32_t height, int mipLevels, uint32_t name);
  // Destroys every texture and leaves every handed-out resource without its device. An
  // implementation calls this first in its destructor, while it can still destroy textures.
  void OrphanAll();

  DeviceState state;
  Statistics statistics;

 private:
  bool Owns(const Buffer* buffer) const { return buffer && buffer->owner == this; }
  std::unordered_set<Buffer*> buffers;
  std::unordered_set<Texture*> textures;
};

// The vertices a draw reads, in drawing order: position i is vertex VertexAt(draw, i) of the
// stream, for i below PositionCount(draw).
inline uint32_t PositionCount(const DrawCall& draw) {
  return draw.indices ? draw.indexCount : static_cast<uint32_t>(VerticesFor(draw.primitive, draw.primitiveCount));
}
inline const uint8_t* VertexAt(const DrawCall& draw, uint32_t position) {
  uint32_t vertex = draw.indices ? draw.indices[position] + draw.baseVertex : draw.firstVertex + position;
  return draw.vertices + static_cast<size_t>(vertex) * draw.stride;
}

}  // namespace platform::gpu
