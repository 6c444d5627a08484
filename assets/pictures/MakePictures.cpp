// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// MakePictures FOLDER: writes the game's pictures into FOLDER, the eight view frames of every
// figure ("<stem>0<frame>.tga") and the three map icons ("lock.tga", "text.tga", "file.tga").
#include <cstdio>
#include <string>

#include "assets/pictures/FigureArt.h"
#include "assets/pictures/Tga.h"
#include "engine/common/TLCommandLine.h"

namespace {

constexpr const char* help =
    "usage: MakePictures FOLDER\n"
    "Writes the game's pictures into FOLDER: the eight view frames of every figure\n"
    "(<stem>0<frame>.tga) and the three map icons (lock.tga, text.tga, file.tga).\n";

}  // namespace

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"MakePictures", TL_VERSION, help, {}, 1});
  if (line.status != TLGoOn) return line.status;
  if (line.arguments.size() != 1) {
    std::fputs(help, stderr);
    return 2;
  }
  const std::string folder = line.arguments[0] + "/";
  auto write = [&](const std::string& name, const ArtPicture& picture) {
    if (WriteTga(folder + name, picture)) return true;
    std::fprintf(stderr, "MakePictures: cannot write %s%s\n", folder.c_str(), name.c_str());
    return false;
  };
  for (int colour = 0; colour <= artColours; ++colour)
    for (int socialClass = 1; socialClass <= artClasses; ++socialClass)
      for (int frame = 1; frame <= artFrames; ++frame)
        if (!write(FigureStem(socialClass, colour) + "0" + std::to_string(frame) + ".tga",
                   DrawFigure(socialClass, colour, frame)))
          return 1;
  for (ArtIcon icon : {ArtIcon::lock, ArtIcon::text, ArtIcon::file})
    if (!write(IconStem(icon) + ".tga", DrawIcon(icon))) return 1;
  return 0;
}
