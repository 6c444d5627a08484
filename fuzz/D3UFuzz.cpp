// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Reads arbitrary bytes as a D3U file through TLOBJECT3D::Load and draws what was read on the
// recording device, which refuses any draw that would read outside its buffers. Pictures named
// by the input are not opened: the device fails every picture it is asked for.
#include <cstdint>
#include <string>

#include "engine/display/TLDisplay.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gpu/recording_device.h"

namespace {

std::string inputPath;
platform::gpu::RecordingDevice* device = nullptr;

platform::gpu::Device* MakeDevice(platform::WindowHandle) {
  device = new platform::gpu::RecordingDevice;
  device->failing = {"CreateTextureFromFile"};
  return device;
}


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  inputPath = InputFile("d3u-fuzz") + ".d3u";
  IgnoreReports();
  TLDisplaySetDeviceMaker(MakeDevice);
  TLDisplay = TLDISPLAY::Create(nullptr, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(inputPath, data, size);
  TLOBJECT3D* object = TLOBJECT3D::Create();
  object->Load(inputPath.c_str());
  object->SetTextureOffsetU(0.5f);
  object->Draw();
  delete object;
  device->calls.clear();
  device->draws.clear();
  return 0;
}
