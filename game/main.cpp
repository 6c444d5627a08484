// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/common/TLCommandLine.h"
#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLJournal.h"
#include "game/screen/Frame.h"
#include "game/screen/Simulate.h"
#include "game/together/Together.h"
#include "game/world/Settings.h"
#include "platform/folders/folders.h"
#include "platform/process/process.h"

namespace {

// The folders the game reads and writes are told after the configuration's keys.
std::string Help(const std::string& name) {
  return "usage: " + name +
         " [-h | --help] [--version] [--verbose] [--level FILE] [--record FILE | --replay FILE [--fast] [--replay-dir FOLDER]]\n"
         "       " + name + " --simulate SECONDS [--fps N] [--seed N] [--level FILE] [--difficulty D] --save FILE\n"
         "       " + name + " --host [PORT] [--level FILE] | --join HOST[:PORT]\n"
         "Cantovar, a political strategy game: win the people of the districts over, then an\n"
         "election. CantovarEditor starts in the level editor. The README tells the rules and keys.\n"
         "--level FILE starts play on the level file FILE (CantovarEditor: edits it), past the title\n"
         "screen.\n"
         "--verbose writes the debug output (the libraries' lines, what the game does) to standard\n"
         "error, as TESSALOOM_DEBUG_OUTPUT=1 in the environment does; errors are written there always.\n"
         "--record FILE keeps the run's input and clock in FILE; --replay FILE plays that run again\n"
         "exactly, from the same files (--fast: as fast as the frames can be drawn).\n"
         "--replay-dir FOLDER is where a replay writes what it saves (a new temporary folder without it).\n"
         "--simulate SECONDS plays SECONDS of game time with no window and no wait, then saves the game:\n"
         "  --fps N as if drawn at N frames a second (60); --seed N the random seed (1);\n"
         "  --level FILE the level played (the start level); --difficulty D the difficulty played;\n"
         "  --save FILE where the game is saved. The same seed saves the same file at any N.\n"
         "--host [PORT] opens a game for others to join on TCP port PORT (27960), on the start level or\n"
         "  --level FILE; --join HOST[:PORT] joins one. The host starts the game with Enter.\n\n" +
         TLConfigurationHelp() + GameSettingsHelp() + "\n" + TLDescribeFolders();
}

// The options of a simulation; any of them makes the run one, but --level, which alone plays the
// level in the window.
const TLOPTION simulationOptions[] = {{"--simulate", true}, {"--fps", true},        {"--seed", true},
                                      {"--level", true},    {"--difficulty", true}, {"--save", true}};
constexpr char levelOption[] = "--level";

// --simulate: one line on standard error and status 2 for bad options, 1 when it fails.
int RunSimulation(int argc, char** argv, const std::string& name) {
  SimulationOptions options;
  std::string error;
  if (!ReadSimulationOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 2;
  }
  if (!Simulate(options, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

// The value given to an option, null when it is not given.
const char* OptionValue(int argc, char** argv, const char* option) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], option) == 0) return argv[i + 1];
  return nullptr;
}

bool Asks(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

// The title screen's Level editor ended the game: the editor beside the program takes its place.
int StartEditor(const std::string& name) {
  std::string editor = platform::ProgramFolder() + "/CantovarEditor";
  std::string why = platform::RunInstead(editor, {});
  std::fprintf(stderr, "%s: cannot start %s: %s\n", name.c_str(), editor.c_str(), why.c_str());
  return 1;
}

// The options of a game played together; --level is the simulation's too.
const TLOPTION togetherOptionList[] = {{"--host", false}, {"--join", true}};

// --host and --join: one line on standard error and false for bad options. The port after --host
// is the one argument the command line takes.
std::string TogetherError(int argc, char** argv, const TLCOMMANDLINE& line) {
  if (Asks(argc, argv, "--host") && Asks(argc, argv, "--join")) return "--host and --join exclude each other";
  std::string error;
  if (!ReadTogetherOptions(argc, argv, frame.startTogether, error)) return error;
  if (!line.arguments.empty() && frame.startTogether.role != TogetherOptions::host) return "unexpected argument " + line.arguments[0];
  return "";
}

bool ReadTogether(int argc, char** argv, const TLCOMMANDLINE& line, const std::string& name) {
  std::string error = TogetherError(argc, argv, line);
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (!TLUseFolders("cantovar")) return 1;
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  std::vector<TLOPTION> options = TLJournalOptions;
  options.insert(options.end(), std::begin(simulationOptions), std::end(simulationOptions));
  options.insert(options.end(), std::begin(togetherOptionList), std::end(togetherOptionList));
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {name.c_str(), TL_VERSION, Help(name), options, 1});
  if (line.status != TLGoOn) return line.status;
  if (Asks(argc, argv, "--host") || Asks(argc, argv, "--join")) {
    if (!ReadTogether(argc, argv, line, name)) return 2;
  } else {
    for (const TLOPTION& option : simulationOptions)
      if (std::strcmp(option.name, levelOption) != 0 && Asks(argc, argv, option.name)) return RunSimulation(argc, argv, name);
    if (!line.arguments.empty()) {
      std::fprintf(stderr, "%s: unexpected argument %s\n", name.c_str(), line.arguments[0].c_str());
      return 2;
    }
  }
  if (!TLUseJournalOptions(argc, argv)) return 2;
  if (const char* level = OptionValue(argc, argv, levelOption)) frame.startLevel = level;
  int status = WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
  return status == 0 && EndedForEditor() ? StartEditor(name) : status;
}
