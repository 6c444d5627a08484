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
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"MakeIcon", TL_VERSION, help, {}, 1});
  if (line.status != TLGoOn) return line.status;
  if (line.arguments.size() != 1) {
    std::fputs(help, stderr);
    return 2;
  }
  if (WritePng(line.arguments[0].c_str(), DrawGameIcon())) return 0;
  std::fprintf(stderr, "MakeIcon: cannot write %s\n", line.arguments[0].c_str());
  return 1;
}
