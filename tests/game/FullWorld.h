// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A playable level with every table full, for the soak run and the play benchmark: 20 zones
// (six public buildings and fourteen blocks of ordinary districts), 200 units and 100 leaders
// living in them, on routes or idling, 100 buildings, 100 grounds, 20 triggers and five players,
// all driven by the computer.
#pragma once

// Replaces the world by that level, built and playing, with player 1 current. The game clock
// must exist.
void BuildFullWorld();
