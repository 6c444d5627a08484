// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writes the D3U fuzz target's first inputs into a folder: one file per version range, with
// every kind of chunk and sub-object field.
//   D3USeeds folder
#include <cstdio>
#include <string>

#include "engine/common/TLCommandLine.h"
#include "tools/d3u/D3UWriter.h"

namespace {

D3USubObject Triangle(bool textured) {
  D3USubObject triangle;
  if (textured) triangle.texture = "t.tga";
  triangle.red = 200;
  triangle.indices = {0, 1, 2, 1};
  triangle.vertices = {{0, 0, 0, 0, 0.25f, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 1, 0, 0}};
  return triangle;
}

}  // namespace

constexpr const char* help =
    "usage: D3USeeds FOLDER\n"
    "Writes the D3U fuzzer's first inputs into FOLDER: one file per version range, with every kind\n"
    "of chunk and sub-object field.\n";

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"D3USeeds", TL_VERSION, help, {}, 1});
  if (line.status != TLGoOn) return line.status;
  if (line.arguments.size() != 1) {
    std::fputs(help, stderr);
    return 2;
  }
  int written = 0;
  for (float version : {6.0f, 8.0f, 9.5f, 10.0f}) {
    D3UWriter writer(version);
    writer.SubObject(Triangle(false));
    for (int chunk : {1, 3, 4, 5, 6, 7}) writer.Int32(chunk);
    writer.Int32(2);
    writer.Int32(0);
    writer.Int32(0);
    D3USubObject textured = Triangle(true);
    textured.secondTexture = "s.tga";
    textured.animation = 1;
    writer.SubObject(textured);
    writer.End();
    std::string path = line.arguments[0] + "/v" + std::to_string(static_cast<int>(version * 10)) + ".d3u";
    if (writer.Save(path)) ++written;
  }
  std::printf("%d seeds written\n", written);
  return written == 4 ? 0 : 1;
}
