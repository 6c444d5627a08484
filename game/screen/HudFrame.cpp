// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Places of the HUD on a frame of any size: each kept at its distance from the edge or the centre
// it belongs to on an 800 x 600 frame, that distance at the UI scale.
#include "game/screen/Draw.h"

namespace {

constexpr float firstWidth = 800, firstHeight = 600;

float FrameWidth() { return TLDisplay ? static_cast<float>(TLDisplay->GetWidth()) : firstWidth; }
float FrameHeight() { return TLDisplay ? static_cast<float>(TLDisplay->GetHeight()) : firstHeight; }

}  // namespace

float HudSize(float pixels) { return pixels * TLUiScale(); }
float FromLeft(float x) { return HudSize(x); }
float FromRight(float x) { return FrameWidth() - HudSize(firstWidth - x); }
float FromCentreX(float x) { return FrameWidth() / 2 + HudSize(x - firstWidth / 2); }
float FromTop(float y) { return HudSize(y); }
float FromBottom(float y) { return FrameHeight() - HudSize(firstHeight - y); }
float FromCentreY(float y) { return FrameHeight() / 2 + HudSize(y - firstHeight / 2); }
