// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's one source of chance: figure headings, the random offsets of idle walks and of the
// computer players' approach points, and random picks. The engine seeds it at start-up from the
// tick count; tests seed it to replay a game.
#pragma once

void SeedRandom(unsigned seed);
int randomInt(int n);        // 1..n
float randomShare(float f);  // 0 .. 0.99 f in steps of f / 100
// The random heading of a figure when it is created, loaded or being converted: a whole number
// 0..5 minus 3.14159.
float randomHeading();
