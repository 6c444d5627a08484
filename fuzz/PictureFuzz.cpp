// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The picture loader over arbitrary files (TGA, PNG, BMP and JPEG are told apart by their
// content): the input is read as a picture, then as the picture of a sprite drawn on the recording
// device. Beyond the sanitizers' checks it stops when a picture read has sides
// beyond the limit or pixels that do not match its sides.
#include <cstdint>
#include <string>

#include "engine/display/TLDisplay.h"
#include "engine/display/TLDisplayTesting.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gpu/picture.h"
#include "platform/gpu/recording_device.h"

namespace {

std::string inputPath;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

platform::gpu::Device* MakeDevice(platform::WindowHandle) { return new platform::gpu::RecordingDevice; }


bool SidesFit(float width, float height) {
  return width >= 1 && height >= 1 && width <= platform::gpu::MaxPictureSide && height <= platform::gpu::MaxPictureSide;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  inputPath = InputFile("picture-fuzz");
  IgnoreReports();
  TLDisplaySetDeviceMaker(MakeDevice);
  TLDisplay = TLDISPLAY::Create(nullptr, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(inputPath, data, size);

  platform::gpu::Picture picture;
  if (platform::gpu::LoadPicture(inputPath.c_str(), &picture)) {
    Require(SidesFit(static_cast<float>(picture.width), static_cast<float>(picture.height)));
    Require(picture.rgba.size() == size_t{picture.width} * picture.height * 4);
  }
  TLSPRITE* sprite = TLSPRITE::Create("%s", inputPath.c_str());
  Require(sprite->IsLoaded() == (picture.width > 0));
  if (sprite->IsLoaded()) Require(SidesFit(sprite->GetImageWidth(), sprite->GetImageHeight()));
  sprite->Draw(0, 0);
  delete sprite;
  return 0;
}
