// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// MakeSounds FOLDER: writes the game's sound effects and music loops into FOLDER as WAV files.
#include <cstdio>
#include <string>

#include "assets/sounds/SoundArt.h"
#include "assets/sounds/Wav.h"
#include "engine/common/TLCommandLine.h"

namespace {

constexpr const char* help =
    "usage: MakeSounds FOLDER\n"
    "Writes the game's sound effects and music loops into FOLDER as WAV files (16-bit mono).\n";

}  // namespace

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"MakeSounds", TL_VERSION, help, {}, 1});
  if (line.status != TLGoOn) return line.status;
  if (line.arguments.size() != 1) {
    std::fputs(help, stderr);
    return 2;
  }
  const std::string folder = line.arguments[0] + "/";
  auto write = [&](const char* name, const SoundSamples& samples) {
    if (WriteWav(folder + name, samples)) return true;
    std::fprintf(stderr, "MakeSounds: cannot write %s%s\n", folder.c_str(), name);
    return false;
  };
  for (int e = 0; e < effectCount; ++e)
    if (!write(effectFile[e], MakeEffect(static_cast<Effect>(e)))) return 1;
  for (int m = 0; m < musicCount; ++m)
    if (!write(musicFile[m], MakeMusic(static_cast<Music>(m)))) return 1;
  return 0;
}
