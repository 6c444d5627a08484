// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLCAMERA: the display's look-at camera (TLDisplay->Camera). Setting the position or the target
// only stores it; the display recomputes the view from them at every BeginScene.
#pragma once
#include "engine/display/TLDisplay.h"

class TL_API TLCAMERA {
 public:
  virtual ~TLCAMERA() = default;
  // Recomputes the camera's directions and its view from position, target and this up direction.
  virtual void Update(float upX, float upY, float upZ) = 0;
  // The eye, in world units.
  virtual void SetPosition(float x, float y, float z) = 0;
  // The point looked at.
  virtual void SetTarget(float x, float y, float z) = 0;
  virtual TLVECTOR3 GetPosition() = 0;
  virtual TLVECTOR3 GetTarget() = 0;
};
