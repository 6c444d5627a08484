// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/clock/clock.h"

#include <chrono>
#include <thread>

namespace platform {

// Nanoseconds on steady_clock, which never goes backwards; SleepUntil reads counter as the same
// clock and unit.
int64_t PerformanceCounter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Counts per second of PerformanceCounter, which counts nanoseconds.
int64_t PerformanceFrequency() { return 1000000000; }

void SleepUntil(int64_t counter) {
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(counter)));
}

// Nanoseconds divided by 1,000,000 give milliseconds; the cast keeps only the low 32 bits, so the
// count wraps.
uint32_t TickCount() { return static_cast<uint32_t>(PerformanceCounter() / 1000000); }

uint32_t TimeGetTime() { return TickCount(); }

}  // namespace platform
