// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The frame's view taken both ways (a world point to the frame point where it is drawn, a frame
// point to the ray of the world points drawn there), which view a display's frame is seen
// through, and the pixels the OpenGL device lights where the view says.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "engine/display/TLCamera_Private.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "tests/display/DisplayTestSupport.h"

namespace gpu = platform::gpu;

namespace {

constexpr float Pi = 3.14159265358979f;

struct Size {
  float width, height;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

// The usual frame, a wider one and one of odd sizes.
const Size sizes[] = {{800, 600}, {1280, 720}, {641, 479}};

std::string Describe(const TLFRAMEVIEW& view) {
  return "eye (" + std::to_string(view.eye.x) + ", " + std::to_string(view.eye.y) + ", " + std::to_string(view.eye.z) +
         ") at (" + std::to_string(view.target.x) + ", " + std::to_string(view.target.y) + ", " + std::to_string(view.target.z) +
         "), " + std::to_string(static_cast<int>(view.width)) + " x " + std::to_string(static_cast<int>(view.height));
}

TLVECTOR3 Along(const TLRAY& ray, float t) {
  return {ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y, ray.origin.z + t * ray.direction.z};
}

// A camera as a game places one: looking down at a point of the map from distance away, turned by
// angle round it, raised sin 1 above the horizontal.
TLFRAMEVIEW FollowingView(TLVECTOR3 target, float distance, float angle, Size size) {
  TLVECTOR3 direction{std::cos(angle), std::sin(1.0f), std::sin(angle)};
  float length = Length(direction);
  return {{target.x + distance * direction.x / length, target.y + distance * direction.y / length,
           target.z + distance * direction.z / length},
          target,
          size.width,
          size.height};
}

// Cameras of several kinds for a frame of this size.
std::vector<TLFRAMEVIEW> Views(Size size) {
  return {FollowingView({10.5f, 0, 20.5f}, 15, 1.0f, size),
          FollowingView({-40, 0, 3}, 5, 4.0f, size),
          {{10, 10, 10}, {0, 0, 0}, size.width, size.height},
          {{0, 30, -0.5f}, {0, 0, 0}, size.width, size.height}};  // nearly straight down
}

TEST(FrameView, TheFieldOfViewSpansTheFrame) {
  // From 10 units before the origin, looking along +z: a quarter turn's half up and down, as far
  // sideways as the frame's aspect says.
  for (Size size : sizes) {
    TLFRAMEVIEW view{{0, 0, -10}, {0, 0, 0}, size.width, size.height};
    float up = 10 * std::tan(Pi / 8), side = up * size.width / size.height;
    struct Case {
      TLVECTOR3 point;
      float x, y;
    };
    for (Case c : {Case{{0, 0, 0}, size.width / 2, size.height / 2},
                   {{0, 0, 90}, size.width / 2, size.height / 2},
                   {{0, up, 0}, size.width / 2, 0},
                   {{0, -up, 0}, size.width / 2, size.height},
                   {{-side, 0, 0}, 0, size.height / 2},
                   {{side, up, 0}, size.width, 0},
                   {{side / 2, -up / 2, 0}, size.width * 3 / 4, size.height * 3 / 4},
                   {{2 * side, 0, 0}, size.width * 3 / 2, size.height / 2}}) {
      float x = -1, y = -1;
      ASSERT_TRUE(view.WorldToScreen(c.point, &x, &y)) << Describe(view);
      EXPECT_NEAR(x, c.x, 0.01f) << Describe(view) << ", point x " << c.point.x << " y " << c.point.y;
      EXPECT_NEAR(y, c.y, 0.01f) << Describe(view) << ", point x " << c.point.x << " y " << c.point.y;
    }
  }
}

TEST(FrameView, TheRayOfAFramePointLeadsBackToIt) {
  for (Size size : sizes)
    for (const TLFRAMEVIEW& view : Views(size)) {
      const std::vector<std::pair<float, float>> framePoints = {{0, 0},
                                                                {size.width, size.height},
                                                                {size.width / 2, size.height / 2},
                                                                {0.5f, size.height - 0.5f},
                                                                {size.width * 0.3f + 0.25f, size.height * 0.8f}};
      for (auto [x, y] : framePoints) {
        TLRAY ray = view.ScreenRay(x, y);
        EXPECT_NEAR(Length(ray.direction), 1, 1e-5) << Describe(view);
        EXPECT_EQ(Length({ray.origin.x - view.eye.x, ray.origin.y - view.eye.y, ray.origin.z - view.eye.z}), 0);
        for (float t : {1.0f, 20.0f, 500.0f}) {
          float backX = -1, backY = -1;
          ASSERT_TRUE(view.WorldToScreen(Along(ray, t), &backX, &backY)) << Describe(view) << ", t " << t;
          EXPECT_NEAR(backX, x, 0.01f) << Describe(view) << ", frame point " << x << ", " << y << ", t " << t;
          EXPECT_NEAR(backY, y, 0.01f) << Describe(view) << ", frame point " << x << ", " << y << ", t " << t;
        }
      }
    }
}

TEST(FrameView, AWorldPointLiesOnTheRayOfWhereItIsDrawn) {
  for (Size size : sizes)
    for (const TLFRAMEVIEW& view : Views(size))
      for (TLVECTOR3 point : {view.target, TLVECTOR3{view.target.x + 3, 0, view.target.z - 2},
                              TLVECTOR3{view.target.x - 1, 2.5f, view.target.z + 4}, TLVECTOR3{0.5f, 0, 0.5f}}) {
        float x = -1, y = -1;
        if (!view.WorldToScreen(point, &x, &y)) continue;  // behind this camera
        TLRAY ray = view.ScreenRay(x, y);
        TLVECTOR3 offset{point.x - ray.origin.x, point.y - ray.origin.y, point.z - ray.origin.z};
        float along = offset.x * ray.direction.x + offset.y * ray.direction.y + offset.z * ray.direction.z;
        TLVECTOR3 nearest = Along(ray, along);
        TLVECTOR3 miss{point.x - nearest.x, point.y - nearest.y, point.z - nearest.z};
        EXPECT_LT(Length(miss), 1e-5f * (1 + along)) << Describe(view) << ", point " << point.x << " " << point.y << " " << point.z;
      }
}

TEST(FrameView, APointOutsideTheDepthRangeHasNoFramePoint) {
  TLFRAMEVIEW view{{0, 0, -10}, {0, 0, 0}, 800, 600};
  TLFRAMEVIEW blind{{1, 2, 3}, {1, 2, 3}, 800, 600};
  struct Case {
    const TLFRAMEVIEW& view;
    TLVECTOR3 point;
    bool shown;
  };
  for (Case c : {Case{view, {0, 0, -10}, false},      // the eye
                 {view, {0, 0, -20}, false},          // behind it
                 {view, {0, 0.01f, -9.95f}, false},   // nearer than 0.1
                 {view, {0, 0, -9.8f}, true},
                 {view, {0, 0, 989}, true},
                 {view, {0, 0, 991}, false},          // farther than 1000
                 {blind, {1, 2, 4}, false}}) {        // a camera that looks nowhere
    float x = -7, y = -7;
    EXPECT_EQ(c.view.WorldToScreen(c.point, &x, &y), c.shown) << c.point.x << " " << c.point.y << " " << c.point.z;
    if (!c.shown) {
      EXPECT_EQ(x + y, -14);
    }
  }
}

// The map cells of a following camera: for the middle of each cell on the frame, the mouse on the
// pixel where it is drawn picks, through that pixel's middle, a point of the same cell.
TEST(FrameView, TheMouseOnACellDrawnPicksThatCell) {
  for (Size size : {sizes[0], sizes[1]})
    for (float distance : {5.0f, 15.0f, 30.0f}) {
      TLFRAMEVIEW view = FollowingView({10.5f, 0, 20.5f}, distance, 1.0f, size);
      int cells = 0;
      for (int cellX = -40; cellX <= 60; ++cellX)
        for (int cellZ = -20; cellZ <= 80; ++cellZ) {
          float x = 0, y = 0;
          if (!view.WorldToScreen({cellX + 0.5f, 0, cellZ + 0.5f}, &x, &y) || x < 0 || y < 0 || x >= size.width || y >= size.height)
            continue;
          ++cells;
          TLRAY ray = view.ScreenRay(std::floor(x) + 0.5f, std::floor(y) + 0.5f);
          TLVECTOR3 picked = Along(ray, -ray.origin.y / ray.direction.y);
          EXPECT_EQ(std::floor(picked.x), cellX) << Describe(view) << ", cell " << cellX << " " << cellZ;
          EXPECT_EQ(std::floor(picked.z), cellZ) << Describe(view) << ", cell " << cellX << " " << cellZ;
        }
      EXPECT_GT(cells, 40) << Describe(view);
    }
}

// Displays on the recording device, of the usual size and of a wider one.
class FrameViewDisplayTest : public RecordingDisplayTest, public testing::WithParamInterface<Size> {
 protected:
  FrameViewDisplayTest() : RecordingDisplayTest(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}
};

TEST_P(FrameViewDisplayTest, TheFrameIsSeenThroughTheCameraOfTheLastBeginScene) {
  TLFRAMEVIEW view = display->GetFrameView();  // the camera as made
  EXPECT_EQ(view.eye.x + view.eye.y + view.eye.z, 30);
  EXPECT_EQ(view.target.x + view.target.y + view.target.z, 0);
  EXPECT_EQ(view.width, GetParam().width);
  EXPECT_EQ(view.height, GetParam().height);

  display->Camera->SetPosition(1, 2, 3);
  display->Camera->SetTarget(4, 5, 6);
  EXPECT_EQ(display->GetFrameView().eye.x, 10);  // the next frame's camera
  display->BeginScene();
  view = display->GetFrameView();
  EXPECT_EQ(view.eye.x, 1);
  EXPECT_EQ(view.eye.z, 3);
  EXPECT_EQ(view.target.y, 5);
  display->Camera->SetPosition(7, 8, 9);
  EXPECT_EQ(display->GetFrameView().eye.x, 1);
}

// What the device is given at BeginScene, view and projection, draws a world point where the
// frame's view says, as the OpenGL device maps its clip space onto the frame.
TEST_P(FrameViewDisplayTest, TheFrameViewAgreesWithTheTransformsBeginSceneInstalls) {
  TLFRAMEVIEW placed = FollowingView({10.5f, 0, 20.5f}, 15, 1.0f, GetParam());
  display->Camera->SetPosition(placed.eye.x, placed.eye.y, placed.eye.z);
  display->Camera->SetTarget(placed.target.x, placed.target.y, placed.target.z);
  display->BeginScene();
  const gpu::DeviceState& state = device->State();
  gpu::Matrix viewProjection = gpu::Multiply(state.transforms[static_cast<int>(gpu::Transform::View)],
                                             state.transforms[static_cast<int>(gpu::Transform::Projection)]);
  TLFRAMEVIEW view = display->GetFrameView();
  for (TLVECTOR3 point : {placed.target, TLVECTOR3{14, 0, 17}, TLVECTOR3{6, 1.5f, 25}, TLVECTOR3{-3, 0, 30}}) {
    const auto& m = viewProjection.m;
    float clip[4];
    for (int column = 0; column < 4; ++column)
      clip[column] = point.x * m[0][column] + point.y * m[1][column] + point.z * m[2][column] + m[3][column];
    float x = -1, y = -1;
    ASSERT_TRUE(view.WorldToScreen(point, &x, &y));
    EXPECT_NEAR(x, (clip[0] / clip[3] + 1) * view.width / 2, 0.01f) << point.x << " " << point.y << " " << point.z;
    EXPECT_NEAR(y, (1 - clip[1] / clip[3]) * view.height / 2, 0.01f) << point.x << " " << point.y << " " << point.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameViewDisplayTest, testing::Values(sizes[0], sizes[1]),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

gpu::Device* NoDevice(platform::WindowHandle) { return nullptr; }

TEST(FrameViewWithoutADevice, BeginSceneStillTakesTheCamera) {
  TLDisplaySetDeviceMaker(NoDevice);
  TLDISPLAY* display = TLDISPLAY::Create(TestWindow(), nullptr);
  TLDisplaySetDeviceMaker(nullptr);
  ASSERT_NE(display, nullptr);
  display->Camera->SetPosition(1, 2, 3);
  display->BeginScene();
  EXPECT_EQ(display->GetFrameView().eye.y, 2);
  delete display;
}

// Frames drawn on the OpenGL device, of the usual size and of a wider one.
class FrameViewPixelTest : public GLDisplayTest, public testing::WithParamInterface<Size> {
 protected:
  FrameViewPixelTest() : GLDisplayTest(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}
};

// Small squares facing the camera at world points: each lights exactly the pixels whose middles
// lie inside the rectangle its corners are projected to.
TEST_P(FrameViewPixelTest, APointIsDrawnWhereTheFrameViewProjectsIt) {
  int width = static_cast<int>(GetParam().width), height = static_cast<int>(GetParam().height);
  TLFRAMEVIEW placed = FollowingView({10.5f, 0, 20.5f}, 15, 1.0f, GetParam());
  display->Camera->SetPosition(placed.eye.x, placed.eye.y, placed.eye.z);
  display->Camera->SetTarget(placed.target.x, placed.target.y, placed.target.z);
  const std::vector<TLVECTOR3> points = {placed.target, {13.2f, 0, 18.1f}, {7.3f, 0.5f, 24.6f}, {12, 2, 21.4f}, {8.05f, 0, 17.35f}};
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create(nullptr);
  sprite->SetScale(0.15f);
  std::vector<uint32_t> pixels = Frame(
      [&] {
        for (TLVECTOR3 point : points) {
          sprite->SetPosition(point);
          sprite->Draw(true);
        }
      },
      0, 0, width, height);
  TLFRAMEVIEW view = display->GetFrameView();
  // The directions the squares were turned to at BeginScene: the camera's right and up, worked
  // out here from its eye and target (left-handed: right = up x look).
  auto normalised = [](TLVECTOR3 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return TLVECTOR3{v.x / length, v.y / length, v.z / length};
  };
  auto cross = [](TLVECTOR3 a, TLVECTOR3 b) {
    return TLVECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  TLVECTOR3 look = normalised({view.target.x - view.eye.x, view.target.y - view.eye.y, view.target.z - view.eye.z});
  TLVECTOR3 rightAxis = normalised(cross({0, 1, 0}, look));
  struct {
    TLVECTOR3 right, up;
  } axes{rightAxis, cross(look, rightAxis)};
  float half = sprite->GetScaleX() * sprite->GetSize();
  for (TLVECTOR3 point : points) {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (float across : {-half, half})
      for (float upwards : {-half, half}) {
        TLVECTOR3 corner{point.x + across * axes.right.x + upwards * axes.up.x, point.y + across * axes.right.y + upwards * axes.up.y,
                         point.z + across * axes.right.z + upwards * axes.up.z};
        float x = 0, y = 0;
        ASSERT_TRUE(view.WorldToScreen(corner, &x, &y));
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    ASSERT_GT(left, 4);
    ASSERT_LT(right, width - 4);
    ASSERT_GT(right - left, 4);
    int wrong = 0;
    for (int j = static_cast<int>(top) - 3; j <= static_cast<int>(bottom) + 3; ++j)
      for (int i = static_cast<int>(left) - 3; i <= static_cast<int>(right) + 3; ++i) {
        float middleX = i + 0.5f, middleY = j + 0.5f;
        // Middles within a twentieth of a pixel of an edge may fall either way.
        float inside = std::min({middleX - left, right - middleX, middleY - top, bottom - middleY});
        if (std::fabs(inside) < 0.05f) continue;
        bool lit = pixels[static_cast<size_t>(j) * width + i] != 0;
        if (lit != (inside > 0)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "point " << point.x << " " << point.y << " " << point.z << " projected to x " << left << ".." << right
                        << ", y " << top << ".." << bottom;
  }
  delete sprite;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameViewPixelTest, testing::Values(sizes[0], sizes[1]),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
