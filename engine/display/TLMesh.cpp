// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLMesh.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "engine/report/TLReport.h"

namespace gpu = platform::gpu;

namespace {

// Room for 127 characters and the terminating zero; ReadName keeps at most NameBufferSize - 1
// bytes of any name.
constexpr int32_t NameBufferSize = 128;

// Byte 0 is the least significant, so a file reads the same on any host; for example, the bytes
// 0x34, 0x12, 0, 0 give 0x1234.
uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// The 32 bits are copied into a float with memcpy, so the value is taken as the float with that
// bit pattern.
float FloatAt(const uint8_t* bytes) {
  uint32_t bits = LittleEndian32(bytes);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Formats a report's message into its buffer; a longer text is cut to fit.
__attribute__((format(printf, 3, 4))) void FormatMessage(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // vsnprintf never writes past size and ends the text with a zero, which is how a long message
  // gets cut.
  std::vsnprintf(buffer, size, format, args);
  va_end(args);
}

// Widens the 4x3 placement to 4x4 by giving every row a fourth column: 0 for the three
// turn-and-scale rows, and 1 for row 3, the translation of row vectors. The default world
// therefore becomes the identity.
gpu::Matrix WorldMatrix(const float (&world)[4][3]) {
  gpu::Matrix matrix;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) matrix.m[row][column] = world[row][column];
    matrix.m[row][3] = row == 3 ? 1.0f : 0.0f;
  }
  return matrix;
}

// Reads a texture name into a buffer of NameBufferSize bytes: a longer name is reported and cut,
// the rest of it skipped. False when the length is negative or the file ends; named tells
// whether there was a name (length 0 gives none).
bool ReadName(D3USOURCE& source, char (&buffer)[NameBufferSize], bool* named) {
  int32_t len = 0;
  *named = false;
  if (!source.Int32(&len)) return false;
  // A zero length is not an error: the buffer is left untouched and named stays false, so the
  // caller loads no picture.
  if (len == 0) return true;
  // A negative length cannot be read or skipped, so the whole file stops here.
  if (len < 0) {
    static char message[256];
    FormatMessage(message, sizeof message, "[Mesh] Object %s has a texture name of negative length (%d)", source.name, len);
    TL_REPORT(2, "len < 0", message);
    return false;
  }
  // Only reported: the first 127 bytes are still kept and reading goes on.
  if (len > 127) TL_REPORT(2, "len > 127", "Texturefilename too long!!!");
  // For example, len 200 keeps 127 bytes and skips the other 73, so the stream lands on the field
  // after the name.
  int32_t kept = std::min(len, NameBufferSize - 1);
  if (!source.Bytes(buffer, static_cast<size_t>(kept)) || !source.Skip(len - kept)) return false;
  // A name holding a zero byte ends there for strlen and for Picture.Load.
  buffer[kept] = 0;
  // A name shorter than two characters is reported but still counts as named and is loaded.
  if (std::strlen(buffer) < 2) TL_REPORT(2, "strlen(buffer) < 2", "Texturename wrong!!!");
  *named = true;
  return true;
}

}  // namespace

// A short read, as at the end of the file, gives false without a report; size 0 gives true.
bool D3USOURCE::TryBytes(void* data, size_t size) { return std::fread(data, 1, size, file) == size; }

bool D3USOURCE::TryInt32(int32_t* value) {
  uint8_t bytes[4];
  if (!TryBytes(bytes, sizeof bytes)) return false;
  *value = static_cast<int32_t>(LittleEndian32(bytes));
  return true;
}

bool D3USOURCE::TryFloat(float* value) {
  uint8_t bytes[4];
  if (!TryBytes(bytes, sizeof bytes)) return false;
  *value = FloatAt(bytes);
  return true;
}

// A short read is reported through EndsInsideSubObject, whose false becomes the result.
bool D3USOURCE::Bytes(void* data, size_t size) { return TryBytes(data, size) || EndsInsideSubObject(); }

bool D3USOURCE::Byte(uint8_t* value) { return Bytes(value, 1); }

bool D3USOURCE::Int32(int32_t* value) { return TryInt32(value) || EndsInsideSubObject(); }

bool D3USOURCE::EndsInsideSubObject() {
  static char message[256];
  FormatMessage(message, sizeof message, "[Mesh] Object %s ends inside a sub-object", name);
  TL_REPORT(2, "feof(file)", message);
  return false;
}

// The move is relative to the current position; a count of 0 moves nothing and succeeds.
bool D3USOURCE::Skip(int64_t count) { return std::fseek(file, static_cast<long>(count), SEEK_CUR) == 0; }

int32_t TLMESH::Load(const char* filename) {
  char name[260];
  // A null name becomes empty, and a name longer than 259 characters is cut; the cut name is the
  // one opened and reported.
  std::snprintf(name, sizeof name, "%s", filename ? filename : "");
  // Opened in binary so no byte is translated on any platform.
  std::FILE* file = std::fopen(name, "rb");
  if (!file) {
    static char message[256];
    FormatMessage(message, sizeof message, "Object3D not found: %s", name);
    TL_REPORT(1, "true", message);
    // Loaded and any sub-objects from an earlier load are left as they were.
    return -1;
  }
  D3USOURCE source(file, name);
  // A file too short to hold a version has none that could be accepted.
  if (!source.TryFloat(&version)) version = 0;
  // Written as a negation so a NaN version is refused too; 5.9 is refused and 6.0 accepted.
  if (!(version >= 6.0f)) {
    static char message[256];
    FormatMessage(message, sizeof message, "D3U Format %.3f not supported. %s - Need to be reexported", version, name);
    TL_REPORT(1, "true", message);
    std::fclose(file);
    return -1;
  }
  // Set before the chunks are read: ReadChunks clears it on a bad sub-object or unknown chunk, and
  // sub-objects appended before that stay in the list.
  Loaded = true;
  ReadChunks(source);
  std::fclose(file);
  // Also 0 when ReadChunks cleared Loaded; that outcome shows only through Loaded and Draw's
  // report.
  return 0;
}

void TLMESH::ReadChunks(D3USOURCE& source) {
  int32_t chunk = 0;
  // A file that ends without the end marker ends the object where it ends.
  while (source.TryInt32(&chunk)) {
    switch (chunk) {
      case 0: {
        // A rejected sub-object is deleted rather than appended; Loaded false then makes Draw
        // refuse the sub-objects read before it as well.
        auto* subMesh = new TLSUBMESH(this);
        if (!subMesh->Read(source, version)) {
          delete subMesh;
          Loaded = false;
          return;
        }
        SubMeshes.AddTail(subMesh);
        break;
      }
      case 1:
      case 4:
      case 5:
      case 6:
      case 7:
        break;
      // Chunk 2's body of two int32 is read and dropped; a file ending inside it stops reading
      // without a report.
      case 2: {
        uint8_t ignored[8];
        if (!source.TryBytes(ignored, sizeof ignored)) return;
        break;
      }
      case 3:
        // Chunk 3 has no body, so reading simply goes on to the next chunk number.
        TL_REPORT(1, "true", "Animation format is not read in the submesh section");
        break;
      case 99:
        // Bytes after the end marker are never read.
        return;
      // Chunks carry no length, so an unknown one cannot be skipped and reading has to stop.
      default: {
        static char message[128];
        FormatMessage(message, sizeof message, "[Mesh] Object %s not correctly exported! Please reexport", source.name);
        TL_REPORT(2, "true", message);
        Loaded = false;
        return;
      }
    }
  }
}

void TLMESH::Unload() {
  // The file's version stays as it was; only the sub-objects go.
  SubMeshes.DeleteAll();
  Loaded = false;
}

void TLMESH::Draw() {
  if (Loaded == false) {
    TL_REPORT(1, "Loaded == false", "Can't draw: Object3d not loaded");
    return;
  }
  gpu::Device* device = DisplayDevice;
  // Without a device nothing is drawn, and nothing is reported.
  if (!device) return;
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
  device->SetRenderState(gpu::RenderState::DepthWrite, 1);
  // LessEqual lets a pixel at exactly the stored depth pass as well.
  device->SetRenderState(gpu::RenderState::DepthFunction, gpu::compare::LessEqual);
  // One world transform serves every sub-object and stays set after the draw.
  device->SetTransform(gpu::Transform::World, WorldMatrix(world));
  for (auto* node = SubMeshes.GetNext(nullptr); node; node = SubMeshes.GetNext(node)) node->object->Draw();
  // Leaves depth test and depth writes on for whatever is drawn next.
  device->SetRenderState(gpu::RenderState::DepthTest, 1);
  device->SetRenderState(gpu::RenderState::DepthWrite, 1);
}

bool TLSUBMESH::Read(D3USOURCE& source, float version) {
  // For example, 9.4 reads a triangle list and 9.5 a triangle strip.
  DrawType = version >= 9.5f ? gpu::Primitive::TriangleStrip : gpu::Primitive::TriangleList;
  uint8_t ignored[2];
  // Files before 8.0 have no such bytes.
  if (version >= 8.0f && !source.Bytes(ignored, sizeof ignored)) return false;
  int32_t animation = 0;
  // The reads follow the file's order, and the first failure stops the rest.
  if (!ReadTextures(source) || !ReadIndices(source) || !ReadVertices(source, version) || !source.Int32(&animation))
    return false;
  // Only the flag is read, so a non-zero flag is reported and the sub-object is still kept.
  if (animation != 0) TL_REPORT(1, "true", "no more supported");
  return true;
}

bool TLSUBMESH::ReadTextures(D3USOURCE& source) {
  uint8_t hasTexture = 0, hasSecondTexture = 0;
  char name[NameBufferSize];
  bool named = false;
  if (!source.Byte(&hasTexture)) return false;
  if (hasTexture != 0) {
    if (!ReadName(source, name, &named)) return false;
    // Without a name, Picture holds no texture and Material keeps its initial value.
    if (named) Picture.Load(name);
  } else {
    uint8_t rgb[3];
    if (!source.Bytes(rgb, sizeof rgb)) return false;
    // An untextured sub-object is fully opaque, with alpha 255.
    Material = TLCOLOR4(rgb[0], rgb[1], rgb[2], 255);
  }
  if (!source.Byte(&hasSecondTexture)) return false;
  // The second texture is checked like the first and not used.
  return hasSecondTexture == 0 || ReadName(source, name, &named);
}

bool TLSUBMESH::ReadIndices(D3USOURCE& source) {
  if (!source.Int32(&nbIndex)) return false;
  // The upper bound keeps every sub-object within the shared index buffer; negative counts come
  // from lengths of 2^31 and above.
  if (nbIndex < 0 || nbIndex > SharedIndexCapacity) {
    static char message[256];
    FormatMessage(message, sizeof message, "[Mesh] Object %s has a sub-object of %d indices (0 to %d can be drawn)",
                  source.name, nbIndex, SharedIndexCapacity);
    TL_REPORT(2, "nbIndex < 0 || nbIndex > MaxVertexIndex", message);
    return false;
  }
  Indices.resize(static_cast<size_t>(nbIndex));
  // The raw bytes are read straight into the vector's storage.
  auto* bytes = reinterpret_cast<uint8_t*>(Indices.data());
  if (!source.Bytes(bytes, Indices.size() * sizeof(uint16_t))) return false;
  // Decoding in place works because element i is built only from its own two bytes, read before it
  // is written; for example, the bytes 0x05, 0x01 give 261.
  for (size_t i = 0; i < Indices.size(); ++i) Indices[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return true;
}

bool TLSUBMESH::ReadVertices(D3USOURCE& source, float version) {
  if (!source.Int32(&nbVertex)) return false;
  // The upper bound keeps every sub-object within the shared vertex buffer.
  if (nbVertex < 0 || nbVertex > SharedVertexCapacity) {
    static char message[256];
    FormatMessage(message, sizeof message, "[Mesh] Object %s has a sub-object of %d vertices (0 to %d can be drawn)",
                  source.name, nbVertex, SharedVertexCapacity);
    TL_REPORT(2, "nbVertex < 0 || nbVertex > MaxPrimitiveCount", message);
    return false;
  }
  // The indices were read first, so each one can be checked against this count; with 3 vertices,
  // index 3 is rejected.
  auto outside = std::find_if(Indices.begin(), Indices.end(), [this](uint16_t index) { return index >= nbVertex; });
  if (outside != Indices.end()) {
    static char message[256];
    FormatMessage(message, sizeof message, "[Mesh] Object %s has a sub-object whose index %d is not below its %d vertices",
                  source.name, *outside, nbVertex);
    TL_REPORT(2, "index >= nbVertex", message);
    return false;
  }
  // Every vertex of the sub-object gets the same diffuse colour.
  uint32_t diffuse = Material.Packed();
  // 32 bytes are eight float32; the 38-byte record adds 6 bytes that are read and dropped.
  size_t recordSize = version >= 10.0f ? 38 : 32;  // 6 ignored bytes from 10.0 on
  uint8_t record[38];
  Vertices.resize(static_cast<size_t>(nbVertex));
  for (CUSTOMVERTEX& vertex : Vertices) {
    if (!source.Bytes(record, recordSize)) return false;
    float field[8];  // x, y, z, u, v, nx, ny, nz
    for (int i = 0; i < 8; ++i) field[i] = FloatAt(record + 4 * i);
    // The fields are put into CUSTOMVERTEX order: position, normal, colour, u, then v flipped, so
    // a file v of 0.25 is drawn at 0.75.
    vertex = {field[0], field[1], field[2], field[5], field[6], field[7], diffuse, field[3], 1 - field[4]};
    // A zero normal is replaced by +y so lighting still has a direction.
    if (vertex.nx == 0 && vertex.ny == 0 && vertex.nz == 0) vertex.ny = 1;
  }
  return true;
}

int32_t TLSUBMESH::PrimitiveCount() const {
  // For example, 6 indices give 2 triangles as a list or 4 as a strip; a strip of fewer than 2
  // indices gives 0, not a negative count.
  return std::max(DrawType == gpu::Primitive::TriangleStrip ? nbIndex - 2 : nbIndex / 3, 0);
}

void TLSUBMESH::Draw() {
  // The device is not checked here; TLMESH::Draw returns before this when there is none.
  gpu::Device* device = DisplayDevice;
  gpu::Buffer* vertexBuffer = TLDisplayPrivate->lpVertexBuffer;
  gpu::Buffer* indexBuffer = TLDisplayPrivate->lpIndexBuffer;
  device->SetRenderState(gpu::RenderState::Dither, 1);
  // Both faces are drawn, and lighting is on for the sub-object's colour.
  device->SetRenderState(gpu::RenderState::CullMode, gpu::cull::None);
  device->SetRenderState(gpu::RenderState::Lighting, 1);
  // Untextured: stage 0 outputs only the diffuse colour, and alpha is not computed.
  if (!Picture.Texture) {
    device->SetTextureStageState(0, gpu::StageState::MipFilter, gpu::filter::None);
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::SelectArg1);
    device->SetTextureStageState(0, gpu::StageState::ColorArg1, gpu::arg::Diffuse);
    device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::Disable);
  } else {
    device->SetTextureStageState(0, gpu::StageState::MipFilter, gpu::filter::Point);
    device->SetTextureStageState(0, gpu::StageState::MinFilter, gpu::filter::Linear);
    device->SetTextureStageState(0, gpu::StageState::MagFilter, gpu::filter::Linear);
    // Textured: colour and alpha are each the diffuse value times the texture's.
    device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::Modulate);
    device->SetTextureStageState(0, gpu::StageState::ColorArg1, gpu::arg::Diffuse);
    device->SetTextureStageState(0, gpu::StageState::ColorArg2, gpu::arg::Texture);
    device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::Modulate);
    device->SetTextureStageState(0, gpu::StageState::AlphaArg1, gpu::arg::Diffuse);
    device->SetTextureStageState(0, gpu::StageState::AlphaArg2, gpu::arg::Texture);
  }
  // Stages 1 and 2 are turned off so that only stage 0 shapes the result.
  for (uint32_t stage : {1u, 2u}) {
    device->SetTextureStageState(stage, gpu::StageState::ColorOp, gpu::op::Disable);
    device->SetTextureStageState(stage, gpu::StageState::AlphaOp, gpu::op::Disable);
  }
  if (Picture.Texture) device->SetTexture(0, Picture.Texture);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 0);

  void* data = nullptr;
  // A failed lock is only reported, and drawing goes on.
  if (device->Lock(vertexBuffer, 0, 0, &data) != 0) {
    TL_REPORT(1, "TLDisplayPrivate->lpVertexBuffer->Lock( 0, 0, (BYTE**)&pVertices, D3DLOCK_DISCARD ) != 0",
              "Lock Failed on vertex buffer");
  } else {
    auto* copy = static_cast<CUSTOMVERTEX*>(data);
    // This fits because ReadVertices capped the count at SharedVertexCapacity.
    std::copy(Vertices.begin(), Vertices.end(), copy);
    // The offsets go only into the copy, so Vertices keeps the file's coordinates and offsets
    // never add up over draws; for example, tu 0.5 with offset 0.25 is drawn at 0.75.
    float u = Owner->TextureOffsetU, v = Owner->TextureOffsetV;
    if (u != 0 || v != 0)
      for (size_t i = 0; i < Vertices.size(); ++i) {
        copy[i].tu += u;
        copy[i].tv += v;
      }
    if (device->Unlock(vertexBuffer) != 0) TL_REPORT(1, "TLDisplayPrivate->lpVertexBuffer->Unlock() != 0", "Unlock failed");
  }
  // The stride is one CUSTOMVERTEX, 36 bytes.
  if (device->SetStreamSource(vertexBuffer, sizeof(CUSTOMVERTEX)) != 0)
    TL_REPORT(1,
              "TLDisplayPrivate->D3DDisplay->m_pd3dDevice->SetStreamSource( 0, TLDisplayPrivate->lpVertexBuffer, "
              "sizeof(CUSTOMVERTEX)) != 0",
              "SetStreamSource failed");
  if (device->SetVertexFormat(gpu::VertexFormat::Custom) != 0)
    TL_REPORT(1, "TLDisplayPrivate->D3DDisplay->m_pd3dDevice->SetVertexShader( D3DFVF_CUSTOMVERTEX ) != 0",
              "SetVertexShader failed");

  // Only this sub-object's indices are locked: 300 indices lock 600 bytes.
  if (device->Lock(indexBuffer, 0, static_cast<uint32_t>(nbIndex) * sizeof(uint16_t), &data) != 0) {
    TL_REPORT(1,
              "TLDisplayPrivate->lpIndexBuffer->Lock( 0, nbIndex*sizeof(short), (BYTE**)&shortbuffer, D3DLOCK_DISCARD ) != 0",
              "Lock Failed on index buffer");
  } else {
    std::copy(Indices.begin(), Indices.end(), static_cast<uint16_t*>(data));
    if (device->Unlock(indexBuffer) != 0) TL_REPORT(1, "TLDisplayPrivate->lpIndexBuffer->Unlock() != 0", "Unlock failed");
  }
  if (device->SetIndices(indexBuffer, 0) != 0)
    TL_REPORT(1, "TLDisplayPrivate->D3DDisplay->m_pd3dDevice->SetIndices(TLDisplayPrivate->lpIndexBuffer, 0) != 0",
              "SetIndices failed");

  // Vertices 0 to nbVertex - 1 of the shared buffer are used, with PrimitiveCount triangles.
  int draw = device->DrawIndexedPrimitive(DrawType, 0, static_cast<uint32_t>(nbVertex), 0, static_cast<uint32_t>(PrimitiveCount()));
  // The two reports differ only in the condition text, which names the count for the primitive
  // type.
  if (draw != 0 && DrawType == gpu::Primitive::TriangleStrip)
    TL_REPORT(1,
              "TLDisplayPrivate->D3DDisplay->m_pd3dDevice->DrawIndexedPrimitive(DrawType, 0, nbVertex, 0, nbIndex-2) != 0",
              "DrawIndexedPrimitive failed");
  else if (draw != 0)
    TL_REPORT(1,
              "TLDisplayPrivate->D3DDisplay->m_pd3dDevice->DrawIndexedPrimitive(DrawType, 0, nbVertex, 0, nbIndex/3) != 0",
              "DrawIndexedPrimitive failed");
  // Culling is set back to counter-clockwise and the texture unbound, so later drawing does not
  // inherit this sub-object's state.
  device->SetRenderState(gpu::RenderState::CullMode, gpu::cull::CounterClockwise);
  device->SetTexture(0, nullptr);
}
