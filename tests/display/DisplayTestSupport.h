// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Helpers for the tests that draw: a window, displays on the recording or the OpenGL device,
// and picture files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/display/TLDisplay.h"
#include "platform/gpu/recording_device.h"
#include "platform/window/window.h"
#include "tests/support/TestSupport.h"

// The window of this size that the displays of the test program draw into, 800 x 600 unless
// asked (made once per size: windows live as long as the program).
platform::WindowHandle TestWindow(int width = 800, int height = 600);

// Writes an uncompressed 32-bit TGA file, top row first, whose pixel (x, y) is colour(x, y) as
// 0xAARRGGBB; returns its path.
std::string WriteTga(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& colour);

// A display made for one test on a recording device, published as TLDisplay, deleted after it.
class RecordingDisplayTest : public testing::Test {
 protected:
  // The display's window is width x height.
  explicit RecordingDisplayTest(int width = 800, int height = 600);
  ~RecordingDisplayTest() override;
  // The draws and calls since the display was made.
  platform::gpu::RecordingDevice& Device() { return *device; }

  ReportRecorder recorder;
  TemporaryFolder folder;
  TLDISPLAY* display = nullptr;
  platform::gpu::RecordingDevice* device = nullptr;
};

// A display on the OpenGL device (SDL's offscreen driver in the test runs).
class GLDisplayTest : public testing::Test {
 protected:
  // The display's window is width x height.
  explicit GLDisplayTest(int width = 800, int height = 600);
  ~GLDisplayTest() override;
  // Clear and BeginScene, then draw(), EndScene, and the back buffer's pixels in a rectangle as
  // 0xRRGGBB (opacity dropped), row by row; Present after reading.
  std::vector<uint32_t> Frame(const std::function<void()>& draw, int x, int y, int width, int height);

  ReportRecorder recorder;
  TemporaryFolder folder;
  TLDISPLAY* display = nullptr;
};
