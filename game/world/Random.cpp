// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Random.h"

#include <cstdlib>

// The C library's generator, so that the engine's start-up seed reaches the game.
void SeedRandom(unsigned seed) { std::srand(seed); }
int randomInt(int n) { return std::rand() % n + 1; }
float randomShare(float f) { return (std::rand() % 100) * f / 100; }
float randomHeading() { return static_cast<float>(std::rand() % 6 - 3.14159); }
