// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The mesh behind a 3D object: the sub-objects read from D3U files, and their drawing through
// the display's shared vertex and index buffers.
//
// D3U, little-endian, no gaps: a float32 version (6.0 and above), then chunks, each an int32
// number and its body, up to chunk 99:
//   0        a sub-object (below)        1, 4, 5, 6, 7  no body
//   2        two int32, ignored          3              no body; the animation marker, reported
//   99       the end                     other          the file is rejected
// A sub-object: two ignored bytes (from version 8.0); a has-texture byte, then either an int32
// name length and the name, or red, green and blue bytes; a has-second-texture byte, then an
// int32 length and a name that is checked and dropped; an int32 index count and the uint16
// indices; an int32 vertex count and the vertices; an int32 animation flag. A vertex is float32
// x, y, z, u, v, nx, ny, nz, and 6 ignored bytes from version 10.0. The indices are a triangle
// list before version 9.5 and one triangle strip from 9.5 on.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/display/TLDisplay_Private.h"
#include "engine/display/Texture.h"

class TLMESH;

// A D3U file being read, with its name for the reports.
class D3USOURCE {
 public:
  D3USOURCE(std::FILE* stream, const char* filename) : file(stream), name(filename) {}
  // Reads that may meet the end of the file (the version, chunk numbers, chunk bodies).
  bool TryBytes(void* data, size_t size);
  bool TryInt32(int32_t* value);
  bool TryFloat(float* value);
  // Reads inside a sub-object, where the end of the file is reported.
  bool Bytes(void* data, size_t size);
  bool Byte(uint8_t* value);
  bool Int32(int32_t* value);
  // Moves past bytes that are not kept; moving past the end shows at the next read.
  bool Skip(int64_t count);

  std::FILE* file;
  const char* name;

 private:
  // Reports that the file ended inside a sub-object; false.
  bool EndsInsideSubObject();
};

class TLSUBMESH {
 public:
  explicit TLSUBMESH(TLMESH* owner) : Owner(owner) {}
  TLSUBMESH(const TLSUBMESH&) = delete;
  TLSUBMESH& operator=(const TLSUBMESH&) = delete;

  // Reads the sub-object that follows chunk 0 in a file of this version; false when it is
  // rejected (after its report) or the file ends inside it.
  bool Read(D3USOURCE& source, float version);
  // Copies the vertices (moved by the owner's texture offsets) and the indices into the
  // display's shared buffers and draws them.
  void Draw();

  int32_t nbIndex = 0;
  int32_t nbVertex = 0;
  platform::gpu::Primitive DrawType = platform::gpu::Primitive::TriangleList;
  TLTEXTURE Picture;  // no texture when the file names none or it did not load
  TLCOLOR4 Material;
  std::vector<CUSTOMVERTEX> Vertices;
  std::vector<uint16_t> Indices;
  TLMESH* Owner;

 private:
  bool ReadTextures(D3USOURCE& source);
  bool ReadIndices(D3USOURCE& source);
  bool ReadVertices(D3USOURCE& source, float version);
  int32_t PrimitiveCount() const;
};

class TLMESH {
 public:
  TLMESH() = default;
  ~TLMESH() { Unload(); }
  TLMESH(const TLMESH&) = delete;
  TLMESH& operator=(const TLMESH&) = delete;

  // Reads a D3U file and appends its sub-objects: 0, or -1 when the file does not open or its
  // version is refused.
  int32_t Load(const char* filename);
  // Deletes every sub-object; the mesh is no longer loaded.
  void Unload();
  // Draws every sub-object with the world matrix (reported when not loaded).
  void Draw();

  float world[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  float TextureOffsetU = 0, TextureOffsetV = 0;
  float version = 0;
  bool Loaded = false;
  TLTemplateList<TLSUBMESH> SubMeshes;

 private:
  // Reads chunks up to the end marker or the end of the file.
  void ReadChunks(D3USOURCE& source);
};
