// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLScreenshot.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/display/TLDisplay.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/report/TLReport.h"
#include "platform/debug/debug.h"
#include "platform/gpu/picture.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t LineMilliseconds = 4000;  // long enough to read a path

std::string line;
uint32_t lineTime = 0;

// "screenshot 2026-12-13 22-50-07.png" in folder, or with " (2)", " (3)"... when taken within
// the same second as another.
fs::path FreeName(const fs::path& folder, std::time_t when) {
  char stamp[64];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stamp, sizeof stamp, "screenshot %Y-%m-%d %H-%M-%S", &local);
  fs::path path = folder / (std::string(stamp) + ".png");
  std::error_code error;
  for (int copy = 2; fs::exists(path, error); ++copy)
    path = folder / (std::string(stamp) + " (" + std::to_string(copy) + ").png");
  return path;
}

// The device's 0xAARRGGBB pixels as an opaque picture (the back buffer's alpha means nothing on screen).
platform::gpu::Picture OpaquePicture(const std::vector<uint32_t>& argb, int width, int height) {
  platform::gpu::Picture picture{static_cast<uint32_t>(width), static_cast<uint32_t>(height), {}};
  picture.rgba.reserve(argb.size() * 4);
  for (uint32_t pixel : argb) picture.rgba.insert(picture.rgba.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255});
  return picture;
}

}  // namespace

std::string TLSaveScreenshot(platform::gpu::Device* device, int width, int height, const std::string& folder,
                             std::time_t when) {
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
  if (device == nullptr || width <= 0 || height <= 0 || device->ReadPixels(0, 0, width, height, argb.data()) != 0) {
    TL_REPORT_LINE(1, "ReadPixels failed", "[Screenshot] The frame could not be read");
    return "";
  }
  std::error_code error;
  fs::create_directories(folder, error);
  std::string path = FreeName(folder, when).string();
  if (!platform::gpu::SavePng(path.c_str(), OpaquePicture(argb, width, height))) {
    TL_REPORT_LINE(1, "SavePng failed", "[Screenshot] The picture file could not be written");
    return "";
  }
  return path;
}

void TLTakeScreenshot(const std::string& folder, uint32_t now) {
  std::string path =
      TLSaveScreenshot(TLDisplayDevice(), TLDisplay->GetWidth(), TLDisplay->GetHeight(), folder, std::time(nullptr));
  line = path.empty() ? "Screenshot could not be saved" : "Screenshot saved to " + path;
  lineTime = now;
  platform::DebugOutput((line + "\n").c_str());
}

std::string TLScreenshotLine(uint32_t now) {
  return !line.empty() && now - lineTime < LineMilliseconds ? line : "";
}
