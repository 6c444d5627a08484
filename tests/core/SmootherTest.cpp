// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/TLSmoother.h"

namespace {

// Milliseconds returned by FakeClock; the tests set and advance it directly.
uint32_t fakeNow = 0;
uint32_t FakeClock() { return fakeNow; }

class SmootherTest : public testing::Test {
 protected:
  // Installs the fake clock for every smoother in the test; the destructor clears it so no later
  // test reads this clock.
  SmootherTest() { TLSMOOTHERPRIVATE::SetClock(FakeClock); }
  ~SmootherTest() override { TLSMOOTHERPRIVATE::SetClock(nullptr); }
  // Advances the fake clock by ms, then the smoother.
  bool After(uint32_t ms, float speed) {
    fakeNow += ms;
    return smoother->Advance(speed);
  }
  std::unique_ptr<TLSMOOTHER> smoother{TLSMOOTHER::Create()};
};

// Trace: the first Advance only starts the clock and moves nothing; 1000 ms at speed 5 moves 5;
// the next 1000 ms reaches 10 and returns true.
TEST_F(SmootherTest, FirstAdvanceStartsTheClockThenMovesPerSecond) {
  fakeNow = 1000;
  smoother->Init(0, 10);
  EXPECT_FALSE(After(0, 5));
  EXPECT_EQ(smoother->GetCurrent(), 0);
  EXPECT_FALSE(After(1000, 5));
  EXPECT_FLOAT_EQ(smoother->GetCurrent(), 5);
  EXPECT_TRUE(After(1000, 5));
  EXPECT_EQ(smoother->GetCurrent(), 10);
}

// From 10 towards 0 at 4 per second: 6, then 2, then 0, where it stops instead of passing the
// target and returns true.
TEST_F(SmootherTest, CountsDownAndStopsAtTheTarget) {
  smoother->Init(10, 0);
  After(0, 4);
  After(1000, 4);
  After(1000, 4);
  EXPECT_TRUE(After(1000, 4));
  EXPECT_EQ(smoother->GetCurrent(), 0);
}

// Even at the target, the first call only starts the clock and returns false.
TEST_F(SmootherTest, AtTargetReachedFromTheSecondCall) {
  smoother->Init(3, 3);
  EXPECT_FALSE(After(10, 1));
  EXPECT_TRUE(After(10, 1));
  EXPECT_EQ(smoother->GetCurrent(), 3);
}

// After one second current is 10; the 500 ms counted after SetTarget move it 5 towards -100,
// giving 5.
TEST_F(SmootherTest, NewTargetUsesTimeSinceTheLastAdvance) {
  smoother->Init(0, 100);
  After(0, 10);
  After(1000, 10);
  smoother->SetTarget(-100);
  After(500, 10);
  EXPECT_FLOAT_EQ(smoother->GetCurrent(), 5);
}

TEST_F(SmootherTest, SpeedZeroPausesAndNegativeSpeedRunsAway) {
  smoother->Init(0, 10);
  After(0, 0);
  After(5000, 0);
  EXPECT_EQ(smoother->GetCurrent(), 0);
  After(1000, -2);  // the paused five seconds are not made up
  EXPECT_FLOAT_EQ(smoother->GetCurrent(), -2);
  After(100000, -2);
  EXPECT_FLOAT_EQ(smoother->GetCurrent(), -202);
}

// The clock starts 256 ms below 2^32; after 1000 ms the counter wraps, yet the elapsed time is
// still taken as 1000 ms, moving 1.
TEST_F(SmootherTest, ClockWrapsAt32Bits) {
  fakeNow = 0xFFFFFF00u;
  smoother->Init(0, 10);
  After(0, 1);
  After(1000, 1);  // passes 2^32
  EXPECT_FLOAT_EQ(smoother->GetCurrent(), 1);
}

// A second Init restarts timing, so the following Advance only starts the clock and the 5000 ms
// are not counted.
TEST_F(SmootherTest, InitStopsTheClock) {
  smoother->Init(0, 10);
  After(0, 1);
  smoother->Init(0, 10);
  EXPECT_FALSE(After(5000, 1));
  EXPECT_EQ(smoother->GetCurrent(), 0);
}

uint32_t ownNow = 0;
uint32_t OwnClock() { return ownNow; }

TEST_F(SmootherTest, ASmootherOnItsOwnClockIgnoresTheSharedOne) {
  // Built with OwnClock, so it reads ownNow and never the clock installed by the fixture.
  TLSMOOTHERPRIVATE own(OwnClock);
  own.Init(0, 100);
  own.Advance(10);
  fakeNow += 5000;  // the shared clock runs on: nothing moves
  EXPECT_FALSE(own.Advance(10));
  EXPECT_EQ(own.GetCurrent(), 0);
  ownNow += 500;
  own.Advance(10);
  EXPECT_FLOAT_EQ(own.GetCurrent(), 5);
}

}  // namespace
