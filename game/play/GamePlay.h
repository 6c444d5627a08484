// The game-play part of a frame: the steps of game time its real time owes, each running the
// rules in their order, none while the game is paused.
#pragma once
#include <cstdint>

// A frame takes at most this many steps: after a stall (a load, a hitch) the game slows down for
// a moment rather than jumping ahead.
constexpr int maxStepsPerFrame = 10;

// The real time a frame has brought that no step has played yet; none at start.
struct Steps {
  double owedSeconds = 0;
};
extern Steps steps;

// One step: the game time and the game clock move on, then computer players, zone influence,
// avatars, leaders, units, the election and the news; in the editor (nothing playing) the
// avatars alone.
void PlayStep();
// The steps that `seconds` more of real time owe, at most maxStepsPerFrame and never past step
// `lastStep`; none while paused (the time is dropped). Returns how many were played.
int PlayFor(double seconds, uint32_t lastStep = UINT32_MAX);
