// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLPATH: a smooth path through points in the world, and where a mover running along it at a
// steady speed is at any time. The path is a chain of cubic Bezier segments, one between each
// two neighbouring points, whose control points follow the tangents at the points.
//
// Build it in two phases: AddPoint for every point (four or more; two is the least that makes a
// path), then FinishSetup. Queries come after FinishSetup; Clear starts over. Problems (too few
// points, a query before FinishSetup, a point added after it) are reported and the call goes on.
#pragma once
#include <cstdint>

#include "engine/display/TLDisplay.h"

class TL_API TLPATH {
 public:
  // A new empty path whose mover runs at speed world units per second. nullptr only when memory
  // runs out. The caller deletes it.
  static TLPATH* Create(float speed);

  virtual ~TLPATH() = default;
  virtual void AddPoint(const TLVECTOR3& position) = 0;
  // Computes the tangents, the control points and the time at which each point is reached.
  virtual void FinishSetup() = 0;
  // The time in milliseconds at which the last point is reached (0 before the first FinishSetup).
  virtual int32_t GetDuration() = 0;
  // Where the mover is time milliseconds after the start: the first point before the start, the
  // last point from the duration on.
  virtual TLVECTOR3 GetPosition(int32_t time) = 0;
  // The point at t (0 to 1) on a segment (0 to the number of points - 2); (0, 0, 0) for a segment
  // that does not exist.
  virtual TLVECTOR3 GetSegmentPosition(int32_t segment, float t) = 0;
  // Draws every segment as steps white lines through TLDisplay, between its BeginScene and
  // EndScene. Fewer than 1 step draws nothing.
  virtual void Draw(int32_t steps) = 0;
  // Removes every point; the path must be set up again (the duration stays until then).
  virtual void Clear() = 0;
};
