// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLSMOOTHER: a float that moves toward a target at a speed per second of wall-clock time, each
// time its owner advances it, whatever the frame rate. Gauges, locks, timers and clocks use it.
#pragma once
#include <cstdint>

class TLSMOOTHER {
 public:
  // A new smoother at 0 with its clock stopped; the caller owns it.
  static TLSMOOTHER* Create();

  virtual ~TLSMOOTHER() = default;
  // Sets both values and stops the clock.
  virtual void Init(float current, float target) = 0;
  // Moves toward the target by speed units per second since the last Advance (the first call
  // only starts the clock); never passes the target. Returns IsReached().
  virtual bool Advance(float speed) = 0;
  virtual float GetCurrent() = 0;
  virtual void SetCurrent(float current) = 0;
  virtual float GetTarget() = 0;
  virtual void SetTarget(float target) = 0;
  // Current equals target exactly.
  virtual bool IsReached() = 0;
};

class TLSMOOTHERPRIVATE : public TLSMOOTHER {
 public:
  using Clock = uint32_t (*)();

  TLSMOOTHERPRIVATE() = default;
  // A smoother that reads a clock of its own instead of the shared one: a game's fixed steps of
  // game time, say, which stop while the game is paused and do not depend on the frame rate.
  explicit TLSMOOTHERPRIVATE(Clock ownClock) : ownClock(ownClock) {}

  // The millisecond clock of every smoother (the system timer unless a test sets another).
  static void SetClock(Clock clock);
  // That clock's reading now: the engine's millisecond time for whatever must agree with the
  // smoothers (the screenshot line's age).
  static uint32_t Now();

  void Init(float current, float target) override;
  bool Advance(float speed) override;
  float GetCurrent() override;
  void SetCurrent(float current) override;
  float GetTarget() override;
  void SetTarget(float target) override;
  bool IsReached() override;

 private:
  uint32_t Read() const;

  Clock ownClock = nullptr;  // null: the shared clock
  bool started = false;
  float current = 0;
  float target = 0;
  uint32_t lastTime = 0;
};
