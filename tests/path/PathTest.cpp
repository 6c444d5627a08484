// Spline paths: set-up, durations, positions, segments, drawing through the recording device,
// and the calls on paths too short to have segments.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/path/TLPath_Private.h"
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

const std::vector<PathInfo>& Points(TLPATH* path) { return static_cast<TLPATHPRIVATE*>(path)->VectorPathInfo; }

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
  const auto& points = Points(path.get());
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(points[static_cast<size_t>(i)].time, 1000 * i, 1e-3) << i;
  // Every tangent is (1, 0, 0): the control points sit 0.26 of a segment from its ends.
  ExpectNear(points[0].control1, 2.6f, 0, 0);
  ExpectNear(points[0].control2, 7.4f, 0, 0);
  ExpectNear(points[2].control1, 22.6f, 0, 0);
  ExpectNear(points[2].control2, 27.4f, 0, 0);
  ExpectNear(path->GetPosition(1500), 15, 0, 0);
  ExpectNear(path->GetPosition(-5), 0, 0, 0);
  ExpectNear(path->GetPosition(0), 0, 0, 0);
  ExpectNear(path->GetPosition(3000), 30, 0, 0);
  ExpectNear(path->GetPosition(99999), 30, 0, 0);
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(PathTest, CurvedPathPassesThroughItsPointsAtTheirTimes) {
  auto path = MakePath(5, {{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 5}, {-5, 0, 0}});
  const auto& points = Points(path.get());
  // The tangent at a point adds its two chords as they are: the longer one weighs more.
  float root5 = std::sqrt(5.0f);
  ExpectNear(points[0].control2, 10 - 2.6f / root5, -5.2f / root5, 0);
  ExpectNear(points[0].control1, 2.6f, 0, 0);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    SCOPED_TRACE(i);
    auto segment = static_cast<int32_t>(i);
    ExpectNear(path->GetSegmentPosition(segment, 0), points[i].position.x, points[i].position.y, points[i].position.z);
    ExpectNear(path->GetSegmentPosition(segment, 1), points[i + 1].position.x, points[i + 1].position.y, points[i + 1].position.z);
    // Each segment takes its chord's length at speed 5, and is run through evenly.
    float chord = std::hypot(points[i + 1].position.x - points[i].position.x, points[i + 1].position.y - points[i].position.y,
                             points[i + 1].position.z - points[i].position.z);
    EXPECT_NEAR(points[i + 1].time - points[i].time, chord * 200, 1e-2);
    float middle = (points[i].time + points[i + 1].time) / 2;
    TLVECTOR3 expected = path->GetSegmentPosition(segment, (std::floor(middle) - points[i].time) / (points[i + 1].time - points[i].time));
    TLVECTOR3 at = path->GetPosition(static_cast<int32_t>(std::floor(middle)));
    ExpectNear(at, expected.x, expected.y, expected.z, 1e-3f);
  }
  EXPECT_EQ(path->GetDuration(), static_cast<int32_t>(points.back().time));
  EXPECT_THAT(recorder.reports, IsEmpty());
}

TEST_F(PathTest, RepeatedPointMakesASegmentOfNoTimeWithoutError) {
  auto path = MakePath(10, {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  const auto& points = Points(path.get());
  EXPECT_EQ(points[2].time, points[1].time);
  ExpectNear(points[1].control1, 10, 0, 0);
  ExpectNear(points[1].control2, 10, 0, 0);
  EXPECT_EQ(path->GetDuration(), 2000);
  ExpectNear(path->GetPosition(1000), 10, 0, 0);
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
