// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLSmoother.h"

#include "platform/clock/clock.h"

namespace {
// Read by every smoother built without a clock of its own.
TLSMOOTHERPRIVATE::Clock clockNow = platform::TimeGetTime;
}

TLSMOOTHER* TLSMOOTHER::Create() { return new TLSMOOTHERPRIVATE; }

// A null clock puts the system timer back instead of leaving a null pointer to call.
void TLSMOOTHERPRIVATE::SetClock(Clock clock) { clockNow = clock ? clock : platform::TimeGetTime; }

uint32_t TLSMOOTHERPRIVATE::Now() { return clockNow(); }

// A clock of its own takes precedence over the shared one.
uint32_t TLSMOOTHERPRIVATE::Read() const { return ownClock ? ownClock() : clockNow(); }

void TLSMOOTHERPRIVATE::Init(float newCurrent, float newTarget) {
  current = newCurrent;
  target = newTarget;
  // With started false the next Advance only records the time, so idle time before it never moves
  // current.
  started = false;
  lastTime = 0;
}

bool TLSMOOTHERPRIVATE::Advance(float speed) {
  if (!started) {
    lastTime = Read();
    started = true;
    return false;
  }
  uint32_t now = Read();
  if (current != target) {
    // The unsigned difference stays right across the clock wrapping: lastTime 4294967290 and now
    // 10 give 16 ms; 50 ms at speed 2 gives a step of 0.1.
    float step = static_cast<float>(now - lastTime) * speed * 0.001f;
    if (current < target) {
      current += step;
      // Clamping to target is what lets IsReached compare for exact equality.
      if (current > target) current = target;
    } else {
      current -= step;
      if (current < target) current = target;
    }
  }
  // Taken even when already at the target, so a later SetTarget does not jump by the time spent
  // waiting.
  lastTime = now;
  return IsReached();
}

float TLSMOOTHERPRIVATE::GetCurrent() { return current; }
void TLSMOOTHERPRIVATE::SetCurrent(float value) { current = value; }
float TLSMOOTHERPRIVATE::GetTarget() { return target; }
void TLSMOOTHERPRIVATE::SetTarget(float value) { target = value; }
bool TLSMOOTHERPRIVATE::IsReached() { return current == target; }
