// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The OBJ import over arbitrary models: the input is "model\0materials", written as model.obj and
// m.mtl side by side (a model reaches its materials with "mtllib m.mtl"). Beyond the sanitizers'
// checks it stops when a sub-object the import made could not be drawn: more vertices or indices
// than one may hold, a corner that is no vertex, a picture name too long for the format.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/d3u/ObjImport.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/obj-fuzz-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t zero = bytes.find('\0');
  std::ofstream("model.obj", std::ios::binary | std::ios::trunc) << bytes.substr(0, zero);
  std::ofstream("m.mtl", std::ios::binary | std::ios::trunc) << (zero == std::string::npos ? "" : bytes.substr(zero + 1));
  std::vector<D3USubObject> subObjects;
  std::string error;
  if (!ImportObj("model.obj", &subObjects, &error)) {
    Require(!error.empty());
    return 0;
  }
  Require(!subObjects.empty());
  D3UWriter writer(ObjImportVersion);
  for (const D3USubObject& subObject : subObjects) {
    Require(!subObject.vertices.empty() && subObject.vertices.size() <= 10000);
    Require(!subObject.indices.empty() && subObject.indices.size() <= 20000 && subObject.indices.size() % 3 == 0);
    for (uint16_t index : subObject.indices) Require(index < subObject.vertices.size());
    Require(subObject.texture.size() < 128);
    writer.SubObject(subObject);
  }
  writer.End();
  return 0;
}
