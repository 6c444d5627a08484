// Reads arbitrary bytes as a D3U file through TLOBJECT3D::Load and draws what was read on the
// recording device, which refuses any draw that would read outside its buffers. Pictures named
// by the input are not opened: the device fails every picture it is asked for.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/display/TLDisplay.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "engine/report/TLReportTesting.h"
#include "platform/gpu/recording_device.h"

namespace {

std::string inputPath;
platform::gpu::RecordingDevice* device = nullptr;

platform::gpu::Device* MakeDevice(platform::WindowHandle) {
  device = new platform::gpu::RecordingDevice;
  device->failing = {"CreateTextureFromFile"};
  return device;
}

// Nobody is there to answer: each report site is ignored after its first report.
int IgnoreAndContinue(const TLREPORT&) { return 2; }
void Silent(int) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("TMPDIR");
  inputPath = std::string(folder ? folder : "/tmp") + "/d3u-fuzz-" + std::to_string(getpid()) + ".d3u";
  TLReportSetDialogAnswer(IgnoreAndContinue);
  TLReportSetBeep(Silent);
  TLDisplaySetDeviceMaker(MakeDevice);
  TLDisplay = TLDISPLAY::Create(nullptr, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(inputPath.c_str(), "wb");
  if (!file) __builtin_trap();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  TLOBJECT3D* object = TLOBJECT3D::Create();
  object->Load(inputPath.c_str());
  object->SetTextureOffsetU(0.5f);
  object->Draw();
  delete object;
  device->calls.clear();
  device->draws.clear();
  return 0;
}
