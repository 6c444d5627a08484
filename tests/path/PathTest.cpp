// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Spline paths: set-up, durations, positions, segments, drawing through the recording device,
// and the calls on paths too short to have segments.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/path/TLPath.h"
#include "tests/display/DisplayTestSupport.h"

using testing::IsEmpty;

namespace {

void ExpectNear(TLVECTOR3 actual, float x, float y, float z, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
  EXPECT_NEAR(actual.z, z, tolerance);
}

std::unique_ptr<TLPATH> MakePath(float speed, std::initializer_list<TLVECTOR3> points) {
  std::unique_ptr<TLPATH> path(TLPATH::Create(speed));
  for (const TLVECTOR3& point : points) path->AddPoint(point);
  path->FinishSetup();
  return path;
}

TLVECTOR3 Combine(float a, TLVECTOR3 p, float b, TLVECTOR3 q, float c, TLVECTOR3 r) {
  return {a * p.x + b * q.x + c * r.x, a * p.y + b * q.y + c * r.y, a * p.z + b * q.z + c * r.z};
}

// The two inner control points of a segment, found from its points at t = 1/3 and 2/3: there
// B(t) - u^3 B0 - t^3 B3 is 4/9 B1 + 2/9 B2 and 2/9 B1 + 4/9 B2.
std::pair<TLVECTOR3, TLVECTOR3> ControlPoints(TLPATH* path, int32_t segment) {
  TLVECTOR3 b0 = path->GetSegmentPosition(segment, 0), b3 = path->GetSegmentPosition(segment, 1);
  TLVECTOR3 r1 = Combine(9, path->GetSegmentPosition(segment, 1 / 3.0f), -8 / 3.0f, b0, -1 / 3.0f, b3);
  TLVECTOR3 r2 = Combine(9, path->GetSegmentPosition(segment, 2 / 3.0f), -1 / 3.0f, b0, -8 / 3.0f, b3);
  return {Combine(2 / 6.0f, r1, -1 / 6.0f, r2, 0, {}), Combine(-1 / 6.0f, r1, 2 / 6.0f, r2, 0, {})};
}

float Distance(TLVECTOR3 a, TLVECTOR3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

std::string Messages(const ReportRecorder& recorder) {
  std::string text;
  for (const auto& report : recorder.reports) text += report.message + "\n";
  return text;
}

class PathTest : public testing::Test {
 protected:
  ReportRecorder recorder;
};

TEST_F(PathTest, StraightPathTakesASecondPerTenUnitsAtSpeedTen) {
  auto path = MakePath(10, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  EXPECT_EQ(path->GetDuration(), 3000);
  for (int32_t time : {1000, 2000}) ExpectNear(path->GetPosition(time), time / 100.0f, 0, 0);
  // Every tangent is (1, 0, 0): the control points sit 0.26 of a segment from its ends.
  auto [first, second] = ControlPoints(path.get(), 0);
  ExpectNear(first, 2.6f, 0, 0, 1e-3f);
  ExpectNear(second, 7.4f, 0, 0, 1e-3f);
  std::tie(first, second) = ControlPoints(path.get(), 2);
  ExpectNear(first, 22.6f, 0, 0, 1e-3f);
  ExpectNear(second, 27.4f, 0, 0, 1e-3f);
  ExpectNear(path->GetPosition(1500), 15, 0, 0);
  ExpectNear(path->GetPosition(-5), 0, 0, 0);
  ExpectNear(path->GetPosition(0), 0, 0, 0);
  ExpectNear(path->GetPosition(3000), 30, 0, 0);
  ExpectNear(path->GetPosition(99999), 30, 0, 0);
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(PathTest, CurvedPathPassesThroughItsPointsAtTheirTimes) {
  const std::vector<TLVECTOR3> points = {{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 5}, {-5, 0, 0}};
  auto path = MakePath(5, {points[0], points[1], points[2], points[3], points[4]});
  // The tangent at a point adds its two chords as they are: the longer one weighs more.
  float root5 = std::sqrt(5.0f);
  auto [first, second] = ControlPoints(path.get(), 0);
  ExpectNear(first, 2.6f, 0, 0, 1e-3f);
  ExpectNear(second, 10 - 2.6f / root5, -5.2f / root5, 0, 1e-3f);
  // Each segment takes its chord's length at speed 5 (200 ms a unit) and is run through evenly.
  float start = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    SCOPED_TRACE(i);
    auto segment = static_cast<int32_t>(i);
    ExpectNear(path->GetSegmentPosition(segment, 0), points[i].x, points[i].y, points[i].z);
    ExpectNear(path->GetSegmentPosition(segment, 1), points[i + 1].x, points[i + 1].y, points[i + 1].z);
    float length = Distance(points[i], points[i + 1]) * 200;
    for (float share : {0.25f, 0.5f, 0.75f}) {
      int32_t time = static_cast<int32_t>(start + share * length);
      TLVECTOR3 expected = path->GetSegmentPosition(segment, (static_cast<float>(time) - start) / length);
      ExpectNear(path->GetPosition(time), expected.x, expected.y, expected.z, 1e-3f);
    }
    start += length;
  }
  EXPECT_EQ(path->GetDuration(), static_cast<int32_t>(start));
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(PathTest, RepeatedPointMakesASegmentOfNoTimeWithoutError) {
  auto path = MakePath(10, {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  for (float t : {0.0f, 0.5f, 1.0f}) ExpectNear(path->GetSegmentPosition(1, t), 10, 0, 0);
  EXPECT_EQ(path->GetDuration(), 2000);
  // The segment of no time is never where the mover is: from 1000 ms on it is on the next one.
  TLVECTOR3 before = path->GetSegmentPosition(0, 0.999f), after = path->GetSegmentPosition(2, 0.001f);
  ExpectNear(path->GetPosition(999), before.x, before.y, before.z);
  ExpectNear(path->GetPosition(1000), 10, 0, 0);
  ExpectNear(path->GetPosition(1001), after.x, after.y, after.z);
  ExpectNear(path->GetPosition(1500), 15, 0, 0);
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(PathTest, DurationIsCutTowardZero) {
  auto path = MakePath(10, {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9.999f, 0, 0}});  // 999.9 ms
  EXPECT_EQ(path->GetDuration(), 999);
  // At speed 0 the times are endless: the duration holds at the largest.
  auto stopped = MakePath(0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(stopped->GetDuration(), std::numeric_limits<int32_t>::max());
}

TEST_F(PathTest, ThreePointsAreReportedAndStillMakeAPath) {
  auto path = MakePath(10, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_EQ(recorder.reports[0].condition, "true");
  EXPECT_EQ(recorder.reports[0].message, "[TLPath] You need at least 4 points in your path");
  EXPECT_EQ(path->GetDuration(), 2000);
  ExpectNear(path->GetPosition(500), 5, 0, 0);
}

TEST_F(PathTest, QueriesBeforeSetupAreReportedAndAnswered) {
  std::unique_ptr<TLPATH> path(TLPATH::Create(10));
  path->AddPoint({1, 2, 3});
  path->AddPoint({4, 5, 6});
  ExpectNear(path->GetPosition(100), 4, 5, 6);  // the duration is still 0: the last point
  ExpectNear(path->GetSegmentPosition(0, 1), 4, 5, 6);
  path->Draw(2);  // no display: nothing is drawn
  EXPECT_EQ(Messages(recorder), "[TLPath] Call FinishSetup first\n[TLPath] Call FinishSetup first\n[TLPath] Call FinishSetup first\n");
  for (const auto& report : recorder.reports) {
    EXPECT_EQ(report.condition, "Initialized == false");
    EXPECT_EQ(report.level, 1);
  }
  EXPECT_EQ(path->GetDuration(), 0);
}

TEST_F(PathTest, PointAddedAfterSetupIsReportedAndKeptForTheNextSetup) {
  auto path = MakePath(10, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  path->AddPoint({40, 0, 0});
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].condition, "Initialized");
  EXPECT_EQ(recorder.reports[0].message, "[TLPath] Can't add points once FinishSetup has been called");
  EXPECT_EQ(path->GetDuration(), 3000);
  ExpectNear(path->GetPosition(3500), 40, 0, 0);  // beyond the old duration: the newest point
  path->FinishSetup();
  EXPECT_EQ(path->GetDuration(), 4000);
  ExpectNear(path->GetPosition(3500), 35, 0, 0);
}

TEST_F(PathTest, ClearKeepsTheDurationUntilTheNextSetup) {
  auto path = MakePath(10, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  path->Clear();
  EXPECT_EQ(path->GetDuration(), 3000);
  for (float x : {0.0f, 5.0f, 10.0f, 15.0f}) path->AddPoint({x, 1, 0});
  EXPECT_THAT(recorder.reports, IsEmpty());
  // Before the new set-up, times are not known yet: a query inside the old duration answers
  // with the last point.
  ExpectNear(path->GetPosition(1000), 15, 1, 0);
  path->FinishSetup();
  EXPECT_EQ(path->GetDuration(), 1500);
  ExpectNear(path->GetPosition(750), 7.5f, 1, 0);
}

TEST_F(PathTest, PathsTooShortForASegmentReadOnlyTheirPoints) {
  struct Case {
    std::vector<TLVECTOR3> points;
    std::string messages;  // of FinishSetup
  };
  const Case cases[] = {
      {{}, "[TLPath] You need at least 4 points in your path\n"},
      {{{1, 2, 3}}, "[TLPath] You need at least 4 points in your path\n[TLPath] ComputeTangant index too high\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points.size());
    recorder.reports.clear();
    std::unique_ptr<TLPATH> path(TLPATH::Create(10));
    for (const TLVECTOR3& point : c.points) path->AddPoint(point);
    path->FinishSetup();
    EXPECT_EQ(Messages(recorder), c.messages);
    if (c.points.size() == 1) {
      EXPECT_EQ(recorder.reports.back().condition, "index+1 >= VectorPathInfo.size()");
    }
    EXPECT_EQ(path->GetDuration(), 0);
    TLVECTOR3 only = c.points.empty() ? TLVECTOR3{} : c.points[0];
    for (int32_t time : {-1, 0, 1, 5000}) ExpectNear(path->GetPosition(time), only.x, only.y, only.z);
    ExpectNear(path->GetSegmentPosition(0, 0.5f), 0, 0, 0);
    path->Draw(4);
  }
  // Segments that do not exist on a longer path.
  auto path = MakePath(10, {{1, 1, 1}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  for (int32_t segment : {-1, 3, 1000}) ExpectNear(path->GetSegmentPosition(segment, 0), 0, 0, 0);
}

using PathDrawTest = RecordingDisplayTest;

TEST_F(PathDrawTest, EachSegmentIsDrawnAsStepsWhiteLines) {
  auto path = MakePath(10, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  device->draws.clear();
  path->Draw(0);
  path->Draw(-3);
  EXPECT_THAT(device->draws, IsEmpty());
  path->Draw(4);
  ASSERT_EQ(device->draws.size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    const auto& draw = device->draws[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(draw.primitive, platform::gpu::Primitive::LineList);
    ASSERT_EQ(draw.custom.size(), 2u);
    EXPECT_EQ(draw.custom[0].diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(draw.custom[1].diffuse, 0xFFFFFFFFu);
    // Lines are drawn from their start: the world transform moves to it.
    const auto& world = draw.state.transforms[static_cast<int>(platform::gpu::Transform::World)].m;
    TLVECTOR3 from = path->GetSegmentPosition(static_cast<int32_t>(i / 4), (i % 4) / 4.0f);
    TLVECTOR3 to = path->GetSegmentPosition(static_cast<int32_t>(i / 4), (i % 4 + 1) / 4.0f);
    ExpectNear({world[3][0], world[3][1], world[3][2]}, from.x, from.y, from.z);
    ExpectNear({draw.custom[1].x, draw.custom[1].y, draw.custom[1].z}, to.x - from.x, to.y - from.y, to.z - from.z);
  }
  EXPECT_THAT(recorder.reports, IsEmpty());
}

}  // namespace
