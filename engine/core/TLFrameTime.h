// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Frame time: how long the last frame took and how long the frames have run, read from the
// engine's millisecond clock (the smoothers' clock) once at the start of every frame. A run's
// journal keeps that reading, so a replay gets the same values, whatever its own pace. And
// TLFIXEDSTEP, for a game whose rules run in steps of fixed length whatever the frame rate.
#pragma once
#include <cstdint>

// Seconds between the start of the previous frame and the start of this one, in whole
// milliseconds; 0 in the first frame. Changes when a frame starts. Nothing caps it: after a stall
// (a load, a window that was hidden) it is long; TLFIXEDSTEP keeps a game's steps in bounds.
double TLFrameSeconds();
// Seconds from the start of the first frame to the start of this one (0 in the first frame).
double TLSecondsSinceStart();

// Steps of fixed length (1 / stepsPerSecond seconds) that the time of the frames owes. Each frame
// adds its seconds; the game then takes the steps owed, one at a time, at most maxStepsPerFrame in
// a frame: after a stall the game slows down for a moment instead of running a burst of steps,
// and the time it could not catch up is dropped. A fresh value owes nothing.
class TLFIXEDSTEP {
 public:
  explicit TLFIXEDSTEP(int stepsPerSecond = 60, int maxStepsPerFrame = 10)
      : stepSeconds(1.0 / stepsPerSecond), maxSteps(maxStepsPerFrame) {}

  // Adds a frame's time (TLFrameSeconds()) and starts the frame's count of steps.
  void Add(double seconds);
  // Takes one step when a whole step is owed and the frame has not taken its most yet: true, and
  // the step's time is no longer owed. The frame's last allowed step drops what is still owed.
  bool Take();
  // Adds the frame's time and takes every step it may: how many steps to run this frame.
  int Advance(double seconds);
  // Forgets the time owed (a paused game lets its time go by).
  void Drop() { owed = 0; }

  double StepSeconds() const { return stepSeconds; }
  // Time owed that makes no whole step yet, in seconds (less than StepSeconds() after the
  // frame's steps were taken): how far the frame is between two steps, for drawing in between.
  double OwedSeconds() const { return owed; }

 private:
  double stepSeconds;
  int maxSteps;
  double owed = 0;
  int taken = 0;  // steps taken this frame
};

// The engine's part: a frame starts at the clock's millisecond now.
void TLStartFrameTime(uint32_t now);
// No frame yet: the state at the start of a run.
void TLResetFrameTime();
