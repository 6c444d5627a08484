// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A small program on the engine that shows the debug menu with a few watches, for the
// whole-program test (debug_menu.sh) to click with the real mouse. On its standard output it
// says what the test checks: each watch's value when it changes ("Counter 6") and, whenever the
// shown frame changes, what lies in the menu's corner of it, between the lines "layout" and
// "end":
//   box <x> <y> open|closed    a grey fold box whose top-left corner is (x, y)
//   stepper <x> <y>            a white stepper box
//   toggle <x> <y> red|green   a bool's box
//   row <y> <x> <top>          in the band of rows [y, y + 10): the leftmost drawn pixel that is
//                              not a box's, and the top of what is drawn from there
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/TLEngine.h"
#include "engine/core/TLProcess/TLProcess.h"
#include "engine/display/TLDisplayTesting.h"
#include "platform/gpu/gl_device.h"

namespace gpu = platform::gpu;

namespace {

constexpr int frameWidth = 200, frameHeight = 80;
std::vector<uint32_t> shown(frameWidth * frameHeight);  // the corner of the last frame shown

// The OpenGL device, keeping the corner of every frame as it is shown.
class CapturingDevice final : public gpu::Device {
 public:
  explicit CapturingDevice(gpu::Device* device) : device(device) {}
  ~CapturingDevice() override { delete device; }

  int Present() override {
    device->ReadPixels(0, 0, frameWidth, frameHeight, shown.data());
    return device->Present();
  }
  int Clear(uint32_t argb, float depth) override { return device->Clear(argb, depth); }
  int BeginScene() override { return device->BeginScene(); }
  int EndScene() override { return device->EndScene(); }
  int SetTransform(gpu::Transform transform, const gpu::Matrix& matrix) override {
    return device->SetTransform(transform, matrix);
  }
  int SetRenderState(gpu::RenderState state, uint32_t value) override { return device->SetRenderState(state, value); }
  int SetTextureStageState(uint32_t stage, gpu::StageState state, uint32_t value) override {
    return device->SetTextureStageState(stage, state, value);
  }
  int SetTexture(uint32_t stage, gpu::Texture* texture) override { return device->SetTexture(stage, texture); }
  int CreateVertexBuffer(uint32_t bytes, gpu::VertexFormat format, gpu::Buffer** buffer) override {
    return device->CreateVertexBuffer(bytes, format, buffer);
  }
  int CreateIndexBuffer(uint32_t bytes, gpu::Buffer** buffer) override { return device->CreateIndexBuffer(bytes, buffer); }
  int Lock(gpu::Buffer* buffer, uint32_t offset, uint32_t bytes, void** data) override {
    return device->Lock(buffer, offset, bytes, data);
  }
  int Unlock(gpu::Buffer* buffer) override { return device->Unlock(buffer); }
  int SetStreamSource(gpu::Buffer* buffer, uint32_t stride) override { return device->SetStreamSource(buffer, stride); }
  int SetVertexFormat(gpu::VertexFormat format) override { return device->SetVertexFormat(format); }
  int SetIndices(gpu::Buffer* buffer, uint32_t baseVertex) override { return device->SetIndices(buffer, baseVertex); }
  int DrawPrimitive(gpu::Primitive primitive, uint32_t startVertex, uint32_t primitiveCount) override {
    return device->DrawPrimitive(primitive, startVertex, primitiveCount);
  }
  int DrawIndexedPrimitive(gpu::Primitive primitive, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                           uint32_t primitiveCount) override {
    return device->DrawIndexedPrimitive(primitive, minIndex, vertexCount, startIndex, primitiveCount);
  }
  int CreateTextureFromFile(const char* path, int mipLevels, gpu::Texture** texture) override {
    return device->CreateTextureFromFile(path, mipLevels, texture);
  }
  int CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, int mipLevels, gpu::Texture** texture) override {
    return device->CreateTexture(width, height, rgba, mipLevels, texture);
  }
  int ReadPixels(int x, int y, int width, int height, uint32_t* argb) override {
    return device->ReadPixels(x, y, width, height, argb);
  }
  gpu::Statistics GetStatistics() const override { return device->GetStatistics(); }
  void Forget(gpu::Buffer* buffer) override { device->Forget(buffer); }
  void Forget(gpu::Texture* texture) override { device->Forget(texture); }

 private:
  gpu::Device* device;
};

gpu::Device* MakeCapturingDevice(platform::WindowHandle window) {
  gpu::Device* device = gpu::CreateOpenGLDevice(window);
  return device ? new CapturingDevice(device) : nullptr;
}

uint32_t At(int x, int y) { return shown[static_cast<size_t>(y) * frameWidth + x] & 0xFFFFFF; }

// The boxes of the menu, known by their top and left edges of one colour meeting at (x, y) (the
// bottom edge of a control box may lie under the next row's text).
struct Box {
  int x, y;
  uint32_t colour;
};
std::vector<Box> FindBoxes() {
  std::vector<Box> boxes;
  for (int y = 0; y + 8 < frameHeight; ++y)
    for (int x = 0; x + 8 < frameWidth; ++x) {
      uint32_t colour = At(x, y);
      bool box = colour != 0;
      for (int i = 1; i < 8 && box; ++i) box = At(x, y + i) == colour && At(x + i, y) == colour;
      if (box) boxes.push_back({x, y, colour});
    }
  return boxes;
}
// Whether the pixel is part of a box: of its colour, within its square.
bool OfABox(const std::vector<Box>& boxes, int x, int y) {
  for (const Box& box : boxes)
    if (x >= box.x && x <= box.x + 9 && y >= box.y && y <= box.y + 9 && At(x, y) == box.colour) return true;
  return false;
}

std::string Describe(const Box& box) {
  std::string where = std::to_string(box.x) + " " + std::to_string(box.y);
  switch (box.colour) {
    case 0x646464: return "box " + where + (At(box.x + 4, box.y + 5) == box.colour ? " closed\n" : " open\n");
    case 0xFFFFFF: return "stepper " + where + "\n";
    case 0xFF0000: return "toggle " + where + " red\n";
    case 0x00FF00: return "toggle " + where + " green\n";
    default: return "square " + where + "\n";
  }
}

// The boxes, then the rows: in each band of rows [y, y + 10), the leftmost pixel drawn that is
// not a box's and the top of what is drawn from there.
std::string Layout() {
  std::vector<Box> boxes = FindBoxes();
  std::string layout;
  for (const Box& box : boxes) layout += Describe(box);
  auto drawn = [&](int x, int y) { return At(x, y) != 0 && !OfABox(boxes, x, y); };
  for (int band = 0; band + 10 <= frameHeight; band += 10) {
    int left = frameWidth, top = -1;
    for (int y = band; y < band + 10; ++y)
      for (int x = 0; x < left; ++x)
        if (drawn(x, y)) left = x;
    if (left == frameWidth) continue;
    for (int y = band; y < band + 10 && top < 0; ++y)
      for (int x = left; x < left + 3 && top < 0; ++x)
        if (drawn(x, y)) top = y;
    layout += "row " + std::to_string(band) + " " + std::to_string(left) + " " + std::to_string(top) + "\n";
  }
  return layout;
}

template <class T>
void SayWhenChanged(const char* name, T value, T& said, bool& first) {
  if (!first && value == said) return;
  std::printf("%s %d\n", name, static_cast<int>(value));
  std::fflush(stdout);
  said = value;
}

// The watched variables.
int counter = 7;
bool flag = false;
short count16 = 16;
float speed = 1.5f;

}  // namespace

TLMAINPROCESS::TLMAINPROCESS() {
  TLDEBUGMENU::GetOrCreateTreeNode("Demo/Nested")->Register("Speed", &speed);
  TLDEBUGTREENODE* demo = TLDEBUGMENU::GetOrCreateTreeNode("Demo");
  demo->Register("Counter", &counter);
  demo->Register("Flag", &flag);
  demo->Register("Count16", &count16);
  TLDebugMenuInstance->SetVisible(true);
}

TLMAINPROCESS::~TLMAINPROCESS() = default;

// Says what changed since the last frame: the watches and the frame shown last.
bool TLMAINPROCESS::Update() {
  static bool first = true;
  static int saidCounter;
  static bool saidFlag;
  static short saidCount16;
  static std::string saidLayout;
  SayWhenChanged("Counter", counter, saidCounter, first);
  SayWhenChanged("Flag", flag, saidFlag, first);
  SayWhenChanged("Count16", count16, saidCount16, first);
  first = false;
  std::string layout = Layout();
  if (layout != saidLayout) {
    std::printf("layout\n%send\n", layout.c_str());
    std::fflush(stdout);
    saidLayout = layout;
  }
  return true;
}

int main() {
  TLDisplaySetDeviceMaker(MakeCapturingDevice);
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
