// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// ObjToD3U: turns a Wavefront OBJ model into a D3U mesh file that TLOBJECT3D loads.
//   ObjToD3U model.obj model.d3u
#include <cstdio>

#include "engine/common/TLCommandLine.h"
#include "tools/d3u/ObjImport.h"

namespace {

// Also printed to stderr when the argument count is wrong.
constexpr const char* help =
    "usage: ObjToD3U model.obj model.d3u\n"
    "Turns a Wavefront OBJ model (v, vt, vn, f, usemtl, mtllib with Kd and map_Kd) into a D3U 9.0\n"
    "mesh. On an error it prints file:line and a reason, writes nothing and exits with 1 (2 for\n"
    "wrong arguments).\n";

}  // namespace

int main(int argc, char** argv) {
  // Any status other than TLGoOn is returned directly as the exit code.
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"ObjToD3U", TL_VERSION, help, {}, 2});
  if (line.status != TLGoOn) return line.status;
  // Exactly a model and a mesh path are needed; anything else exits with 2.
  if (line.arguments.size() != 2) {
    std::fputs(help, stderr);
    return 2;
  }
  const char *model = line.arguments[0].c_str(), *mesh = line.arguments[1].c_str();
  std::vector<D3USubObject> subObjects;
  std::string error;
  // Nothing is written when the import fails, so an earlier mesh file is left as it was.
  if (!ImportObj(model, &subObjects, &error)) {
    std::fprintf(stderr, "ObjToD3U: %s\n", error.c_str());
    return 1;
  }
  // Writes version 9.0, whose indices are triangle lists like the import's.
  D3UWriter writer(ObjImportVersion);
  size_t vertices = 0, triangles = 0;
  for (const D3USubObject& subObject : subObjects) {
    writer.SubObject(subObject);
    vertices += subObject.vertices.size();
    // Each sub-object is a triangle list, so every three indices make one triangle.
    triangles += subObject.indices.size() / 3;
  }
  writer.End();
  // The summary is printed only once the whole file has been saved.
  if (!writer.Save(mesh)) {
    std::fprintf(stderr, "ObjToD3U: %s cannot be written\n", mesh);
    return 1;
  }
  std::printf("%s: %zu sub-objects, %zu vertices, %zu triangles\n", mesh, subObjects.size(), vertices, triangles);
  return 0;
}
