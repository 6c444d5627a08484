// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// MakeIcon FILE: writes the game's icon, a PNG picture of 128 x 128 pixels, to FILE.
#include <cstdio>

#include "assets/pictures/FigureArt.h"
#include "assets/pictures/Png.h"
#include "engine/common/TLCommandLine.h"

namespace {

constexpr const char* help =
    "usage: MakeIcon FILE\n"
    "Writes the game's icon, a PNG picture of 128 x 128 pixels, to FILE.\n";

}  // namespace

int main(int argc, char** argv) {
  if (TLAnsweredCommandLine(argc, argv, "MakeIcon", help)) return 0;
  if (argc != 2) {
    std::fputs(help, stderr);
    return 2;
  }
  if (WritePng(argv[1], DrawGameIcon())) return 0;
  std::fprintf(stderr, "MakeIcon: cannot write %s\n", argv[1]);
  return 1;
}
