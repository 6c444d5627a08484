// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <string>

#include "engine/common/TLCommandLine.h"
#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLJournal.h"
#include "game/screen/Frame.h"

namespace {

// The folders the game reads and writes are told after the configuration's keys.
std::string Help(const std::string& name) {
  return "usage: " + name +
         " [-h | --help] [--version] [--record FILE | --replay FILE [--fast]]\n"
         "Cantovar, a political strategy game: win the people of the districts over, then an\n"
         "election. CantovarEditor starts in the level editor. The README tells the rules and keys.\n"
         "--record FILE keeps the run's input and clock in FILE; --replay FILE plays that run again\n"
         "exactly, from the same files (--fast: as fast as the frames can be drawn).\n\n" +
         TLConfigurationHelp() + GameSettingsHelp() + "\n" + TLDescribeFolders();
}

}  // namespace

int main(int argc, char** argv) {
  TLUseFolders("cantovar");
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  if (TLAnsweredCommandLine(argc, argv, name.c_str(), Help(name))) return 0;
  if (!TLUseJournalOptions(argc, argv)) return 2;
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
