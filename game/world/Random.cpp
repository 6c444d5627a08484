// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Random.h"

Chance chance;

namespace {

// The next number of the stream, 0 .. 2^31 - 1.
int Draw() {
  uint32_t& front = chance.table[chance.front];
  front += chance.table[chance.rear];
  int result = static_cast<int>(front >> 1);
  chance.front = (chance.front + 1) % 31;
  chance.rear = (chance.rear + 1) % 31;
  return result;
}

}  // namespace

void SeedRandom(unsigned seed) {
  chance = {};
  // The Park-Miller sequence of the seed fills the table (0 counts as 1), then the first 310
  // numbers are dropped, so that every word has mixed with the others.
  int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
  chance.table[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < 31; ++i) {
    int32_t hi = word / 127773, lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    chance.table[i] = static_cast<uint32_t>(word);
  }
  for (int i = 0; i < 310; ++i) Draw();
}

int randomInt(int n) { return Draw() % n + 1; }
float randomShare(float f) { return (Draw() % 100) * f / 100; }
float randomHeading() { return static_cast<float>(Draw() % 6 - 3.14159); }
