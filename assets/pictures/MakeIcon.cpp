// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// MakeIcon FOLDER NAME WINDOW_ICON: draws the game's icon in every size the desktop's icon theme
// asks for, and the picture the game's window shows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/pictures/Bmp.h"
#include "assets/pictures/FigureArt.h"
#include "assets/pictures/Png.h"
#include "engine/common/TLCommandLine.h"

namespace {

constexpr const char* help =
    "usage: MakeIcon FOLDER NAME WINDOW_ICON\n"
    "Draws the game's icon into FOLDER as the desktop's icon theme (hicolor) keeps it:\n"
    "SIZExSIZE/apps/NAME.png at 16, 32, 48, 64, 128 and 256 pixels, and scalable/apps/NAME.svg;\n"
    "and into WINDOW_ICON the 64 x 64 BMP picture the game's window shows.\n";

constexpr int themeSides[] = {16, 32, 48, 64, 128, 256};
constexpr int windowIconSide = 64;

// The file at path under folder, its folders made; "" when they cannot be made.
std::string MadePath(const std::filesystem::path& folder, const std::string& path) {
  std::filesystem::path file = folder / path;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  return error ? "" : file.string();
}

bool WriteIcons(const std::string& folder, const std::string& name, const std::string& windowIcon) {
  for (int side : themeSides) {
    std::string size = std::to_string(side);
    std::string path = MadePath(folder, size + "x" + size + "/apps/" + name + ".png");
    if (path.empty() || !WritePng(path, DrawGameIcon(side))) return false;
  }
  std::string svg = MadePath(folder, "scalable/apps/" + name + ".svg");
  return !svg.empty() && WriteGameIconSvg(svg) && WriteBmp(windowIcon, DrawGameIcon(windowIconSide));
}

}  // namespace

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"MakeIcon", TL_VERSION, help, {}, 3});
  if (line.status != TLGoOn) return line.status;
  if (line.arguments.size() != 3) {
    std::fputs(help, stderr);
    return 2;
  }
  const std::vector<std::string>& a = line.arguments;
  if (WriteIcons(a[0].c_str(), a[1].c_str(), a[2].c_str())) return 0;
  std::fprintf(stderr, "MakeIcon: cannot write the icons into %s and %s\n", a[0].c_str(), a[2].c_str());
  return 1;
}
