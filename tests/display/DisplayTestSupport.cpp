// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/display/DisplayTestSupport.h"

#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"

// Windows are kept in a static map keyed by size; operator[] adds an empty handle the first time a
// size is asked for, so the window is made once and then shared by every later test of that size.
platform::WindowHandle TestWindow(int width, int height) {
  static std::map<std::pair<int, int>, platform::WindowHandle> windows;
  platform::WindowHandle& window = windows[{width, height}];
  if (!window) {
    platform::WindowDescription description;
    description.className = description.title = "Display test";
    description.width = width;
    description.height = height;
    window = platform::CreateWindow(description);
  }
  return window;
}

// The 18-byte header stores width and height little-endian, low byte first, so only their low 16
// bits are kept: 800 is written as 0x20, 0x03. The final 0x28 sets 8 alpha bits and top-first
// rows.
std::string WriteTga(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& colour) {
  // Header: no image id, no colour map, type 2 (true colour), 32 bits, rows from the top.
  std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 32, 0x28};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t argb = colour(x, y);
      // Each pixel goes out low byte first, giving blue, green, red, alpha: 0xFF102030 becomes 30
      // 20 10 FF.
      bytes.insert(bytes.end(), {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb >> 16),
                                 static_cast<uint8_t>(argb >> 24)});
    }
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

namespace {
platform::gpu::Device* MakeRecordingDevice(platform::WindowHandle) { return new platform::gpu::RecordingDevice; }
}  // namespace

RecordingDisplayTest::RecordingDisplayTest(int width, int height) {
  // The maker has to be set before Create so the display's device is a recording one; the cast
  // below relies on that.
  TLDisplaySetDeviceMaker(MakeRecordingDevice);
  display = TLDISPLAY::Create(TestWindow(width, height), platform::CurrentInstance());
  TLDisplay = display;
  device = static_cast<platform::gpu::RecordingDevice*>(TLDisplayDevice());
}

// The display is deleted before the global and the maker are cleared, which undoes the constructor
// in reverse.
RecordingDisplayTest::~RecordingDisplayTest() {
  delete display;
  TLDisplay = nullptr;
  TLDisplaySetDeviceMaker(nullptr);
}

GLDisplayTest::GLDisplayTest(int width, int height) {
  display = TLDISPLAY::Create(TestWindow(width, height), platform::CurrentInstance());
  TLDisplay = display;
  // EXPECT_NE does not stop the test, so a test can go on with no device; Frame then returns only
  // zeros.
  EXPECT_NE(TLDisplayDevice(), nullptr) << "no OpenGL device";
}

GLDisplayTest::~GLDisplayTest() {
  delete display;
  TLDisplay = nullptr;
}

std::vector<uint32_t> GLDisplayTest::Frame(const std::function<void()>& draw, int x, int y, int width, int height) {
  // The pixels start zeroed, so the result is all black when no device is there to read from.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  display->Clear();
  display->BeginScene();
  draw();
  display->EndScene();
  if (platform::gpu::Device* device = TLDisplayDevice()) {
    // The read comes after EndScene and before Present, so it takes the frame just drawn from the
    // back buffer.
    EXPECT_EQ(device->ReadPixels(x, y, width, height, pixels.data()), 0);
  }
  display->Present();
  // The mask drops the top byte: 0xFF336699 becomes 0x336699.
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}
