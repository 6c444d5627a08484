// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Simulate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/TLFolders.h"
#include "game/play/GamePlay.h"
#include "game/screen/Frame.h"
#include "game/world/Level.h"
#include "game/world/Random.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

namespace {

// A whole number of `text` within lowest..highest.
bool ReadWhole(const char* text, long long lowest, long long highest, long long& value) {
  char* end = nullptr;
  // errno is cleared first so an out-of-range number (ERANGE) can be told from an earlier error;
  // end != text rejects an empty value or one with no digits, and *end == '\0' rejects trailing
  // characters such as "12x".
  errno = 0;
  value = std::strtoll(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && value >= lowest && value <= highest;
}

// The longest simulation: a day of game time, the game clock's end.
constexpr double longestSimulation = 86400;

}  // namespace

bool ReadSimulationOptions(int argc, char** argv, SimulationOptions& options, std::string& error) {
  bool secondsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // --verbose alone takes no value; every other option takes the next argument, and a repeated
    // option keeps its last value.
    if (option == "--verbose") continue;
    if (i + 1 >= argc) return error = option + " needs a value", false;
    const char* value = argv[++i];
    long long whole = 0;
    char* end = nullptr;
    if (option == "--simulate") {
      options.seconds = std::strtod(value, &end);
      // The negated test also refuses NaN, which fails both comparisons; "0" and "1e9" are refused
      // too.
      if (end == value || *end != '\0' || !(options.seconds > 0 && options.seconds <= longestSimulation))
        return error = "--simulate needs the seconds of game time to play, more than 0 and at most 86400", false;
      secondsGiven = true;
    } else if (option == "--fps") {
      if (!ReadWhole(value, 1, 100000, whole)) return error = "--fps takes a whole number from 1 to 100000", false;
      options.framesPerSecond = static_cast<int>(whole);
    } else if (option == "--seed") {
      if (!ReadWhole(value, 0, 4294967295LL, whole)) return error = "--seed takes a whole number from 0 to 4294967295", false;
      options.seed = static_cast<unsigned>(whole);
    } else if (option == "--level") {
      options.level = value;
    } else if (option == "--difficulty") {
      options.difficulty = value;
    } else if (option == "--save") {
      options.save = value;
    } else {
      return error = "unknown option for --simulate: " + option, false;
    }
  }
  // Checked after the loop, so the options may come in any order.
  if (!secondsGiven) return error = "--simulate needs the seconds of game time to play, more than 0 and at most 86400", false;
  if (options.save.empty()) return error = "--simulate needs --save FILE", false;
  return true;
}

bool Simulate(const SimulationOptions& options, std::string& error) {
  ResetGame();
  if (!options.difficulty.empty() && !SetSetting("Difficulty", options.difficulty))
    return error = "unknown difficulty " + options.difficulty + ": easy, normal, hard or classic", false;
  // The seed is set before StartPlay and the level read, so any random draws they make come from
  // it.
  SeedRandom(options.seed);
  StartPlay();
  std::string level = options.level.empty() ? TLFindDataFile("current.txt") : options.level;
  if (ReplaceWorld(level, MissingFile::changesNothing) == LevelRead::nothing)
    return error = "cannot read the level " + level, false;
  BuildWorld();
  // The game time as whole steps, rounded to the nearest: 300 seconds is 300 * stepsPerSecond
  // steps. PlayFor is given it as a bound, and the loop also stops if the world pauses.
  const auto lastStep = static_cast<uint32_t>(std::llround(options.seconds * stepsPerSecond));
  // One frame in seconds: --fps 144 gives about 0.00694.
  const double frame = 1.0 / options.framesPerSecond;
  while (gameTime.steps < lastStep && !world.paused) PlayFor(frame, lastStep);
  // A nonzero error code is a failure; its message goes into the reason.
  if (std::error_code failed = WriteLevel(options.save, true))
    return error = "cannot save " + options.save + ": " + failed.message(), false;
  return true;
}
