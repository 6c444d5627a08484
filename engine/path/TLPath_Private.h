// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The path's points, each with the control points of the segment it starts and its time.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/path/TLPath.h"

struct PathInfo {
  TLVECTOR3 position;
  TLVECTOR3 control1, control2;  // of the segment from this point to the next
  float time = 0;                // milliseconds from the start at which the point is reached
  float speed = 1;               // world units per second
};

class TLPATHPRIVATE : public TLPATH {
 public:
  explicit TLPATHPRIVATE(float pathSpeed) : speed(pathSpeed) {}
  void AddPoint(const TLVECTOR3& position) override;
  void FinishSetup() override;
  int32_t GetDuration() override;
  TLVECTOR3 GetPosition(int32_t time) override;
  TLVECTOR3 GetSegmentPosition(int32_t segment, float t) override;
  void Draw(int32_t steps) override;
  void Clear() override;

  bool Initialized = false;
  std::vector<PathInfo> VectorPathInfo;
  const float tangentFactor = 0.26f;
  int32_t duration = 0;
  float speed;

 private:
  // The chord from point index to the next; (0, 0, 0), reported, past the last chord.
  TLVECTOR3 Chord(int32_t index);
  // Segment segment at t; the caller keeps segment within the chords.
  TLVECTOR3 Bezier(size_t segment, float t) const;
  bool HasSegment(int32_t segment) const;
};
