// MakeIcon FILE: writes the game's icon, a PNG picture of 128 x 128 pixels, to FILE.
#include <cstdio>

#include "assets/pictures/FigureArt.h"
#include "assets/pictures/Png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeIcon FILE\n");
    return 2;
  }
  if (WritePng(argv[1], DrawGameIcon())) return 0;
  std::fprintf(stderr, "MakeIcon: cannot write %s\n", argv[1]);
  return 1;
}
