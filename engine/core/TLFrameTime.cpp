// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLFrameTime.h"

namespace {

struct FrameTime {
  bool started = false;
  uint32_t lastStart = 0;  // the clock at the last frame's start
  uint32_t frameMilliseconds = 0;
  uint64_t runMilliseconds = 0;  // summed frame by frame: the 32-bit clock wraps after 49 days
};
FrameTime frameTime;

}  // namespace

double TLFrameSeconds() { return frameTime.frameMilliseconds / 1000.0; }

double TLSecondsSinceStart() { return static_cast<double>(frameTime.runMilliseconds) / 1000.0; }

void TLStartFrameTime(uint32_t now) {
  frameTime.frameMilliseconds = frameTime.started ? now - frameTime.lastStart : 0;
  frameTime.runMilliseconds += frameTime.frameMilliseconds;
  frameTime.lastStart = now;
  frameTime.started = true;
}

void TLResetFrameTime() { frameTime = {}; }

void TLFIXEDSTEP::Add(double seconds) {
  owed += seconds;
  taken = 0;
}

bool TLFIXEDSTEP::Take() {
  if (owed < stepSeconds || taken >= maxSteps) return false;
  owed -= stepSeconds;
  if (++taken == maxSteps) owed = 0;
  return true;
}

int TLFIXEDSTEP::Advance(double seconds) {
  Add(seconds);
  int steps = 0;
  while (Take()) ++steps;
  return steps;
}
