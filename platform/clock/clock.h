// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Time sources of the engine.
#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick count.
uint32_t TickCount();

// The multimedia timer: the same millisecond clock (smoothers use this one).
uint32_t TimeGetTime();

// High-resolution counter in nanoseconds, and its frequency (counts per second).
int64_t PerformanceCounter();
int64_t PerformanceFrequency();

// Gives the processor up until the high-resolution counter reaches counter; returns at once when
// it has.
void SleepUntil(int64_t counter);

}  // namespace platform
