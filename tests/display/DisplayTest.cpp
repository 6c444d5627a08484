// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The display on the recording device: creation, the frame, lines, the camera.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/display/TLDisplay_Private.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "tests/display/DisplayTestSupport.h"

namespace gpu = platform::gpu;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Searches the device's recorded call strings for an entry equal to the whole of call; a call that
// only starts with it does not count.
bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// RenderState reads one render state from a device state, and Stage reads a stage state from stage
// 0 only, so the tests below never look at later stages.
uint32_t RenderState(const gpu::DeviceState& state, gpu::RenderState which) { return state.Get(which); }
uint32_t Stage(const gpu::DeviceState& state, gpu::StageState which) { return state.Get(0, which); }

// Compares all sixteen entries within 1e-4, and each failure names its row and column so a wrong
// projection or view entry can be found at once.
void ExpectMatrixNear(const gpu::Matrix& actual, const gpu::Matrix& expected) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(actual.m[row][column], expected.m[row][column], 1e-4) << "row " << row << " column " << column;
}

TEST(Colour, DefaultsAreOpaqueWhiteAndPackAsArgb) {
  TLCOLOR4 white;
  EXPECT_EQ(white.Packed(), 0xFFFFFFFFu);
  // Packed puts the fourth constructor argument in the top byte and the first three below it in
  // order, so (1, 2, 3, 4) gives 0x04010203.
  EXPECT_EQ(TLCOLOR4(1, 2, 3, 4).Packed(), 0x04010203u);
  TLCOLOR3 three;
  // The three default channels must add up to 3 * 255, the total of full white.
  EXPECT_EQ(three.r + three.g + three.b, 3 * 255);
  TLCOLOR4 copy;
  copy = TLCOLOR4(9, 8, 7, 6);
  EXPECT_EQ(copy.Packed(), 0x06090807u);
}

// EXPECT_FLOAT_EQ allows only a few units in the last place, so it suits the exact sums and
// products below; the label tells which case failed.
void ExpectVector(TLVECTOR3 actual, TLVECTOR3 expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

TEST(Vector, ArithmeticWorksComponentByComponent) {
  // Checks that the vector is exactly three floats with no padding.
  static_assert(sizeof(TLVECTOR3) == 3 * sizeof(float));
  TLVECTOR3 a{1, 2, 3}, b{4, -5, 6};
  struct Case {
    const char* what;
    TLVECTOR3 actual, expected;
  };
  // Cross(a, b) worked through: (2*6 - 3*(-5), 3*4 - 1*6, 1*(-5) - 2*4) = (27, 6, -13), and
  // swapping the operands flips every sign. Normalizing the zero vector must give zero, not NaN.
  for (const Case& c : {Case{"a + b", a + b, {5, -3, 9}}, Case{"a - b", a - b, {-3, 7, -3}}, Case{"-a", -a, {-1, -2, -3}},
                        Case{"a * 2", a * 2, {2, 4, 6}}, Case{"2 * a", 2 * a, {2, 4, 6}}, Case{"b / 2", b / 2, {2, -2.5f, 3}},
                        Case{"x cross y", Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}},
                        Case{"a cross b", Cross(a, b), {27, 6, -13}}, Case{"b cross a", Cross(b, a), {-27, -6, 13}},
                        Case{"normalized", Normalized({3, 0, 4}), {0.6f, 0, 0.8f}},
                        Case{"normalized zero", Normalized({0, 0, 0}), {0, 0, 0}}})
    ExpectVector(c.actual, c.expected, c.what);

  // 1*4 + 2*(-5) + 3*6 = 12; a cross product is perpendicular to its operands, so its dot with a
  // is 0; 9 + 16 + 144 = 169 gives length 13.
  EXPECT_FLOAT_EQ(Dot(a, b), 12);
  EXPECT_FLOAT_EQ(Dot(Cross(a, b), a), 0);
  EXPECT_FLOAT_EQ(Length({3, 4, 12}), 13);
  TLVECTOR3 v = a;
  v += b;
  ExpectVector(v, {5, -3, 9}, "+=");
  (v -= b) *= 3;
  ExpectVector(v, {3, 6, 9}, "-= then *=");
}

using DisplayTest = RecordingDisplayTest;

TEST_F(DisplayTest, CreationMakesTheSharedBuffersTheCameraAndMeasuresTheWindowOnce) {
  // Creation makes only these two device calls: the shared vertex buffer, which holds 10000
  // vertices at the 36 bytes each that the 72-byte line buffer implies, and a 40000-byte index
  // buffer.
  EXPECT_THAT(device->calls, ElementsAre("CreateVertexBuffer 360000 Custom", "CreateIndexBuffer 40000"));
  EXPECT_EQ(static_cast<TLDISPLAY*>(TLDisplayPrivate), display);
  ASSERT_NE(display->Camera, nullptr);
  EXPECT_EQ(display->GetWidth(), 800);
  EXPECT_EQ(display->GetHeight(), 600);
  // The size is measured once at creation, so resizing the shared test window afterwards must not
  // change the reported 800 x 600.
  platform::SetClientSize(TestWindow(), 640, 480);
  EXPECT_EQ(display->GetWidth(), 800);
  EXPECT_EQ(display->GetHeight(), 600);
  // Puts the shared window back to 800 x 600 so that later tests start from the same size.
  platform::SetClientSize(TestWindow(), 800, 600);
  EXPECT_THAT(recorder.reports, IsEmpty());
}

// A display on a window whose frame follows its size: the frame, the projection and the view of
// the frame take the window's size at the next BeginScene, and the UI scale goes with the height.
class DisplayFollowingTheWindow : public RecordingDisplayTest {
 protected:
  // Creates the display at 640 x 480 and turns frame following on. The destructor turns it off,
  // restores the window size and passes 0 to TLSetUiScale, which the test below shows returns the
  // scale to the frame height.
  DisplayFollowingTheWindow() : RecordingDisplayTest(640, 480) { platform::SetFrameFollowsWindow(TestWindow(640, 480), true); }
  ~DisplayFollowingTheWindow() override {
    platform::SetFrameFollowsWindow(TestWindow(640, 480), false);
    platform::SetClientSize(TestWindow(640, 480), 640, 480);
    TLSetUiScale(0);
  }
};

TEST_F(DisplayFollowingTheWindow, TheFrameTakesTheWindowsSizeAtTheNextBeginScene) {
  EXPECT_EQ(display->GetWidth(), 640);
  // The UI scale is the frame height over 600: 480 / 600 = 0.8 here and 720 / 600 = 1.2 after the
  // resize.
  EXPECT_FLOAT_EQ(TLUiScale(), 480.0f / 600);
  platform::SetClientSize(TestWindow(640, 480), 1280, 720);
  EXPECT_EQ(display->GetWidth(), 640) << "before the next frame";
  display->BeginScene();
  EXPECT_EQ(display->GetWidth(), 1280);
  EXPECT_EQ(display->GetHeight(), 720);
  EXPECT_EQ(display->GetFrameView().width, 1280);
  EXPECT_EQ(display->GetFrameView().height, 720);
  // The vertical field of view is kept: a wider frame shows more across.
  float yScale = 1 / std::tan(3.14159265f / 8);
  const gpu::Matrix& projection = device->State().transforms[static_cast<int>(gpu::Transform::Projection)];
  EXPECT_NEAR(projection.m[1][1], yScale, 1e-4);
  EXPECT_NEAR(projection.m[0][0], yScale * 720 / 1280, 1e-4);
  EXPECT_FLOAT_EQ(TLUiScale(), 1.2f);
  TLSetUiScale(1.5f);
  EXPECT_FLOAT_EQ(TLUiScale(), 1.5f);
  TLSetUiScale(0);
  EXPECT_FLOAT_EQ(TLUiScale(), 1.2f) << "back to the frame's height";
}

TEST_F(DisplayTest, FrameCallsReachTheDevice) {
  display->Clear();
  display->EndScene();
  display->Present();
  // Skipping the first two calls leaves out the buffers made at creation. Clear passes an opaque
  // black colour and a depth of 1.
  EXPECT_THAT(std::vector<std::string>(device->calls.begin() + 2, device->calls.end()),
              ElementsAre("Clear ff000000 1", "EndScene", "Present"));
}

TEST_F(DisplayTest, BeginSceneSetsProjectionViewAndWorldFromTheCamera) {
  device->calls.clear();
  display->BeginScene();
  // All three transforms are set before the device's BeginScene, projection first.
  EXPECT_THAT(device->calls, ElementsAre("SetTransform Projection", "SetTransform View", "SetTransform World", "BeginScene"));
  const gpu::DeviceState& state = device->State();
  float yScale = 1 / std::tan(3.14159265f / 8), xScale = yScale / (800.0f / 600.0f);
  // This is the left-handed perspective form with near 0.1 and far 1000: far / (far - near) = 1000
  // / 999.9, and -near * far / (far - near) = -100 / 999.9.
  ExpectMatrixNear(state.transforms[static_cast<int>(gpu::Transform::Projection)],
                   {{{xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, 1000 / 999.9f, 1}, {0, 0, -100 / 999.9f, 0}}});
  const auto& view = state.transforms[static_cast<int>(gpu::Transform::View)].m;
  // The default camera at (10, 10, 10) is 10 * sqrt(3), about 17.32, from the origin it looks at.
  // An affine view keeps 0, 0, 0, 1 in its last column.
  EXPECT_NEAR(view[3][2], 10 * std::sqrt(3.0f), 1e-4);
  EXPECT_EQ(view[0][3] + view[1][3] + view[2][3], 0);
  EXPECT_EQ(view[3][3], 1);
  ExpectMatrixNear(state.transforms[static_cast<int>(gpu::Transform::World)], gpu::IdentityMatrix());

  display->Camera->SetTarget(1, 2, 3);
  display->BeginScene();
  // The world becomes a translation to the camera target, held in the last row in row-vector
  // layout.
  ExpectMatrixNear(state.transforms[static_cast<int>(gpu::Transform::World)],
                   {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}});
}

TEST_F(DisplayTest, LineWithEqualEndsDrawsNothingAndChangesNoState) {
  device->calls.clear();
  // Both overloads return before touching the device when the two ends are equal.
  display->DrawLine3D({1, 2, 3}, {1, 2, 3}, TLCOLOR4(255, 0, 0), TLCOLOR4(0, 255, 0));
  display->DrawLine3D({1, 2, 3}, {1, 2, 3}, 1, 2, 3, 4);
  EXPECT_THAT(device->calls, IsEmpty());
  EXPECT_THAT(device->draws, IsEmpty());
}

TEST_F(DisplayTest, Line3DDrawsFromItsStartWithItsOwnWorldTransform) {
  // Set beforehand to show that the line draw leaves the colour operation as it finds it.
  device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::SelectArg1);
  device->calls.clear();
  display->DrawLine3D({1, 2, 3}, {4, 6, 8}, TLCOLOR4(255, 0, 0, 128), TLCOLOR4(0, 255, 0, 64));
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  EXPECT_EQ(draw.primitive, gpu::Primitive::LineList);
  ASSERT_EQ(draw.custom.size(), 2u);
  // Vertices are stored relative to the start: the start sits at the origin and the end is (4, 6,
  // 8) - (1, 2, 3) = (3, 4, 5), while the world translation puts the line back at (1, 2, 3).
  EXPECT_EQ(draw.custom[0].x + draw.custom[0].y + draw.custom[0].z, 0);
  EXPECT_EQ(draw.custom[0].diffuse, 0x80FF0000u);
  EXPECT_EQ(draw.custom[1].x, 3);
  EXPECT_EQ(draw.custom[1].y, 4);
  EXPECT_EQ(draw.custom[1].z, 5);
  EXPECT_EQ(draw.custom[1].diffuse, 0x4000FF00u);
  ExpectMatrixNear(draw.state.transforms[static_cast<int>(gpu::Transform::World)],
                   {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}});
  // The draw runs unlit, depth tested and alpha blended, with alpha from the diffuse colour and no
  // texture. Afterwards lighting is back on in the device state, so the line restores it.
  EXPECT_EQ(RenderState(draw.state, gpu::RenderState::Lighting), 0u);
  EXPECT_EQ(RenderState(draw.state, gpu::RenderState::DepthTest), 1u);
  EXPECT_EQ(RenderState(draw.state, gpu::RenderState::AlphaBlend), 1u);
  EXPECT_EQ(RenderState(draw.state, gpu::RenderState::SourceBlend), gpu::blend::SourceAlpha);
  EXPECT_EQ(RenderState(draw.state, gpu::RenderState::DestinationBlend), gpu::blend::InverseSourceAlpha);
  EXPECT_EQ(Stage(draw.state, gpu::StageState::AlphaOp), gpu::op::SelectArg1);
  EXPECT_EQ(Stage(draw.state, gpu::StageState::AlphaArg1), gpu::arg::Diffuse);
  EXPECT_EQ(draw.state.textures[0], nullptr);
  // The colour operation stays what the draw before set.
  EXPECT_EQ(Stage(draw.state, gpu::StageState::ColorOp), gpu::op::SelectArg1);
  EXPECT_EQ(RenderState(device->State(), gpu::RenderState::Lighting), 1u);
}

TEST_F(DisplayTest, LineInOneColourDrawsAsTheLineWithThatColourAtBothEnds) {
  display->DrawLine3D({0, 0, 0}, {1, 1, 1}, TLCOLOR4(10, 20, 30, 40), TLCOLOR4(10, 20, 30, 40));
  display->DrawLine3D({0, 0, 0}, {1, 1, 1}, 10, 20, 30, 40);
  ASSERT_EQ(device->draws.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(device->draws[1].custom[i].diffuse, device->draws[0].custom[i].diffuse);
    EXPECT_EQ(device->draws[1].custom[i].x, device->draws[0].custom[i].x);
  }
  // Across both overloads the 72-byte line buffer is created once and reused.
  EXPECT_EQ(std::count(device->calls.begin(), device->calls.end(), "CreateVertexBuffer 72 Custom"), 1);
}

TEST_F(DisplayTest, Line2DWithEqualEndsStillDrawsOverTheScene) {
  device->calls.clear();
  // Unlike the 3D line, equal ends do not stop the draw, and both vertices land on (10, 20).
  display->DrawLine2D(10, 20, 10, 20, 1, 2, 3, 4);
  ASSERT_EQ(device->draws.size(), 1u);
  const auto& draw = device->draws[0];
  ASSERT_EQ(draw.screen.size(), 2u);
  for (const auto& vertex : draw.screen) {
    EXPECT_EQ(vertex.x, 10);
    EXPECT_EQ(vertex.y, 20);
    EXPECT_EQ(vertex.z, 0.5f);
    EXPECT_EQ(vertex.rhw, 1.0f);
    EXPECT_EQ(vertex.diffuse, 0x04010203u);
  }
  EXPECT_TRUE(Contains(device->calls, "CreateVertexBuffer 112 Screen"));
  // Only the draw runs without depth test or fog, with diffuse colour and no filtering; the
  // device's depth test is on again afterwards.
  EXPECT_EQ(RenderState(draw.state, gpu::RenderState::DepthTest), 0u);
  EXPECT_EQ(RenderState(draw.state, gpu::RenderState::Fog), 0u);
  EXPECT_EQ(Stage(draw.state, gpu::StageState::ColorOp), gpu::op::SelectArg1);
  EXPECT_EQ(Stage(draw.state, gpu::StageState::ColorArg1), gpu::arg::Diffuse);
  EXPECT_EQ(Stage(draw.state, gpu::StageState::MinFilter), gpu::filter::None);
  EXPECT_EQ(RenderState(device->State(), gpu::RenderState::DepthTest), 1u);
}

TEST_F(DisplayTest, FailedLineLockIsReportedAndWritesNothing) {
  device->failing.insert("Lock");
  display->DrawLine3D({0, 0, 0}, {1, 0, 0}, 255, 0, 0, 255);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  // The condition text and message are compared word for word with what the 3D line path reports,
  // at level 1.
  EXPECT_EQ(recorder.reports[0].condition, "Lines3D->Lock( 0, 0, (BYTE**)&pVertices, D3DLOCK_DISCARD ) != 0");
  EXPECT_EQ(recorder.reports[0].message, "Lock Failed on vertex buffer for sprite");
  display->DrawLine2D(0, 0, 5, 5, 255, 0, 0, 255);  // a failed 2D lock is not reported
  EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(DisplayTest, DeletedDisplayLeavesNoDeviceBehind) {
  delete display;
  display = nullptr;
  // Deleting the display clears both the private global pointer and the device lookup.
  EXPECT_EQ(TLDisplayPrivate, nullptr);
  EXPECT_EQ(TLDisplayDevice(), nullptr);
}

TEST_F(DisplayTest, SpritesAndLinesOutlivingADisplayDrawOnTheNext) {
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  TLPOINTSPRITE* pointSprite = TLPOINTSPRITE::Create(nullptr);
  auto drawAll = [&] {
    display->BeginScene();
    sprite->Draw(10, 10);
    pointSprite->Draw(true);
    display->DrawLine2D(0, 0, 5, 5, 255, 0, 0, 255);
    display->DrawLine3D({0, 0, 0}, {1, 1, 1}, 255, 0, 0, 255);
  };
  drawAll();
  // A sprite, a point sprite, a 2D line and a 3D line each record one draw.
  EXPECT_EQ(device->draws.size(), 4u);
  delete display;
  // The old device went away with the old display, so the global display and the fixture's device
  // pointer are fetched again. The same four draws must land on the new device without reports.
  display = TLDISPLAY::Create(TestWindow(), nullptr);
  TLDisplay = display;
  device = static_cast<gpu::RecordingDevice*>(TLDisplayDevice());
  drawAll();
  EXPECT_EQ(device->draws.size(), 4u);
  EXPECT_THAT(recorder.reports, IsEmpty());
  delete sprite;
  delete pointSprite;
}

// A device maker whose device fails both buffer creations, for the creation test below.
gpu::Device* FailingBufferDevice(platform::WindowHandle) {
  auto* device = new gpu::RecordingDevice;
  device->failing = {"CreateVertexBuffer", "CreateIndexBuffer"};
  return device;
}

// A device maker that gives no device at all.
gpu::Device* NoDevice(platform::WindowHandle) { return nullptr; }

TEST(DisplayCreation, FailedSharedBuffersAreReportedAndCreationGoesOn) {
  ReportRecorder recorder;
  TLDisplaySetDeviceMaker(FailingBufferDevice);
  TLDISPLAY* display = TLDISPLAY::Create(TestWindow(), nullptr);
  // Cleared at once so later tests get the default device maker again.
  TLDisplaySetDeviceMaker(nullptr);
  ASSERT_NE(display, nullptr);
  // Both failures are reported at level 2, vertex buffer first. Creation still finishes and keeps
  // the 800 x 600 size.
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].level, 2);
  EXPECT_EQ(recorder.reports[0].condition,
            "D3DDisplay->m_pd3dDevice->CreateVertexBuffer( MaxPrimitiveCount * sizeof (CUSTOMVERTEX) , D3DUSAGE_WRITEONLY | "
            "D3DUSAGE_DYNAMIC , D3DFVF_CUSTOMVERTEX, D3DPOOL_DEFAULT, &lpVertexBuffer) != 0");
  EXPECT_EQ(recorder.reports[0].message, "CreateVertexBuffer Failed");
  EXPECT_EQ(recorder.reports[1].level, 2);
  EXPECT_EQ(recorder.reports[1].condition,
            "D3DDisplay->m_pd3dDevice->CreateIndexBuffer( MaxVertexIndex * sizeof (WORD) , D3DUSAGE_WRITEONLY | "
            "D3DUSAGE_DYNAMIC, D3DFMT_INDEX16 , D3DPOOL_DEFAULT, &lpIndexBuffer) != 0");
  EXPECT_EQ(recorder.reports[1].message, "CreateIndexBuffer Failed");
  EXPECT_EQ(display->GetWidth(), 800);
  delete display;
}

TEST(DisplayCreation, WithoutADeviceTheDisplayDrawsNothing) {
  ReportRecorder recorder;
  DebugCapture output;
  TLDisplaySetDeviceMaker(NoDevice);
  TLDISPLAY* display = TLDISPLAY::Create(TestWindow(), nullptr);
  TLDisplaySetDeviceMaker(nullptr);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(TLDisplayDevice(), nullptr);
  // Each frame, line and sprite call must return quietly without a device; the only trace is one
  // debug line, and nothing is reported.
  display->Clear();
  display->BeginScene();
  display->DrawLine3D({0, 0, 0}, {1, 1, 1}, 255, 255, 255, 255);
  display->DrawLine2D(0, 0, 1, 1, 255, 255, 255, 255);
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  sprite->Draw(0, 0);
  TLPOINTSPRITE* pointSprite = TLPOINTSPRITE::Create(nullptr);
  pointSprite->Draw(true);
  display->EndScene();
  display->Present();
  delete pointSprite;
  delete sprite;
  EXPECT_EQ(display->GetWidth(), 800);
  delete display;
  EXPECT_THAT(output.Text(), testing::HasSubstr("[TLDisplay] No graphics device: nothing will be drawn\n"));
  EXPECT_THAT(recorder.reports, IsEmpty());
}

// The camera, seen through what the display installs: the view at BeginScene (its columns are
// the camera's right, up and viewing directions) and the world of a point sprite (the rows of
// the inverse view).
class CameraTest : public RecordingDisplayTest {
 protected:
  const gpu::Matrix& View() { return device->State().transforms[static_cast<int>(gpu::Transform::View)]; }
  // The first three rows of one column of the view: the camera's right, up or look direction.
  TLVECTOR3 Column(int column) { return {View().m[0][column], View().m[1][column], View().m[2][column]}; }
  // The rows of the inverse view that a point sprite at the origin is drawn with.
  gpu::Matrix Facing() {
    // A point sprite created, drawn and deleted each time; its last recorded draw carries the
    // world that faces the camera.
    TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create(nullptr);
    sprite->Draw(true);
    delete sprite;
    return device->draws.back().state.transforms[static_cast<int>(gpu::Transform::World)];
  }
};

void ExpectVectorNear(const TLVECTOR3& actual, float x, float y, float z) {
  EXPECT_NEAR(actual.x, x, 1e-5);
  EXPECT_NEAR(actual.y, y, 1e-5);
  EXPECT_NEAR(actual.z, z, 1e-5);
}

TEST_F(CameraTest, DefaultCameraLooksFromTenTenTenAtTheOrigin) {
  display->BeginScene();
  float r3 = std::sqrt(3.0f), r6 = std::sqrt(6.0f), r2 = std::sqrt(2.0f);
  // Look is -(1, 1, 1) / sqrt(3) toward the origin, right lies flat in x and z, and up is the
  // remaining perpendicular with a positive y.
  ExpectVectorNear(Column(0), -1 / r2, 0, 1 / r2);            // right
  ExpectVectorNear(Column(1), -1 / r6, 2 / r6, -1 / r6);      // up
  ExpectVectorNear(Column(2), -1 / r3, -1 / r3, -1 / r3);     // look
  ExpectVectorNear({View().m[3][0], View().m[3][1], View().m[3][2]}, 0, 0, 17.3205f);
  gpu::Matrix facing = Facing();
  // Each sprite row equals a view column, so the sprite's world is the transposed rotation of the
  // view.
  for (int row = 0; row < 3; ++row) ExpectVectorNear({facing.m[row][0], facing.m[row][1], facing.m[row][2]}, Column(row).x, Column(row).y, Column(row).z);
}

TEST_F(CameraTest, PositionOnTheTargetLeavesNoLookAndNoRight) {
  display->Camera->SetPosition(1, 2, 3);
  display->Camera->SetTarget(1, 2, 3);
  display->BeginScene();
  // Position equals target, so look is zero and so is right, while up falls back to (0, 1, 0).
  ExpectVectorNear(Column(0), 0, 0, 0);
  ExpectVectorNear(Column(1), 0, 1, 0);
  ExpectVectorNear(Column(2), 0, 0, 0);
}

TEST_F(CameraTest, TargetStraightBelowLeavesNoUpAndNoRight) {
  display->Camera->SetPosition(0, 10, 0);
  display->BeginScene();
  // Looking straight down along the up direction gives a zero cross product, so right and up are
  // zero. The sprite's world must still hold no NaN or infinity.
  ExpectVectorNear(Column(0), 0, 0, 0);
  ExpectVectorNear(Column(1), 0, 0, 0);
  ExpectVectorNear(Column(2), 0, -1, 0);
  gpu::Matrix facing = Facing();
  for (const auto& row : facing.m)
    for (float value : row) EXPECT_TRUE(std::isfinite(value));
}

TEST_F(CameraTest, SettersOnlyStoreUntilTheNextUpdate) {
  display->BeginScene();
  gpu::Matrix before = Facing();
  display->Camera->SetPosition(5, 6, 7);
  display->Camera->SetTarget(-1, -2, -3);
  // The getters already return the new values, but the facing matrix is unchanged.
  ExpectVectorNear(display->Camera->GetPosition(), 5, 6, 7);
  ExpectVectorNear(display->Camera->GetTarget(), -1, -2, -3);
  ExpectMatrixNear(Facing(), before);
  // Only Update, here called with (0, 1, 0), applies the stored position and target, which moves
  // the facing matrix by more than 1e-3.
  display->Camera->Update(0, 1, 0);
  EXPECT_GT(std::fabs(Facing().m[0][0] - before.m[0][0]), 1e-3);
}

}  // namespace
