// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The graphics device's own rules: draws checked against their buffers, resources that outlive
// their device, and on the OpenGL device batching, lighting, culling and depth.
#include <gmock/gmock.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "platform/gpu/picture.h"
#include "tests/display/DisplayTestSupport.h"

namespace gpu = platform::gpu;

namespace {

// A triangle strip of n screen vertices in a buffer of exactly that size.
gpu::Buffer* ScreenBuffer(gpu::Device& device, const std::vector<gpu::ScreenVertex>& vertices) {
  gpu::Buffer* buffer = nullptr;
  EXPECT_EQ(device.CreateVertexBuffer(static_cast<uint32_t>(vertices.size() * sizeof(gpu::ScreenVertex)), gpu::VertexFormat::Screen, &buffer), 0);
  void* data = nullptr;
  EXPECT_EQ(device.Lock(buffer, 0, 0, &data), 0);
  std::memcpy(data, vertices.data(), vertices.size() * sizeof(gpu::ScreenVertex));
  EXPECT_EQ(device.Unlock(buffer), 0);
  device.SetStreamSource(buffer, sizeof(gpu::ScreenVertex));
  device.SetVertexFormat(gpu::VertexFormat::Screen);
  return buffer;
}

gpu::ScreenVertex At(float x, float y, uint32_t colour = 0xFFFFFFFFu) { return {x, y, 0.5f, 1, colour, 0, 0}; }

TEST(Device, DrawsOutsideTheirBuffersFailAndDrawNothing) {
  gpu::RecordingDevice device;
  gpu::Buffer* buffer = ScreenBuffer(device, {At(0, 0), At(0, 1), At(1, 0), At(1, 1)});
  EXPECT_EQ(device.DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2), 0);
  EXPECT_NE(device.DrawPrimitive(gpu::Primitive::TriangleStrip, 1, 2), 0);  // one vertex past the end
  EXPECT_NE(device.DrawPrimitive(gpu::Primitive::LineList, 0, 3), 0);
  EXPECT_NE(device.DrawPrimitive(gpu::Primitive::TriangleList, 0, 0), 0);
  EXPECT_NE(device.DrawPrimitive(gpu::Primitive::LineList, 0xFFFFFFFFu, 0xFFFFFFFFu), 0);
  device.SetStreamSource(buffer, 4);  // smaller than a vertex
  EXPECT_NE(device.DrawPrimitive(gpu::Primitive::LineList, 0, 1), 0);
  device.SetStreamSource(buffer, sizeof(gpu::ScreenVertex));

  gpu::Buffer* indices = nullptr;
  ASSERT_EQ(device.CreateIndexBuffer(6 * sizeof(uint16_t), &indices), 0);
  uint16_t* list = nullptr;
  ASSERT_EQ(device.Lock(indices, 0, 0, reinterpret_cast<void**>(&list)), 0);
  const uint16_t values[6] = {0, 1, 2, 2, 1, 4};  // 4 lies past the stream
  std::copy(values, values + 6, list);
  device.Unlock(indices);
  device.SetIndices(indices, 0);
  EXPECT_EQ(device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, 4, 0, 1), 0);
  EXPECT_NE(device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, 4, 0, 2), 0);
  EXPECT_NE(device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, 4, 4, 1), 0);  // past the index buffer
  device.SetIndices(indices, 2);  // every index moved past the stream's end
  EXPECT_NE(device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, 4, 0, 1), 0);

  void* data = nullptr;
  ASSERT_EQ(device.Lock(buffer, 0, 0, &data), 0);
  EXPECT_NE(device.DrawPrimitive(gpu::Primitive::LineList, 0, 1), 0);  // locked
  device.Unlock(buffer);
  EXPECT_EQ(device.draws.size(), 2u);
  EXPECT_EQ(device.GetStatistics().draws, 2u);
  gpu::Release(indices);
  gpu::Release(buffer);
}

TEST(Device, LocksStayInsideTheBuffer) {
  gpu::RecordingDevice device;
  gpu::Buffer* buffer = nullptr;
  ASSERT_EQ(device.CreateVertexBuffer(72, gpu::VertexFormat::Custom, &buffer), 0);
  void* data = nullptr;
  EXPECT_NE(device.Lock(buffer, 72, 0, &data), 0);
  EXPECT_NE(device.Lock(buffer, 36, 37, &data), 0);
  EXPECT_NE(device.Unlock(buffer), 0);  // not locked
  EXPECT_EQ(device.Lock(buffer, 36, 36, &data), 0);
  EXPECT_NE(device.Lock(buffer, 0, 0, &data), 0);  // locked already
  EXPECT_EQ(device.Unlock(buffer), 0);
  EXPECT_NE(device.CreateVertexBuffer(0, gpu::VertexFormat::Custom, &buffer), 0);
  gpu::Release(buffer);
}

TEST(Device, ResourcesOutliveTheirDeviceAndStayWithIt) {
  auto device = std::make_unique<gpu::RecordingDevice>();
  gpu::RecordingDevice other;
  gpu::Buffer* buffer = nullptr;
  gpu::Texture* texture = nullptr;
  const uint8_t pixel[4] = {1, 2, 3, 4};
  ASSERT_EQ(device->CreateVertexBuffer(36, gpu::VertexFormat::Custom, &buffer), 0);
  ASSERT_EQ(device->CreateTexture(1, 1, pixel, 1, &texture), 0);
  EXPECT_NE(other.SetTexture(0, texture), 0);
  EXPECT_NE(other.SetStreamSource(buffer, 36), 0);
  ASSERT_EQ(device->SetTexture(0, texture), 0);
  device.reset();
  EXPECT_EQ(buffer->owner, nullptr);
  EXPECT_EQ(texture->owner, nullptr);
  gpu::Release(buffer);
  gpu::Release(texture);
}

// The OpenGL device straight on the test window.
class GLDeviceTest : public testing::Test {
 protected:
  GLDeviceTest() : device(gpu::CreateOpenGLDevice(TestWindow())) {}
  // Draws a white triangle strip quad (clockwise as seen) and returns pixel (x, y) after it.
  uint32_t Pixel(int x, int y) {
    uint32_t pixel = 0;
    EXPECT_EQ(device->ReadPixels(x, y, 1, 1, &pixel), 0);
    return pixel & 0xFFFFFF;
  }

  std::unique_ptr<gpu::Device> device;
};

TEST_F(GLDeviceTest, DrawsSharingTheirStateGoAsOneBatch) {
  ASSERT_NE(device, nullptr);
  gpu::Buffer* buffer = ScreenBuffer(*device, {At(0, 0), At(10, 0)});
  device->Clear(0xFF000000u, 1);
  for (int i = 0; i < 100; ++i) device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->EndScene();
  EXPECT_EQ(device->GetStatistics().draws, 100u);
  EXPECT_EQ(device->GetStatistics().gpuDraws, 1u);

  // A state change between two draws sends the first batch on.
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->SetRenderState(gpu::RenderState::AlphaBlend, 1);  // no change
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->Present();
  EXPECT_EQ(device->GetStatistics().gpuDraws, 3u);

  // States changed and set back, states the batch does not depend on, later stages, and a stage
  // that comes to the same keep it; a change that stays between two draws splits it, also after
  // a draw that changed nothing.
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->SetRenderState(gpu::RenderState::DepthFunction, gpu::compare::Always);
  device->SetRenderState(gpu::RenderState::DepthFunction, gpu::compare::LessEqual);
  device->SetRenderState(gpu::RenderState::Lighting, 0);
  device->SetRenderState(gpu::RenderState::Fog, 1);
  device->SetTextureStageState(1, gpu::StageState::ColorOp, gpu::op::Modulate);
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->SetRenderState(gpu::RenderState::CullMode, gpu::cull::None);
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  // Without a texture, modulating by it passes the diffuse colour on, as this does.
  device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::SelectArg2);
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::SelectArg1);  // the texture's white
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);
  device->Present();
  EXPECT_EQ(device->GetStatistics().gpuDraws, 6u);
  gpu::Release(buffer);
}

// Batches go one after another into one GPU buffer: a batch that outgrows what is left of it
// goes on at its start, and a single draw larger than all of it gets a larger one.
TEST_F(GLDeviceTest, BatchesBeyondTheGpuBufferDrawAllTheirVertices) {
  ASSERT_NE(device, nullptr);
  constexpr uint32_t Lines = 100000;  // more vertices than the GPU buffer holds
  std::vector<gpu::ScreenVertex> vertices;
  for (uint32_t i = 0; i < Lines; ++i) vertices.insert(vertices.end(), {At(0, 10, 0xFFFF0000u), At(20, 10, 0xFFFF0000u)});
  vertices.insert(vertices.end(), {At(0, 20, 0xFF0000FFu), At(20, 20, 0xFF0000FFu)});
  gpu::Buffer* buffer = ScreenBuffer(*device, vertices);

  device->Clear(0xFF000000u, 1);
  device->DrawPrimitive(gpu::Primitive::LineList, 0, 1);  // red, before the batch outgrows it
  for (uint32_t i = 0; i < Lines; ++i) device->DrawPrimitive(gpu::Primitive::LineList, 2 * Lines, 1);  // blue
  EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
  EXPECT_EQ(Pixel(10, 20), 0x0000FFu);

  device->Clear(0xFF000000u, 1);
  device->DrawPrimitive(gpu::Primitive::LineList, 0, Lines + 1);  // the last line blue
  EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
  EXPECT_EQ(Pixel(10, 20), 0x0000FFu);
  device->Present();
  gpu::Release(buffer);
}

TEST_F(GLDeviceTest, LitDrawsTakeTheAmbientLightAndUnlitTheirOwnColour) {
  ASSERT_NE(device, nullptr);
  // A world quad filling the view (identity transforms: clip space x, y in -1..1).
  gpu::Buffer* buffer = nullptr;
  const gpu::CustomVertex quad[4] = {{-1, -1, 0.5f, 0, 0, -1, 0xFF40C0FFu, 0, 0}, {-1, 1, 0.5f, 0, 0, -1, 0xFF40C0FFu, 0, 0},
                                     {1, -1, 0.5f, 0, 0, -1, 0xFF40C0FFu, 0, 0}, {1, 1, 0.5f, 0, 0, -1, 0xFF40C0FFu, 0, 0}};
  ASSERT_EQ(device->CreateVertexBuffer(sizeof quad, gpu::VertexFormat::Custom, &buffer), 0);
  void* data = nullptr;
  device->Lock(buffer, 0, 0, &data);
  std::memcpy(data, quad, sizeof quad);
  device->Unlock(buffer);
  device->SetStreamSource(buffer, sizeof(gpu::CustomVertex));
  device->SetVertexFormat(gpu::VertexFormat::Custom);
  device->SetRenderState(gpu::RenderState::CullMode, gpu::cull::None);
  struct Case {
    uint32_t lighting, ambient, expected;
  };
  for (Case c : {Case{1, 0, 0x000000}, Case{1, 0xFF808080u, 0x206080}, Case{0, 0, 0x40C0FF}}) {
    device->Clear(0xFF000000u, 1);
    device->SetRenderState(gpu::RenderState::Lighting, c.lighting);
    device->SetRenderState(gpu::RenderState::Ambient, c.ambient);
    device->DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2);
    uint32_t pixel = Pixel(400, 300);
    for (int shift : {0, 8, 16}) EXPECT_NEAR((pixel >> shift) & 0xFF, (c.expected >> shift) & 0xFF, 1) << c.lighting << " " << c.ambient;
  }
  gpu::Release(buffer);
}

TEST_F(GLDeviceTest, StageArgumentsReadAMissingTextureAsOpaqueWhite) {
  ASSERT_NE(device, nullptr);
  const uint32_t diffuse = 0xFF4080C0u;
  gpu::Buffer* buffer = ScreenBuffer(*device, {At(0, 10, diffuse), At(0, 0, diffuse), At(10, 10, diffuse), At(10, 0, diffuse)});
  const uint8_t halfRed[4] = {128, 0, 0, 255};
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(1, 1, halfRed, 1, &texture), 0);
  struct Case {
    uint32_t operation, first, second;
    bool textured;
    uint32_t expected;  // 0xRRGGBB
  };
  using namespace gpu;
  for (Case c : {Case{op::Modulate, arg::Texture, arg::Diffuse, false, 0x4080C0}, Case{op::Modulate, arg::Diffuse, arg::Texture, false, 0x4080C0},
                 Case{op::SelectArg1, arg::Texture, arg::Diffuse, false, 0xFFFFFF}, Case{op::SelectArg2, arg::Diffuse, arg::Texture, false, 0xFFFFFF},
                 Case{op::Modulate, arg::Texture, arg::Texture, false, 0xFFFFFF}, Case{op::Disable, arg::Texture, arg::Texture, false, 0x4080C0},
                 Case{op::Modulate, arg::Texture, arg::Diffuse, true, 0x200000}, Case{op::SelectArg1, arg::Texture, arg::Diffuse, true, 0x800000}}) {
    device->Clear(0xFF000000u, 1);
    device->SetTexture(0, c.textured ? texture : nullptr);
    device->SetTextureStageState(0, StageState::ColorOp, c.operation);
    device->SetTextureStageState(0, StageState::ColorArg1, c.first);
    device->SetTextureStageState(0, StageState::ColorArg2, c.second);
    device->DrawPrimitive(Primitive::TriangleStrip, 0, 2);
    uint32_t pixel = Pixel(5, 5);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR((pixel >> shift) & 0xFF, (c.expected >> shift) & 0xFF, 1)
          << c.operation << " " << c.first << " " << c.second << " " << c.textured;
  }
  gpu::Release(texture);
  gpu::Release(buffer);
}

TEST_F(GLDeviceTest, CullModeDropsTrianglesByTheirWindingAsSeen) {
  ASSERT_NE(device, nullptr);
  // Clockwise as seen: top left, top right, bottom left.
  gpu::Buffer* buffer = ScreenBuffer(*device, {At(0, 0), At(20, 0), At(0, 20), At(0, 0), At(0, 20), At(20, 0)});
  struct Case {
    uint32_t cull;
    uint32_t first, second;  // does the clockwise triangle show, does the counter-clockwise one
  };
  for (Case c : {Case{gpu::cull::CounterClockwise, 1, 0}, Case{gpu::cull::Clockwise, 0, 1}, Case{gpu::cull::None, 1, 1}}) {
    device->SetRenderState(gpu::RenderState::CullMode, c.cull);
    device->Clear(0xFF000000u, 1);
    device->DrawPrimitive(gpu::Primitive::TriangleList, 0, 1);
    EXPECT_EQ(Pixel(5, 5), c.first ? 0xFFFFFFu : 0u) << c.cull;
    device->Clear(0xFF000000u, 1);
    device->DrawPrimitive(gpu::Primitive::TriangleList, 3, 1);
    EXPECT_EQ(Pixel(5, 5), c.second ? 0xFFFFFFu : 0u) << c.cull;
  }
  gpu::Release(buffer);
}

TEST(GLFrameTest, FrameIsTheSameDrawnStraightIntoTheWindowOrIntoTheFrameShownScaled) {
  // A window of its own, since it is resized: the frame goes straight into it while it has the
  // frame's size, into the frame buffer shown scaled from the first frame started after it is
  // resized, and straight into it again once it has the frame's size back.
  platform::WindowHandle window = TestWindow(320, 240);
  std::unique_ptr<gpu::Device> device(gpu::CreateOpenGLDevice(window));
  ASSERT_NE(device, nullptr);
  // Lines across, down and slanting (which end pixels they keep depends on the rows' order), and
  // a triangle.
  gpu::Buffer* buffer = ScreenBuffer(*device, {At(10, 20), At(30, 20), At(50, 10), At(50, 40), At(60, 10), At(90, 35),
                                               At(100, 10), At(140, 10), At(100, 50)});
  auto frame = [&] {
    device->Clear(0xFF000000u, 1);
    device->DrawPrimitive(gpu::Primitive::LineList, 0, 3);
    device->DrawPrimitive(gpu::Primitive::TriangleList, 6, 1);
    std::vector<uint32_t> pixels(150 * 60);
    EXPECT_EQ(device->ReadPixels(0, 0, 150, 60, pixels.data()), 0);
    device->Present();
    return pixels;
  };
  std::vector<uint32_t> straight = frame();
  EXPECT_EQ(straight[20 * 150 + 10] & 0xFFFFFF, 0xFFFFFFu);
  platform::SetClientSize(window, 480, 300);
  frame();
  EXPECT_EQ(frame(), straight) << "scaled";
  platform::SetClientSize(window, 320, 240);
  frame();
  EXPECT_EQ(frame(), straight) << "straight again";
  gpu::Release(buffer);
}

TEST(GLFrameTest, FrameFollowingTheWindowTakesItsSizeAfterTheFrameShown) {
  // A window of its own, since it is resized. Its frame follows it: after a resize the frame
  // keeps its size until the next frame starts (its clear), which has the window's; reading
  // beyond the frame fails.
  // (What a resized window shows is read back by the program tests: the offscreen driver's
  // surface keeps the window's first size.)
  platform::WindowHandle window = TestWindow(330, 220);
  ASSERT_TRUE(platform::SetFrameFollowsWindow(window, true));
  std::unique_ptr<gpu::Device> device(gpu::CreateOpenGLDevice(window));
  ASSERT_NE(device, nullptr);
  auto size = [&] {
    int width = 0, height = 0;
    EXPECT_EQ(device->GetFrameSize(&width, &height), 0);
    return std::make_pair(width, height);
  };
  auto readable = [&](int x, int y) {
    uint32_t pixel = 0;
    return device->ReadPixels(x, y, 1, 1, &pixel) == 0;
  };
  EXPECT_EQ(size(), std::make_pair(330, 220));
  for (auto [width, height] : {std::pair{500, 300}, std::pair{200, 150}, std::pair{330, 220}}) {
    platform::SetClientSize(window, width, height);
    EXPECT_NE(size(), std::make_pair(width, height)) << "until the next frame";
    device->Clear(0xFF000000u, 1);
    EXPECT_EQ(size(), std::make_pair(width, height));
    EXPECT_TRUE(readable(width - 1, height - 1)) << width;
    EXPECT_FALSE(readable(width, height - 1)) << width;
    device->Present();
  }
  platform::SetFrameFollowsWindow(window, false);
}

TEST_F(GLDeviceTest, TextureDeletedWhileItsBatchWaitsIsDrawnFirst) {
  ASSERT_NE(device, nullptr);
  const uint8_t red[4] = {255, 0, 0, 255};
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(1, 1, red, 1, &texture), 0);
  gpu::Buffer* buffer = ScreenBuffer(*device, {At(0, 10), At(0, 0), At(10, 10), At(10, 0)});
  device->Clear(0xFF000000u, 1);
  device->SetTexture(0, texture);
  device->DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2);
  gpu::Release(texture);
  EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
  gpu::Release(buffer);
}

TEST_F(GLDeviceTest, SmallerLevelsOfATextureHoldTheMeansOfTheLargerOnes) {
  ASSERT_NE(device, nullptr);
  // 4 x 4 texels, red on the left half and blue on the right: level 1 is a red and a blue column,
  // level 2 their mean.
  std::vector<uint8_t> texels;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texels.insert(texels.end(), {uint8_t(x < 2 ? 255 : 0), 0, uint8_t(x < 2 ? 0 : 255), 255});
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, texels.data(), 3, &texture), 0);
  device->SetTexture(0, texture);
  device->SetTextureStageState(0, gpu::StageState::MinFilter, gpu::filter::Point);
  device->SetTextureStageState(0, gpu::StageState::MipFilter, gpu::filter::Point);
  struct Case {
    float repeats;      // the texture across 8 pixels: 2 shows level 0, 4 level 1, 8 level 2
    int x;
    uint32_t expected;  // 0xRRGGBB
  };
  for (Case c : {Case{2, 1, 0xFF0000}, Case{4, 0, 0xFF0000}, Case{4, 1, 0x0000FF}, Case{8, 3, 0x800080}}) {
    float u = c.repeats;
    gpu::Buffer* buffer = ScreenBuffer(*device, {{0, 8, 0.5f, 1, 0xFFFFFFFFu, 0, u}, {0, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                                                 {8, 8, 0.5f, 1, 0xFFFFFFFFu, u, u}, {8, 0, 0.5f, 1, 0xFFFFFFFFu, u, 0}});
    device->Clear(0xFF000000u, 1);
    device->DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2);
    uint32_t pixel = Pixel(c.x, 4);
    for (int shift : {0, 8, 16}) EXPECT_NEAR((pixel >> shift) & 0xFF, (c.expected >> shift) & 0xFF, 1) << c.repeats << " " << c.x;
    gpu::Release(buffer);
  }
  gpu::Release(texture);
}

TEST(Picture, HalvingTakesTheRoundedMeanOfEachTwoByTwo) {
  struct Case {
    uint32_t width, height;
    std::vector<uint8_t> grey;  // one channel, repeated into all four
    uint32_t halfWidth, halfHeight;
    std::vector<uint8_t> halfGrey;
  };
  for (const Case& c : {Case{2, 2, {0, 1, 1, 0}, 1, 1, {1}},  // 0.5 rounds up
                        Case{2, 2, {0, 0, 1, 0}, 1, 1, {0}},
                        Case{4, 2, {10, 20, 0, 0, 30, 40, 0, 4}, 2, 1, {25, 1}},
                        Case{3, 1, {10, 20, 250}, 1, 1, {15}},  // an odd side leaves its last column out
                        Case{1, 1, {7}, 1, 1, {7}}}) {
    gpu::Picture picture{c.width, c.height, {}};
    for (uint8_t value : c.grey) picture.rgba.insert(picture.rgba.end(), 4, value);
    gpu::Picture half = gpu::HalvePicture(picture);
    EXPECT_EQ(half.width, c.halfWidth);
    EXPECT_EQ(half.height, c.halfHeight);
    std::vector<uint8_t> expected;
    for (uint8_t value : c.halfGrey) expected.insert(expected.end(), 4, value);
    EXPECT_EQ(half.rgba, expected) << c.width << "x" << c.height;
  }
}

}  // namespace
