// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game-play part of a frame: the rules, in their order, unless the game is paused.
#pragma once

// Computer players, zone influence, avatars, leaders, units and the election; in the editor
// (nothing playing) the avatars alone.
void PlayFrame();
