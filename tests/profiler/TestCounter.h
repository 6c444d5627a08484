// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A counter that the profiler tests move by hand, 1000 ticks a second unless a test says
// otherwise; the profilers' time source while a TestCounter lives.
#pragma once
#include <cstdint>

#include "engine/profiler/TLProfiler_private.h"

inline int64_t testTicks = 0;
inline int64_t testFrequency = 1000;

class TestCounter {
 public:
  TestCounter() {
    testTicks = 0;
    testFrequency = 1000;
    TLPROFILERPRIVATE::SetCounter(Ticks, Frequency);
  }
  ~TestCounter() { TLPROFILERPRIVATE::SetCounter(nullptr, nullptr); }
  TestCounter(const TestCounter&) = delete;
  TestCounter& operator=(const TestCounter&) = delete;

  static int64_t Ticks() { return testTicks; }
  static int64_t Frequency() { return testFrequency; }
};
