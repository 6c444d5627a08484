// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The display's projection, and a frame's view taken both ways: a world point to the frame point
// where it is drawn, a frame point back to the ray of world points drawn there.
#include <cmath>

#include "engine/display/TLCamera_Private.h"
#include "engine/display/TLDisplay_Private.h"

namespace gpu = platform::gpu;

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float NearDepth = 0.1f, FarDepth = 1000.0f;

// A left-handed perspective: vertical field of view fovY, depth from zNear (0) to zFar (1).
gpu::Matrix PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  float yScale = 1.0f / std::tan(fovY / 2), xScale = yScale / aspect;
  return {{{xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, zFar / (zFar - zNear), 1}, {0, 0, -zNear * zFar / (zFar - zNear), 0}}};
}

TLCAMERAAXES Axes(const TLFRAMEVIEW& view) { return LookAtAxes(view.eye, view.target, {0, 1, 0}); }

}  // namespace

gpu::Matrix FrameProjection(float width, float height) { return PerspectiveFovLH(Pi / 4, width / height, NearDepth, FarDepth); }

bool TLFRAMEVIEW::WorldToScreen(TLVECTOR3 point, float* x, float* y) const {
  TLCAMERAAXES axes = Axes(*this);
  TLVECTOR3 offset = point - eye;
  float depth = Dot(axes.look, offset);
  if (!(depth >= NearDepth && depth <= FarDepth)) return false;
  gpu::Matrix projection = FrameProjection(width, height);
  float across = projection.m[0][0] * Dot(axes.right, offset) / depth;
  float upwards = projection.m[1][1] * Dot(axes.up, offset) / depth;
  *x = (across + 1) * width / 2;
  *y = (1 - upwards) * height / 2;
  return true;
}

TLRAY TLFRAMEVIEW::ScreenRay(float x, float y) const {
  TLCAMERAAXES axes = Axes(*this);
  gpu::Matrix projection = FrameProjection(width, height);
  // The point of the frame on the plane one unit in front of the eye.
  float across = (2 * x / width - 1) / projection.m[0][0];
  float upwards = (1 - 2 * y / height) / projection.m[1][1];
  return {eye, Normalized(axes.look + across * axes.right + upwards * axes.up)};
}
