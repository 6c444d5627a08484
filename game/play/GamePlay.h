// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game-play part of a frame: the steps of game time its real time owes, each running the
// rules in their order, none while the game is paused.
#pragma once
#include <cstdint>

#include "engine/core/TLFrameTime.h"
#include "game/world/World.h"

// A frame takes at most this many steps: after a stall (a load, a hitch) the game slows down for
// a moment rather than jumping ahead.
constexpr int maxStepsPerFrame = 10;

// The real time the frames have brought that no step has played yet; none at start.
struct Steps {
  TLFIXEDSTEP tick{stepsPerSecond, maxStepsPerFrame};
};
extern Steps steps;

// The length of the next fixed step: 16 or 17 milliseconds, so that every stepsPerSecond steps
// make exactly one second.
uint32_t NextStepMilliseconds();
// One step of `milliseconds` of game time (the next fixed step's length unless a test gives
// another): the game time and the game clock move on, then computer players, zone influence,
// avatars, leaders, units, the election, the news and the sounds; in the editor (nothing playing)
// the avatars alone. Nothing while the game is paused: its time stands still.
void PlayStep(uint32_t milliseconds = NextStepMilliseconds());
// The steps that `seconds` more of real time owe, at most maxStepsPerFrame and never past step
// `lastStep`; none while paused (the time is dropped). Returns how many were played.
int PlayFor(double seconds, uint32_t lastStep = UINT32_MAX);
