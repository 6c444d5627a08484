// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A device without a GPU for tests: it keeps every call as a line of text, every draw with the
// vertices it read and the whole state it was drawn with, and fails the calls it is told to fail.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/gpu/device_base.h"

namespace platform::gpu {

const char* Name(RenderState state);
const char* Name(StageState state);
const char* Name(Transform transform);
const char* Name(Primitive primitive);
const char* Name(VertexFormat format);

class RecordingDevice final : public DeviceBase {
 public:
  struct Draw {
    Primitive primitive;
    uint32_t primitiveCount;
    VertexFormat format;
    std::vector<CustomVertex> custom;  // the vertices read, in drawing order, of a world draw
    std::vector<ScreenVertex> screen;  // the same for a screen draw
    DeviceState state;                 // everything set when the draw was made
  };

  // One line per call, in order: "SetRenderState DepthTest 0", "DrawPrimitive LineList 0 1", ...
  // Textures appear by their number (1, 2, ... in creation order; 0 for none).
  std::vector<std::string> calls;
  std::vector<Draw> draws;
  // Names of the calls that fail from now on ("Lock", "CreateVertexBuffer", ...): they are
  // recorded and return 1 without doing anything.
  std::set<std::string> failing;
  int liveBuffers = 0, liveTextures = 0;

  ~RecordingDevice() override;
  int Clear(uint32_t argb, float depth) override;
  int BeginScene() override;
  int EndScene() override;
  int Present() override;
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
  int CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, int mipLevels,
                    Texture** texture) override;
  int ReadPixels(int x, int y, int width, int height, uint32_t* argb) override;
  void Forget(Buffer* buffer) override;
  void Forget(Texture* texture) override;

 protected:
  int Submit(const DrawCall& draw) override;
  void DestroyTexture(Texture& texture) override;

 private:
  // Records the call; true when it is to fail.
  bool Record(const char* name, const std::string& arguments = "");
  uint32_t textureCount = 0;
};

}  // namespace platform::gpu
