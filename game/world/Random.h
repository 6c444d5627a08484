// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's one source of chance: figure headings, the random offsets of idle walks and of the
// computer players' approach points, and random picks. The stream is the game's own, so that
// nothing else drawing numbers changes a game: set-up seeds it from the engine's start-up seed (a
// journal's seed on a replay), a simulation from its --seed, tests with a seed of their own. Its
// numbers are those of the C library's generator on this system for the same seed, which the
// game once used.
#pragma once
#include <cstdint>

// The stream's state: the additive feedback generator of 31 words with a lag of 3.
struct Chance {
  uint32_t table[31] = {};
  int front = 3, rear = 0;
};
extern Chance chance;

void SeedRandom(unsigned seed);
int randomInt(int n);        // 1..n
float randomShare(float f);  // 0 .. 0.99 f in steps of f / 100
// The random heading of a figure when it is created, loaded or being converted: a whole number
// 0..5 minus 3.14159.
float randomHeading();
