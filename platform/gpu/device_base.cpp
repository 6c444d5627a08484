// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/gpu/device_base.h"

#include "platform/gpu/picture.h"

namespace platform::gpu {

namespace {
// How many whole vertices of this size a buffer holds at this stride.
uint64_t StreamVertices(const Buffer& stream, uint32_t stride, uint32_t size) {
  // The last vertex needs only size bytes, not a whole stride: 100 bytes at stride 36 with size 28
  // hold (100 - 28) / 36 + 1 = 3 vertices, and fewer than size bytes hold none. Callers check
  // stride >= size first, so stride is never 0 here.
  return stream.bytes.size() < size ? 0 : (stream.bytes.size() - size) / stride + 1;
}
}  // namespace

DeviceState::DeviceState() {
  auto set = [this](RenderState state, uint32_t value) { render[static_cast<int>(state)] = value; };
  set(RenderState::Lighting, 1);
  set(RenderState::Ambient, 0);
  set(RenderState::DepthTest, 1);
  set(RenderState::DepthWrite, 1);
  set(RenderState::DepthFunction, compare::LessEqual);
  set(RenderState::AlphaBlend, 0);
  set(RenderState::SourceBlend, blend::One);
  set(RenderState::DestinationBlend, blend::Zero);
  set(RenderState::CullMode, cull::CounterClockwise);
  set(RenderState::Fog, 0);
  set(RenderState::Dither, 0);
  // Both arguments are set on every stage, even disabled ones, so a stage switched on later starts
  // from these arguments.
  for (uint32_t stage = 0; stage < StageCount; ++stage) {
    auto value = [this, stage](StageState state) -> uint32_t& { return stages[stage][static_cast<int>(state)]; };
    // Stage 0 modulates the texture by the diffuse colour and takes the texture's alpha; the
    // other stages are off.
    value(StageState::ColorOp) = stage == 0 ? op::Modulate : op::Disable;
    value(StageState::ColorArg1) = arg::Texture;
    value(StageState::ColorArg2) = arg::Current;
    value(StageState::AlphaOp) = stage == 0 ? op::SelectArg1 : op::Disable;
    value(StageState::AlphaArg1) = arg::Texture;
    value(StageState::AlphaArg2) = arg::Current;
    value(StageState::MinFilter) = filter::Point;
    value(StageState::MagFilter) = filter::Point;
    value(StageState::MipFilter) = filter::None;
  }
  // Every transform starts as the identity, so points pass unchanged until one is set.
  for (Matrix& matrix : transforms) matrix = IdentityMatrix();
}

DeviceBase::~DeviceBase() { OrphanAll(); }

int DeviceBase::SetTransform(Transform transform, const Matrix& matrix) {
  // Values at or past Count are refused because the enum is used directly as an array index.
  if (transform >= Transform::Count) return 1;
  state.transforms[static_cast<int>(transform)] = matrix;
  return 0;
}

int DeviceBase::SetRenderState(RenderState renderState, uint32_t value) {
  if (renderState >= RenderState::Count) return 1;
  state.render[static_cast<int>(renderState)] = value;
  return 0;
}

int DeviceBase::SetTextureStageState(uint32_t stage, StageState stageState, uint32_t value) {
  if (stage >= StageCount || stageState >= StageState::Count) return 1;
  state.stages[stage][static_cast<int>(stageState)] = value;
  return 0;
}

int DeviceBase::SetTexture(uint32_t stage, Texture* texture) {
  // A texture of another device, or one already released (owner null), is refused; nullptr unbinds
  // the stage.
  if (stage >= StageCount || (texture && texture->owner != this)) return 1;
  state.textures[stage] = texture;
  return 0;
}

int DeviceBase::CreateVertexBuffer(uint32_t bytes, VertexFormat format, Buffer** buffer) {
  // Zero-sized buffers are refused. The bytes start zeroed, and the set lets Forget and OrphanAll
  // find every buffer handed out.
  if (bytes == 0) return 1;
  *buffer = new Buffer{this, std::vector<uint8_t>(bytes), false, format, false};
  buffers.insert(*buffer);
  return 0;
}

int DeviceBase::CreateIndexBuffer(uint32_t bytes, Buffer** buffer) {
  if (bytes == 0) return 1;
  *buffer = new Buffer{this, std::vector<uint8_t>(bytes), true, VertexFormat::Custom, false};
  buffers.insert(*buffer);
  return 0;
}

int DeviceBase::Lock(Buffer* buffer, uint32_t offset, uint32_t bytes, void** data) {
  // A buffer can hold only one lock at a time. With bytes 0 the lock runs to the end: offset 8 in
  // a 36-byte buffer locks 28 bytes.
  if (!Owns(buffer) || buffer->locked || offset >= buffer->bytes.size()) return 1;
  if (bytes == 0) bytes = static_cast<uint32_t>(buffer->bytes.size() - offset);
  // The sum is taken in 64 bits so offset + bytes cannot wrap round and pass the check.
  if (static_cast<uint64_t>(offset) + bytes > buffer->bytes.size()) return 1;
  buffer->locked = true;
  *data = buffer->bytes.data() + offset;
  return 0;
}

int DeviceBase::Unlock(Buffer* buffer) {
  if (!Owns(buffer) || !buffer->locked) return 1;
  buffer->locked = false;
  return 0;
}

int DeviceBase::SetStreamSource(Buffer* buffer, uint32_t stride) {
  // nullptr unbinds. An index buffer cannot become the stream. The stride is not checked here;
  // each draw needs it to be at least the vertex size.
  if (buffer && (!Owns(buffer) || buffer->index)) return 1;
  state.stream = buffer;
  state.stride = stride;
  return 0;
}

int DeviceBase::SetVertexFormat(VertexFormat format) {
  if (format != VertexFormat::Custom && format != VertexFormat::Screen) return 1;
  state.format = format;
  return 0;
}

int DeviceBase::SetIndices(Buffer* buffer, uint32_t baseVertex) {
  if (buffer && (!Owns(buffer) || !buffer->index)) return 1;
  state.indices = buffer;
  state.baseVertex = baseVertex;
  return 0;
}

int DeviceBase::DrawPrimitive(Primitive primitive, uint32_t startVertex, uint32_t primitiveCount) {
  const Buffer* stream = state.stream;
  uint32_t size = VertexSize(state.format);
  uint64_t count = VerticesFor(primitive, primitiveCount);
  // startVertex + count is taken in 64 bits. A TriangleList of 2 from vertex 4 needs vertices 4 to
  // 9, so the stream must hold 10.
  if (!Owns(stream) || stream->locked || state.stride < size || primitiveCount == 0 || count == 0 ||
      startVertex + count > StreamVertices(*stream, state.stride, size))
    return 1;
  ++statistics.draws;
  // vertices points into the stream's own bytes, not a copy.
  return Submit({primitive, primitiveCount, state.format, stream->bytes.data(), state.stride, startVertex, nullptr, 0, 0});
}

int DeviceBase::DrawIndexedPrimitive(Primitive primitive, uint32_t minIndex, uint32_t vertexCount,
                                     uint32_t startIndex, uint32_t primitiveCount) {
  const Buffer* stream = state.stream;
  const Buffer* indices = state.indices;
  uint32_t size = VertexSize(state.format);
  uint64_t count = VerticesFor(primitive, primitiveCount);
  // The index range is checked in bytes: startIndex 3 with a 2-triangle list needs (3 + 6) x 2 =
  // 18 bytes.
  if (!Owns(stream) || stream->locked || !Owns(indices) || indices->locked || state.stride < size ||
      primitiveCount == 0 || count == 0 || (startIndex + count) * sizeof(uint16_t) > indices->bytes.size())
    return 1;
  // The draw's own range (minIndex, vertexCount) is only a hint: every index is checked.
  uint64_t streamVertices = StreamVertices(*stream, state.stride, size);
  const auto* list = reinterpret_cast<const uint16_t*>(indices->bytes.data()) + startIndex;
  for (uint64_t i = 0; i < count; ++i)
    if (static_cast<uint64_t>(list[i]) + state.baseVertex >= streamVertices) return 1;
  ++statistics.draws;
  // firstVertex is 0 because the positions come from list. count fits 32 bits: it passed the byte
  // check against a buffer made from a 32-bit size.
  return Submit({primitive, primitiveCount, state.format, stream->bytes.data(), state.stride, 0, list,
                 static_cast<uint32_t>(count), state.baseVertex});
}

int DeviceBase::CreateTextureFromFile(const char* path, int mipLevels, Texture** texture) {
  Picture picture;
  // A null path or an unreadable picture fails; otherwise the decoded RGBA goes through the
  // implementation's CreateTexture, so its size and level rules apply.
  if (!path || !LoadPicture(path, &picture)) return 1;
  return CreateTexture(picture.width, picture.height, picture.rgba.data(), mipLevels, texture);
}

void DeviceBase::Forget(Buffer* buffer) {
  // erase returns 0 for a buffer this device does not hold (another device's, or one already
  // forgotten), and then nothing changes. Otherwise the state drops it so no binding outlives the
  // buffer.
  if (!buffers.erase(buffer)) return;
  buffer->owner = nullptr;
  if (state.stream == buffer) state.stream = nullptr;
  if (state.indices == buffer) state.indices = nullptr;
}

void DeviceBase::Forget(Texture* texture) {
  if (!textures.erase(texture)) return;
  // The implementation's resources are destroyed while owner still points here, and then every
  // stage it was bound to is cleared.
  DestroyTexture(*texture);
  texture->owner = nullptr;
  for (Texture*& bound : state.textures)
    if (bound == texture) bound = nullptr;
}

Texture* DeviceBase::AdoptTexture(uint32_t width, uint32_t height, int mipLevels, uint32_t name) {
  // The texture is remembered so that Forget and OrphanAll can find it; the caller owns the
  // object.
  auto* texture = new Texture{this, width, height, mipLevels, name};
  textures.insert(texture);
  return texture;
}

void DeviceBase::OrphanAll() {
  // Textures are destroyed but not deleted: their creators still hold them, and Release later
  // deletes them without calling back, since owner is null.
  for (Texture* texture : textures) {
    DestroyTexture(*texture);
    texture->owner = nullptr;
  }
  for (Buffer* buffer : buffers) buffer->owner = nullptr;
  textures.clear();
  buffers.clear();
  // Bindings are cleared too, so the state never points at a resource the device has let go.
  for (Texture*& bound : state.textures) bound = nullptr;
  state.stream = state.indices = nullptr;
}

}  // namespace platform::gpu
