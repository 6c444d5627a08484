// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/gpu/recording_device.h"

#include <cstdio>
#include <cstring>

namespace platform::gpu {

// The table is in the enumerator order of RenderState, so the enumerator's value indexes its name;
// a value at or past Count gives "?" instead of reading past the table, and a new enumerator needs
// its name at the same place here.
const char* Name(RenderState state) {
  static const char* const names[] = {"Lighting", "Ambient",  "DepthTest", "DepthWrite", "DepthFunction", "AlphaBlend",
                                      "SourceBlend", "DestinationBlend", "CullMode", "Fog", "Dither"};
  return state < RenderState::Count ? names[static_cast<int>(state)] : "?";
}

// Same scheme as the RenderState names: the table is in StageState order and holds 9 names, with
// "?" from Count on.
const char* Name(StageState state) {
  static const char* const names[] = {"ColorOp", "ColorArg1", "ColorArg2", "AlphaOp", "AlphaArg1",
                                      "AlphaArg2", "MinFilter", "MagFilter", "MipFilter"};
  return state < StageState::Count ? names[static_cast<int>(state)] : "?";
}

const char* Name(Transform transform) {
  static const char* const names[] = {"World", "View", "Projection"};
  return transform < Transform::Count ? names[static_cast<int>(transform)] : "?";
}

// A value outside the three listed cases leaves the switch and gives "?".
const char* Name(Primitive primitive) {
  switch (primitive) {
    case Primitive::LineList: return "LineList";
    case Primitive::TriangleList: return "TriangleList";
    case Primitive::TriangleStrip: return "TriangleStrip";
  }
  return "?";
}

const char* Name(VertexFormat format) {
  return format == VertexFormat::Screen ? "Screen" : format == VertexFormat::Custom ? "Custom" : "?";
}

namespace {

// Decimal text, used for every integer argument in a call line.
std::string Number(uint64_t value) { return std::to_string(value); }

// Eight lowercase hex digits, zero-padded: 0xFF0000 gives "00ff0000"; 16 bytes hold the 8 digits
// and the terminator.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// A texture appears by its name field, which CreateTexture sets from the creation count.
std::string TextureNumber(const Texture* texture) { return texture ? Number(texture->name) : "0"; }

}  // namespace

RecordingDevice::~RecordingDevice() { OrphanAll(); }

// The line is the bare name when there are no arguments, else name, space, arguments:
// Record("SetTransform", "View") adds "SetTransform View". The call is kept even when it is to
// fail, so calls lists attempts as well as successes.
bool RecordingDevice::Record(const char* name, const std::string& arguments) {
  calls.push_back(arguments.empty() ? name : std::string(name) + " " + arguments);
  return failing.count(name) != 0;
}

// %g drops trailing zeros: Clear(0xFF000000, 1.0f) records "Clear ff000000 1".
int RecordingDevice::Clear(uint32_t argb, float depth) {
  char depthText[32];
  std::snprintf(depthText, sizeof depthText, "%g", depth);
  return Record("Clear", Hex(argb) + " " + depthText) ? 1 : 0;
}

// These only record; they give 1 when their name is in failing and 0 otherwise.
int RecordingDevice::BeginScene() { return Record("BeginScene") ? 1 : 0; }
int RecordingDevice::EndScene() { return Record("EndScene") ? 1 : 0; }
int RecordingDevice::Present() { return Record("Present") ? 1 : 0; }

// The pattern of every setter here: record first, and on a failing name return 1 without calling
// DeviceBase, so its state is left as it was. Only the transform's name is recorded, not the
// matrix.
int RecordingDevice::SetTransform(Transform transform, const Matrix& matrix) {
  return Record("SetTransform", Name(transform)) ? 1 : DeviceBase::SetTransform(transform, matrix);
}

int RecordingDevice::SetRenderState(RenderState renderState, uint32_t value) {
  return Record("SetRenderState", std::string(Name(renderState)) + " " + Number(value))
             ? 1
             : DeviceBase::SetRenderState(renderState, value);
}

int RecordingDevice::SetTextureStageState(uint32_t stage, StageState stageState, uint32_t value) {
  return Record("SetTextureStageState", Number(stage) + " " + Name(stageState) + " " + Number(value))
             ? 1
             : DeviceBase::SetTextureStageState(stage, stageState, value);
}

int RecordingDevice::SetTexture(uint32_t stage, Texture* texture) {
  return Record("SetTexture", Number(stage) + " " + TextureNumber(texture)) ? 1 : DeviceBase::SetTexture(stage, texture);
}

// A failing call returns before DeviceBase is reached, and liveBuffers only grows when DeviceBase
// gives 0, so the count follows the buffers that were actually made.
int RecordingDevice::CreateVertexBuffer(uint32_t bytes, VertexFormat format, Buffer** buffer) {
  if (Record("CreateVertexBuffer", Number(bytes) + " " + Name(format))) return 1;
  int result = DeviceBase::CreateVertexBuffer(bytes, format, buffer);
  if (result == 0) ++liveBuffers;
  return result;
}

int RecordingDevice::CreateIndexBuffer(uint32_t bytes, Buffer** buffer) {
  if (Record("CreateIndexBuffer", Number(bytes))) return 1;
  int result = DeviceBase::CreateIndexBuffer(bytes, buffer);
  if (result == 0) ++liveBuffers;
  return result;
}

// Only offset and size are recorded, not which buffer.
int RecordingDevice::Lock(Buffer* buffer, uint32_t offset, uint32_t bytes, void** data) {
  return Record("Lock", Number(offset) + " " + Number(bytes)) ? 1 : DeviceBase::Lock(buffer, offset, bytes, data);
}

int RecordingDevice::Unlock(Buffer* buffer) { return Record("Unlock") ? 1 : DeviceBase::Unlock(buffer); }

int RecordingDevice::SetStreamSource(Buffer* buffer, uint32_t stride) {
  return Record("SetStreamSource", Number(stride)) ? 1 : DeviceBase::SetStreamSource(buffer, stride);
}

int RecordingDevice::SetVertexFormat(VertexFormat format) {
  return Record("SetVertexFormat", Name(format)) ? 1 : DeviceBase::SetVertexFormat(format);
}

int RecordingDevice::SetIndices(Buffer* buffer, uint32_t baseVertex) {
  return Record("SetIndices", Number(baseVertex)) ? 1 : DeviceBase::SetIndices(buffer, baseVertex);
}

int RecordingDevice::DrawPrimitive(Primitive primitive, uint32_t startVertex, uint32_t primitiveCount) {
  return Record("DrawPrimitive", std::string(Name(primitive)) + " " + Number(startVertex) + " " + Number(primitiveCount))
             ? 1
             : DeviceBase::DrawPrimitive(primitive, startVertex, primitiveCount);
}

int RecordingDevice::DrawIndexedPrimitive(Primitive primitive, uint32_t minIndex, uint32_t vertexCount,
                                          uint32_t startIndex, uint32_t primitiveCount) {
  return Record("DrawIndexedPrimitive", std::string(Name(primitive)) + " " + Number(minIndex) + " " +
                                            Number(vertexCount) + " " + Number(startIndex) + " " + Number(primitiveCount))
             ? 1
             : DeviceBase::DrawIndexedPrimitive(primitive, minIndex, vertexCount, startIndex, primitiveCount);
}

// A null path is recorded as "(null)" rather than building a string from it.
int RecordingDevice::CreateTextureFromFile(const char* path, int mipLevels, Texture** texture) {
  return Record("CreateTextureFromFile", std::string(path ? path : "(null)") + " " + Number(mipLevels))
             ? 1
             : DeviceBase::CreateTextureFromFile(path, mipLevels, texture);
}

// DeviceBase is not called: the pixels are not kept, and the first texture gets number 1. A zero
// side or mipLevels below 1 returns 1 after the call was recorded, so refused calls still appear
// in calls.
int RecordingDevice::CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, int mipLevels,
                                   Texture** texture) {
  if (Record("CreateTexture", Number(width) + "x" + Number(height) + " " + Number(mipLevels))) return 1;
  if (width == 0 || height == 0 || mipLevels < 1) return 1;
  *texture = AdoptTexture(width, height, mipLevels, ++textureCount);
  ++liveTextures;
  return 0;
}

// The line is recorded and 1 returned whether or not "ReadPixels" is in failing.
int RecordingDevice::ReadPixels(int, int, int, int, uint32_t*) {
  Record("ReadPixels");
  return 1;  // there are no pixels
}

// Only buffers this device owns are recorded and taken off liveBuffers; DeviceBase::Forget runs
// for every buffer.
void RecordingDevice::Forget(Buffer* buffer) {
  if (buffer->owner == this) {
    Record("Release", "Buffer");
    --liveBuffers;
  }
  DeviceBase::Forget(buffer);
}

// Unlike buffers, liveTextures is not changed here; it drops in DestroyTexture.
void RecordingDevice::Forget(Texture* texture) {
  if (texture->owner == this) Record("Release", "Texture " + TextureNumber(texture));
  DeviceBase::Forget(texture);
}

void RecordingDevice::DestroyTexture(Texture&) { --liveTextures; }

// Each of the PositionCount vertices is copied out of VertexAt by its byte size: screen-format
// draws fill screen, any other format fills custom. The state is copied as it stands at this
// moment. This always gives 0; failing has no effect here.
int RecordingDevice::Submit(const DrawCall& draw) {
  Draw record{draw.primitive, draw.primitiveCount, draw.format, {}, {}, state};
  for (uint32_t i = 0, count = PositionCount(draw); i < count; ++i) {
    if (draw.format == VertexFormat::Screen) {
      ScreenVertex vertex;
      std::memcpy(&vertex, VertexAt(draw, i), sizeof vertex);
      record.screen.push_back(vertex);
    } else {
      CustomVertex vertex;
      std::memcpy(&vertex, VertexAt(draw, i), sizeof vertex);
      record.custom.push_back(vertex);
    }
  }
  draws.push_back(std::move(record));
  return 0;
}

}  // namespace platform::gpu
