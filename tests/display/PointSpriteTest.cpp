// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Point sprites on the recording device.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "tests/display/DisplayTestSupport.h"

namespace gpu = platform::gpu;
using testing::IsEmpty;

namespace {

// Each test below works on the recording device. Its `draws` keeps every draw together with the
// device state at that moment, `calls` logs device calls as text, and `liveBuffers` and
// `liveTextures` count what is still allocated.
class PointSpriteTest : public RecordingDisplayTest {
 protected:
  // The scene is begun before any test body runs, so every point sprite draw finds the camera
  // already in place; the world-matrix checks below compare against the View transform that this
  // call leaves on the device.
  PointSpriteTest() { display->BeginScene(); }  // places the camera
  // Each call writes an opaque white TGA to the same path, overwriting the previous one, and loads
  // it through the formatting Create. A picture's size therefore reaches the sprite only through
  // its file.
  TLPOINTSPRITE* FromPicture(int width, int height) {
    std::string path = WriteTga(folder.Path() + "/picture.tga", width, height, [](int, int) { return 0xFFFFFFFFu; });
    return TLPOINTSPRITE::Create("%s", path.c_str());
  }
};

// The scale comes from the picture's shape: the longer side gets 1 and the shorter side gets its
// share of the longer, while the size stays at 1.
TEST_F(PointSpriteTest, LongerSideOfThePictureGetsScaleOne) {
  struct Case {
    int width, height;
    float scaleX, scaleY;
  };
  // 64 x 32 gives X 1 and Y 32 / 64 = 0.5; 32 x 64 gives the mirror of that; a square 16 x 16
  // gives 1 on both axes.
  for (Case c : {Case{64, 32, 1.0f, 0.5f}, Case{32, 64, 0.5f, 1.0f}, Case{16, 16, 1.0f, 1.0f}}) {
    TLPOINTSPRITE* sprite = FromPicture(c.width, c.height);
    EXPECT_EQ(sprite->GetScaleX(), c.scaleX) << c.width << "x" << c.height;
    EXPECT_EQ(sprite->GetScaleY(), c.scaleY) << c.width << "x" << c.height;
    EXPECT_EQ(sprite->GetSize(), 1.0f);
    delete sprite;
  }
  // With no picture, or a file that cannot be found, there is no shape to go by, so both scales
  // fall back to 1.
  TLPOINTSPRITE* plain = TLPOINTSPRITE::Create(nullptr);
  TLPOINTSPRITE* missing = TLPOINTSPRITE::Create("%s/none.tga", folder.Path().c_str());
  for (TLPOINTSPRITE* sprite : {plain, missing}) {
    EXPECT_EQ(sprite->GetScaleX(), 1.0f);
    EXPECT_EQ(sprite->GetScaleY(), 1.0f);
    delete sprite;
  }
}

// Each setter changes only what it names: SetScale sets both axes, SetScaleY leaves X alone, and
// SetSize touches neither scale.
TEST_F(PointSpriteTest, ScaleSettersStoreTheirScales) {
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create(nullptr);
  sprite->SetScale(0.5f);
  EXPECT_EQ(sprite->GetScaleX(), 0.5f);
  EXPECT_EQ(sprite->GetScaleY(), 0.5f);
  sprite->SetScaleY(0.02f);
  EXPECT_EQ(sprite->GetScaleX(), 0.5f);
  EXPECT_EQ(sprite->GetScaleY(), 0.02f);
  sprite->SetScaleX(3);
  sprite->SetSize(2);
  EXPECT_EQ(sprite->GetScaleX(), 3.0f);
  EXPECT_EQ(sprite->GetSize(), 2.0f);
  delete sprite;
}

// A 64 x 32 picture gives scales 1 and 0.5, so the quad's half-extents are 1 and 0.5. Its vertices
// stay in the sprite's own plane (z 0, normal facing -z), and the world matrix carries them to the
// position.
TEST_F(PointSpriteTest, QuadLiesInTheCameraPlaneWithItsCornersHalfATurnRound) {
  TLPOINTSPRITE* sprite = FromPicture(64, 32);
  sprite->SetPosition({1, 2, 3});
  sprite->SetCornerColor(TLSPRITE_CORNER_TOPLEFT, TLCOLOR4(1, 0, 0, 255));
  sprite->SetCornerColor(TLSPRITE_CORNER_TOPRIGHT, TLCOLOR4(2, 0, 0, 255));
  sprite->SetCornerColor(TLSPRITE_CORNER_BOTTOMLEFT, TLCOLOR4(3, 0, 0, 255));
  sprite->SetCornerColor(TLSPRITE_CORNER_BOTTOMRIGHT, TLCOLOR4(4, 0, 0, 255));
  sprite->Draw(true);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.primitive, gpu::Primitive::TriangleStrip);
  struct Expected {
    float x, y;
    uint32_t colour;
    float u, v;
  };
  // Top right, bottom right, top left, bottom left as seen from the camera.
  const Expected expected[4] = {{1, 0.5f, 0xFF030000u, 1, 0}, {1, -0.5f, 0xFF010000u, 1, 1}, {-1, 0.5f, 0xFF040000u, 0, 0}, {-1, -0.5f, 0xFF020000u, 0, 1}};
  // Four vertices make the two triangles of the strip.
  ASSERT_EQ(draw.custom.size(), 4u);
  // The colours land diagonally opposite their corners. The vertex at top right as seen gets the
  // bottom-left colour (3), bottom right gets top left (1), top left gets bottom right (4) and
  // bottom left gets top right (2); u and v still put the picture's top right at top right.
  for (int i = 0; i < 4; ++i) {
    const gpu::CustomVertex& vertex = draw.custom[i];
    EXPECT_EQ(vertex.x, expected[i].x) << i;
    EXPECT_EQ(vertex.y, expected[i].y) << i;
    EXPECT_EQ(vertex.z, 0) << i;
    EXPECT_EQ(vertex.nz, -1) << i;
    EXPECT_EQ(vertex.diffuse, expected[i].colour) << i;
    EXPECT_EQ(vertex.tu, expected[i].u) << i;
    EXPECT_EQ(vertex.tv, expected[i].v) << i;
  }
  // The world's rows: the camera's right, up and viewing directions (the view's columns), then
  // the position.
  const auto& world = draw.state.transforms[static_cast<int>(gpu::Transform::World)].m;
  // The world rotation is the transpose of the view rotation. For a rotation that is its inverse,
  // so the quad's own axes become the camera's right, up and viewing directions and the quad
  // always faces the camera.
  const auto& view = device->State().transforms[static_cast<int>(gpu::Transform::View)].m;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) EXPECT_NEAR(world[row][column], view[column][row], 1e-5);
    EXPECT_EQ(world[row][3], 0);
  }
  EXPECT_EQ(world[3][0], 1);
  EXPECT_EQ(world[3][1], 2);
  EXPECT_EQ(world[3][2], 3);
  EXPECT_EQ(world[3][3], 1);
  // With a picture bound, stage 0 modulates the texture by the corner colours.
  EXPECT_NE(draw.state.textures[0], nullptr);
  EXPECT_EQ(draw.state.Get(0, gpu::StageState::ColorOp), gpu::op::Modulate);
  delete sprite;
}

// A default point sprite draws with depth testing on, depth writing off, lighting off and alpha
// blending on. With no picture, stage 0 just selects the diffuse colour.
TEST_F(PointSpriteTest, DepthSwitchesHoldForTheDrawAndWritingComesBackAfter) {
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create(nullptr);
  EXPECT_TRUE(device->State().Get(gpu::RenderState::DepthTest));
  sprite->Draw(true);
  EXPECT_EQ(device->draws[0].state.Get(gpu::RenderState::DepthTest), 1u);
  EXPECT_EQ(device->draws[0].state.Get(gpu::RenderState::DepthWrite), 0u);
  EXPECT_EQ(device->draws[0].state.Get(gpu::RenderState::Lighting), 0u);
  EXPECT_EQ(device->draws[0].state.Get(gpu::RenderState::AlphaBlend), 1u);
  EXPECT_EQ(device->draws[0].state.Get(0, gpu::StageState::ColorOp), gpu::op::SelectArg1);

  sprite->SetDepthTest(false);
  sprite->SetDepthWrite(false);
  sprite->Draw(true);
  EXPECT_EQ(device->draws[1].state.Get(gpu::RenderState::DepthTest), 0u);
  // After the draw, depth writing, lighting and counter-clockwise culling are back to their
  // defaults. The depth test keeps the value the last draw set, so a later draw sees it off.
  const gpu::DeviceState& after = device->State();
  EXPECT_EQ(after.Get(gpu::RenderState::DepthTest), 0u);
  EXPECT_EQ(after.Get(gpu::RenderState::DepthWrite), 1u);
  EXPECT_EQ(after.Get(gpu::RenderState::Lighting), 1u);
  EXPECT_EQ(after.Get(gpu::RenderState::CullMode), gpu::cull::CounterClockwise);
  delete sprite;
}

// Draw(false) skips binding. Clearing the call log after the pictured draw makes the count cover
// only the plain sprite's draw.
TEST_F(PointSpriteTest, DrawWithoutBindingKeepsTheBoundTexture) {
  TLPOINTSPRITE* pictured = FromPicture(8, 8);
  TLPOINTSPRITE* plain = TLPOINTSPRITE::Create(nullptr);
  pictured->Draw(true);
  device->calls.clear();
  plain->Draw(false);
  EXPECT_EQ(std::count_if(device->calls.begin(), device->calls.end(), [](const std::string& call) { return call.rfind("SetTexture ", 0) == 0; }), 0);
  // The stages follow the sprite's own picture, whatever is bound.
  EXPECT_NE(device->draws[1].state.textures[0], nullptr);
  // The leftover texture is still bound, yet the plain sprite's stage stays SelectArg1, so the
  // stage setup follows the sprite and not the binding.
  EXPECT_EQ(device->draws[1].state.Get(0, gpu::StageState::ColorOp), gpu::op::SelectArg1);
  delete plain;
  delete pictured;
}

// Creation already reported the missing file. Clearing the reports leaves only what Draw would
// add, which must be nothing.
TEST_F(PointSpriteTest, BrokenPointSpriteNeitherDrawsNorReports) {
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create("%s/none.tga", folder.Path().c_str());
  recorder.reports.clear();
  sprite->Draw(true);
  EXPECT_THAT(device->draws, IsEmpty());
  EXPECT_THAT(recorder.reports, IsEmpty());
  delete sprite;
}

// The reports come in call order. The 300-character name first overflows the format buffer, then
// the cut name is not found. Corner 4 lies past the last corner and -1 before the first. Marking
// "Lock" as failing makes the plain sprite's first draw fail on its vertex buffer, reported at
// level 1.
TEST_F(PointSpriteTest, ReportsCarryThePointSpriteTag) {
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create("%s", std::string(300, 'p').c_str());
  sprite->SetCornerOpacity(4, 0);
  sprite->SetCornerColor(-1, TLCOLOR3());
  sprite->SetCornerColor(-1, TLCOLOR4());
  device->failing.insert("Lock");
  TLPOINTSPRITE* plain = TLPOINTSPRITE::Create(nullptr);
  plain->Draw(true);
  std::vector<std::string> messages;
  for (const auto& report : recorder.reports) messages.push_back(report.message);
  EXPECT_THAT(messages, testing::ElementsAre("[TLPointSprite] Internal Buffer Exceeded", testing::StartsWith("File not found: ppp"),
                                             "[TLPointSprite] Corner out of range in SetCornerOpacity",
                                             "[TLPointSprite] Corner out of range in SetCornerColor",
                                             "[TLPointSprite] Corner out of range in SetCornerColor",
                                             "[TLPointSprite] Lock Failed on vertex buffer for sprite"));
  EXPECT_EQ(recorder.reports.back().condition, "PointSpriteVertexBuffer->Lock( 0, 0, (BYTE**)&pVertices, D3DLOCK_DISCARD ) != 0");
  EXPECT_EQ(recorder.reports.back().level, 1);
  delete plain;
  delete sprite;
}

// A single point sprite owns the shared vertex buffer, so deleting it frees the buffer. The next
// point sprite's draw creates a new one, which is why the creation call appears twice.
TEST_F(PointSpriteTest, SharedBufferGoesWithTheLastPointSprite) {
  TLPOINTSPRITE* first = TLPOINTSPRITE::Create(nullptr);
  first->Draw(true);
  int buffers = device->liveBuffers;
  delete first;
  EXPECT_EQ(device->liveBuffers, buffers - 1);
  TLPOINTSPRITE* second = TLPOINTSPRITE::Create(nullptr);
  second->Draw(true);
  EXPECT_EQ(std::count(device->calls.begin(), device->calls.end(), "CreateVertexBuffer 144 Custom"), 2);
  delete second;
}

}  // namespace
