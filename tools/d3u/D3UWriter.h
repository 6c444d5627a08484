// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writing D3U mesh files, the format TLOBJECT3D reads (engine/display/TLMesh.h describes it).
// SubObject writes a whole sub-object in the layout of the writer's version; the field writers
// let a caller put down anything else, a damaged file included.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct D3UVertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;  // v grows upwards in the picture: the reader turns it into 1 - v
  float nx = 0, ny = 0, nz = 0;
};

struct D3USubObject {
  std::string texture;  // a picture file name (below 128 bytes); empty: the colour is used
  uint8_t red = 255, green = 255, blue = 255;
  std::string secondTexture;  // written when not empty; readers ignore it
  // A triangle list before version 9.5, one triangle strip from 9.5 on.
  std::vector<uint16_t> indices;
  std::vector<D3UVertex> vertices;
  int32_t animation = 0;
};

class D3UWriter {
 public:
  // Starts a file of this version: 6.0 or above (8.0 adds two bytes to every sub-object, 9.5
  // makes the indices strips, 10.0 adds six bytes to every vertex).
  explicit D3UWriter(float version);

  // Chunk 0 and the sub-object.
  void SubObject(const D3USubObject& subObject);
  // Chunk 99: the end of the object.
  void End();

  void Int32(int32_t value);
  void Float(float value);
  void Byte(uint8_t value);
  void Text(const std::string& bytes);  // the bytes alone, no length and no terminator

  const std::vector<uint8_t>& Bytes() const { return bytes; }
  // Writes the file; false when it cannot be written.
  bool Save(const std::string& path) const;

 private:
  float version;
  std::vector<uint8_t> bytes;
};
