#include <string>

#include "engine/common/TLCommandLine.h"
#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLJournal.h"
#include "game/screen/Frame.h"
#include "game/world/Settings.h"

namespace {

// The folders the game reads and writes are told after the configuration's keys.
std::string Help(const std::string& name) {
  return "usage: " + name +
         " [-h | --help] [--version] [--verbose] [--record FILE | --replay FILE [--fast] [--replay-dir FOLDER]]\n"
         "Cantovar, a political strategy game: win the people of the districts over, then an\n"
         "election. CantovarEditor starts in the level editor. The README tells the rules and keys.\n"
         "--verbose writes the debug output (the libraries' lines, what the game does) to standard\n"
         "error, as TESSALOOM_DEBUG_OUTPUT=1 in the environment does; errors are written there always.\n"
         "--record FILE keeps the run's input and clock in FILE; --replay FILE plays that run again\n"
         "exactly, from the same files (--fast: as fast as the frames can be drawn), writing what it\n"
         "saves to FOLDER (a new temporary folder without --replay-dir).\n\n" +
         TLConfigurationHelp() + GameSettingsHelp() + "\n" + TLDescribeFolders();
}

}  // namespace

int main(int argc, char** argv) {
  if (!TLUseFolders("cantovar")) return 1;
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {name.c_str(), TL_VERSION, Help(name), TLJournalOptions});
  if (line.status != TLGoOn) return line.status;
  if (!TLUseJournalOptions(argc, argv)) return 2;
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
