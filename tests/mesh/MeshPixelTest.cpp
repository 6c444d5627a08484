// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A textured mesh drawn by the OpenGL device and read back.
#include <gmock/gmock.h>

#include "engine/display/TLDisplayDevice.h"
#include "tests/display/DisplayTestSupport.h"
#include "tools/d3u/D3UWriter.h"

namespace {

constexpr uint32_t Black = 0x000000, Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

// Quarters: red top left, green top right, blue bottom left, white bottom right.
uint32_t Quarter(int x, int y) { return x < 4 ? (y < 4 ? 0xFFFF0000u : 0xFF0000FFu) : (y < 4 ? 0xFF00FF00u : 0xFFFFFFFFu); }

class MeshPixelTest : public GLDisplayTest {
 protected:
  // A 4 x 4 square in the plane z = 0 showing the quarters picture upright (v grows upwards),
  // seen straight on from 10 units along -z: it spans about 290 pixels round the window's
  // centre.
  MeshPixelTest() {
    D3USubObject square;
    square.texture = WriteTga(folder.Path() + "/quarters.tga", 8, 8, Quarter);
    square.vertices = {{-2, -2, 0, 0, 0}, {2, -2, 0, 1, 0}, {-2, 2, 0, 0, 1}, {2, 2, 0, 1, 1}};
    square.indices = {0, 1, 2, 2, 1, 3};
    D3UWriter writer(9.0f);
    writer.SubObject(square);
    writer.End();
    std::string path = folder.Path() + "/square.d3u";
    writer.Save(path);
    object = TLOBJECT3D::Create();
    object->Load(path.c_str());
    display->Camera->SetPosition(0, 0, -10);
    display->Camera->SetTarget(0, 0, 0);
  }
  ~MeshPixelTest() override { delete object; }

  // The centres of the four quarters as seen, and a point outside: top left, top right,
  // bottom left, bottom right, outside.
  std::vector<uint32_t> Samples() {
    auto pixels = Frame([&] { object->Draw(); }, 0, 0, 800, 600);
    std::vector<uint32_t> samples;
    for (auto [x, y] : {std::pair{328, 228}, {472, 228}, {328, 372}, {472, 372}, {400, 100}})
      samples.push_back(pixels[static_cast<size_t>(y) * 800 + x]);
    return samples;
  }

  TLOBJECT3D* object = nullptr;
};

TEST_F(MeshPixelTest, LitMeshShowsItsPictureUnderTheAmbientColour) {
  // Lit without lights, the mesh takes the device's ambient colour: black at first.
  EXPECT_THAT(Samples(), testing::ElementsAre(Black, Black, Black, Black, Black));
  TLDisplayDevice()->SetRenderState(platform::gpu::RenderState::Ambient, 0xFFFFFFFF);
  EXPECT_THAT(Samples(), testing::ElementsAre(Red, Green, Blue, White, Black));
  EXPECT_THAT(recorder.reports, testing::IsEmpty());
}

TEST_F(MeshPixelTest, TurnAboutZMovesTheTopLeftQuarterToTheTopRight) {
  TLDisplayDevice()->SetRenderState(platform::gpu::RenderState::Ambient, 0xFFFFFFFF);
  object->SetRotation(0, 0, 3.14159265f / 2);
  EXPECT_THAT(Samples(), testing::ElementsAre(Blue, Red, White, Green, Black));
  // Scaled by 0.25 the square no longer reaches the quarters' centres.
  object->SetScale(0.25f, 0.25f, 0.25f);
  EXPECT_THAT(Samples(), testing::ElementsAre(Black, Black, Black, Black, Black));
}

}  // namespace
