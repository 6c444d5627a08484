// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/path/TLPath_Private.h"

#include <cmath>
#include <limits>
#include <new>

#include "engine/common/TLLibraryMain.h"
#include "engine/report/TLReport.h"

namespace {

// One tangent per point, used while FinishSetup runs; shared by every path of the process.
std::vector<TLVECTOR3> Tangents;

// A zero vector stays zero.
TLVECTOR3 Normalize(TLVECTOR3 v) {
  if (v.x == 0 && v.y == 0 && v.z == 0) return v;
  return (1 / Length(v)) * v;
}

// Milliseconds cut toward zero; times beyond the 32-bit range (a speed of 0 or below) are held
// at its ends.
int32_t Truncate(float time) {
  if (std::isnan(time)) return 0;
  if (time >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (time <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(time);
}

}  // namespace

TLPATH* TLPATH::Create(float speed) { return new (std::nothrow) TLPATHPRIVATE(speed); }

void TLPATHPRIVATE::AddPoint(const TLVECTOR3& position) {
  if (Initialized) TL_REPORT(1, "Initialized", "[TLPath] Can't add points once FinishSetup has been called");
  PathInfo point;
  point.position = position;
  point.speed = speed;
  VectorPathInfo.push_back(point);
}

TLVECTOR3 TLPATHPRIVATE::Chord(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) + 1 >= VectorPathInfo.size()) {
    TL_REPORT(1, "index+1 >= VectorPathInfo.size()", "[TLPath] ComputeTangant index too high");
    return {};
  }
  return VectorPathInfo[static_cast<size_t>(index) + 1].position - VectorPathInfo[static_cast<size_t>(index)].position;
}

bool TLPATHPRIVATE::HasSegment(int32_t segment) const {
  return segment >= 0 && static_cast<size_t>(segment) + 1 < VectorPathInfo.size();
}

void TLPATHPRIVATE::FinishSetup() {
  if (VectorPathInfo.size() < 4) TL_REPORT(1, "true", "[TLPath] You need at least 4 points in your path");
  auto n = static_cast<int32_t>(VectorPathInfo.size());
  // The chords are added as they are: the longer neighbour weighs more.
  for (int32_t i = 0; i < n; ++i) {
    TLVECTOR3 direction = i == 0 ? Chord(0) : i == n - 1 ? Chord(n - 2) : Chord(i - 1) + Chord(i);
    Tangents.push_back(Normalize(direction));
  }
  for (int32_t i = 0; i + 1 < n; ++i) {
    PathInfo& from = VectorPathInfo[static_cast<size_t>(i)];
    PathInfo& to = VectorPathInfo[static_cast<size_t>(i) + 1];
    float length = Length(to.position - from.position);
    float k = length * tangentFactor;
    from.control1 = from.position + k * Tangents[static_cast<size_t>(i)];
    from.control2 = to.position - k * Tangents[static_cast<size_t>(i) + 1];
    to.time = from.time + length * 2000 / (from.speed + to.speed);
  }
  duration = VectorPathInfo.empty() ? 0 : Truncate(VectorPathInfo.back().time);
  Tangents.clear();
  Initialized = true;
}

int32_t TLPATHPRIVATE::GetDuration() { return duration; }

TLVECTOR3 TLPATHPRIVATE::Bezier(size_t segment, float t) const {
  const PathInfo& from = VectorPathInfo[segment];
  const PathInfo& to = VectorPathInfo[segment + 1];
  float u = 1 - t;
  return u * u * u * from.position + 3 * t * u * u * from.control1 + 3 * t * t * u * from.control2 + t * t * t * to.position;
}

TLVECTOR3 TLPATHPRIVATE::GetPosition(int32_t time) {
  if (Initialized == false) TL_REPORT(1, "Initialized == false", "[TLPath] Call FinishSetup first");
  if (VectorPathInfo.empty()) return {};
  if (time >= duration) return VectorPathInfo.back().position;
  if (time <= 0) return VectorPathInfo.front().position;
  for (size_t i = 0; i + 1 < VectorPathInfo.size(); ++i) {
    const PathInfo& from = VectorPathInfo[i];
    const PathInfo& to = VectorPathInfo[i + 1];
    if (static_cast<float>(time) > to.time) continue;
    float length = Length(to.position - from.position);
    float g = from.speed;
    float c = (static_cast<float>(time) - from.time) * 0.001f;  // seconds into the segment
    float h = (to.time - from.time) * 0.001f;                   // seconds the segment takes
    // The steady acceleration that covers the segment in h seconds from speed g.
    float a = 2 * (length - g * h) / (h * h);
    return Bezier(i, c * (g + 0.5f * a * c) / length);
  }
  // Only points added since the last FinishSetup, whose times are not computed yet, end here.
  return VectorPathInfo.back().position;
}

TLVECTOR3 TLPATHPRIVATE::GetSegmentPosition(int32_t segment, float t) {
  if (Initialized == false) TL_REPORT(1, "Initialized == false", "[TLPath] Call FinishSetup first");
  if (!HasSegment(segment)) return {};
  return Bezier(static_cast<size_t>(segment), t);
}

void TLPATHPRIVATE::Draw(int32_t steps) {
  if (Initialized == false) TL_REPORT(1, "Initialized == false", "[TLPath] Call FinishSetup first");
  if (!TLDisplay) return;
  TLCOLOR4 white(255, 255, 255, 255);
  for (size_t i = 0; i + 1 < VectorPathInfo.size(); ++i)
    for (int32_t k = 0; k < steps; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(steps);
      TLDisplay->DrawLine3D(Bezier(i, t), Bezier(i, t + 1.0f / static_cast<float>(steps)), white, white);
    }
}

void TLPATHPRIVATE::Clear() {
  VectorPathInfo.clear();
  Initialized = false;
}

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLPath"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLPath"); }
