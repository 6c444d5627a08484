// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The look-at camera. Its directions and matrices are valid after the first Update.
#pragma once
#include "engine/display/TLCamera.h"
#include "platform/gpu/device.h"

// The directions of a camera at eye looking at target: look of length 1, up made square to it and
// of length 1, right = up x look. Where eye is target, look and right are 0; where up runs along
// look, up and right are.
struct TLCAMERAAXES {
  TLVECTOR3 right, up, look;
};
TLCAMERAAXES LookAtAxes(TLVECTOR3 eye, TLVECTOR3 target, TLVECTOR3 up);

class TLCAMERAPRIVATE : public TLCAMERA {
 public:
  // Becomes the current camera.
  TLCAMERAPRIVATE();
  // Leaves no current camera behind if it was the current one.
  ~TLCAMERAPRIVATE() override;
  void Update(float upX, float upY, float upZ) override;
  void SetPosition(float x, float y, float z) override;
  void SetTarget(float x, float y, float z) override;
  TLVECTOR3 GetPosition() override;
  TLVECTOR3 GetTarget() override;

  // The view (world to camera) completed with the column (0, 0, 0, 1).
  platform::gpu::Matrix ViewMatrix() const;

  TLVECTOR3 Look;   // unit viewing direction
  TLVECTOR3 Up;     // unit up direction, square to Look
  TLVECTOR3 Right;  // Up x Look
  TLVECTOR3 Position{10, 10, 10};
  TLVECTOR3 Target{0, 0, 0};
  // Four rows of three: the view and its inverse (camera to world, rows Right, Up, Look, eye).
  float View[4][3] = {};
  float InverseView[4][3] = {};
};

// The camera point sprites turn to: the newest camera made.
extern TLCAMERAPRIVATE* CurrentCamera;
