// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's rules played with no window and no wait: `Cantovar --simulate SECONDS` plays SECONDS
// of game time of a level, as if drawn at a given number of frames a second, then saves the game.
// The rules take the same steps whatever the frame rate, so the same seed gives the same saved
// file at any rate. No configuration is read: the settings are their defaults but for the
// difficulty the options give.
#pragma once
#include <string>

struct SimulationOptions {
  double seconds = 0;     // game time to play
  int framesPerSecond = 60;
  unsigned seed = 1;      // of the game's random stream
  std::string level;      // a level file; empty: the start level, current.txt
  std::string difficulty;  // empty: the default
  std::string save;       // where the game is saved
};

// The options of a simulation, e.g. "--simulate 300 --fps 144 --seed 7 --save out.sav" (--verbose
// may stand among them). False, with the reason in `error`, for an unknown option, a missing or
// bad value, no --simulate or no --save.
bool ReadSimulationOptions(int argc, char** argv, SimulationOptions& options, std::string& error);
// Plays and saves. False, with the reason in `error`, when the level cannot be read or the game
// cannot be saved.
bool Simulate(const SimulationOptions& options, std::string& error);
