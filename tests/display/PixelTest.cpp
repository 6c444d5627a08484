// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Frames drawn by the display on the OpenGL device and read back.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/display/DisplayTestSupport.h"

namespace {

constexpr uint32_t Black = 0x000000, Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

// The pixel (x, y) of a read rectangle that is width pixels wide.
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }

TEST_F(GLDisplayTest, RedSpriteCoversExactlyItsPixels) {
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  sprite->SetWidth(10);
  sprite->SetHeight(10);
  sprite->SetColor(TLCOLOR4(255, 0, 0, 255));
  auto pixels = Frame([&] { sprite->Draw(5, 5); }, 0, 0, 30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
      ASSERT_EQ(At(pixels, 30, x, y), inside ? Red : Black) << x << ", " << y;
    }
  delete sprite;
}

TEST_F(GLDisplayTest, TexturedSpriteShowsItsPictureUprightAndScrolls) {
  // Quarters: red top left, green top right, blue bottom left, white bottom right.
  auto quarter = [](int x, int y) { return x < 4 ? (y < 4 ? 0xFFFF0000u : 0xFF0000FFu) : (y < 4 ? 0xFF00FF00u : 0xFFFFFFFFu); };
  std::string path = WriteTga(folder.Path() + "/quarters.tga", 8, 8, quarter);
  TLSPRITE* sprite = TLSPRITE::Create("%s", path.c_str());
  auto pixels = Frame([&] { sprite->Draw(20, 20); }, 20, 20, 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(At(pixels, 8, x, y), quarter(x, y) & 0xFFFFFF) << x << ", " << y;

  // Half a picture along u: the right half shows on the left, wrapping round.
  sprite->SetTextureOffsetU(0.5f);
  pixels = Frame([&] { sprite->Draw(20, 20); }, 20, 20, 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(At(pixels, 8, x, y), quarter((x + 4) % 8, y) & 0xFFFFFF) << x << ", " << y;
  delete sprite;
}

// A picture shared by two sprites stays with the second when the first goes; a sprite made from
// the file's bytes shows the same picture.
TEST_F(GLDisplayTest, SpritesSharingAPictureOrMadeFromItsBytesShowIt) {
  auto texel = [](int x, int y) { return 0xFF000000u | (x < 2 ? 0xC08040u : 0x40A0E0u) + (y << 4); };
  std::string path = WriteTga(folder.Path() + "/shared.tga", 4, 4, texel);
  std::string bytes = ReadFile(path);
  TLSPRITE* first = TLSPRITE::Create("%s", path.c_str());
  TLSPRITE* tinted = TLSPRITE::CreateFromFile(path.c_str());
  TLSPRITE* fromBytes = TLSPRITE::CreateFromMemory(bytes.data(), bytes.size());
  tinted->SetColor(TLCOLOR4(255, 0, 0, 255));
  auto pixels = Frame([&] { first->Draw(0, 0), tinted->Draw(10, 0), fromBytes->Draw(20, 0); }, 0, 0, 24, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      ASSERT_EQ(At(pixels, 24, x, y), texel(x, y) & 0xFFFFFF) << x << ", " << y;
      ASSERT_EQ(At(pixels, 24, 10 + x, y), texel(x, y) & 0xFF0000) << x << ", " << y;
      ASSERT_EQ(At(pixels, 24, 20 + x, y), texel(x, y) & 0xFFFFFF) << x << ", " << y;
    }
  delete first;
  tinted->SetColor(TLCOLOR4(255, 255, 255, 255));
  pixels = Frame([&] { tinted->Draw(0, 0); }, 0, 0, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(At(pixels, 4, x, y), texel(x, y) & 0xFFFFFF) << x << ", " << y;
  delete tinted;
  delete fromBytes;
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(GLDisplayTest, SpritesOfSeveralPicturesDrawnInTurnShowEachItsOwn) {
  // Pictures of one size, each its own colours in its quarters; the last drawn scrolled by half.
  auto quarters = [](int picture) {
    return [picture](int x, int y) {
      uint32_t quarter = (y < 4 ? 0 : 2) + (x < 4 ? 0 : 1);
      return 0xFF000000u | (40 * picture + 40) << 16 | (60 * quarter + 30) << 8 | (200 - 40 * picture);
    };
  };
  constexpr int Pictures = 4;
  std::vector<TLSPRITE*> sprites;
  for (int p = 0; p < Pictures; ++p) {
    std::string path = WriteTga(folder.Path() + "/picture" + std::to_string(p) + ".tga", 8, 8, quarters(p));
    sprites.push_back(TLSPRITE::Create("%s", path.c_str()));
  }
  sprites.back()->SetTextureOffsetU(0.5f);
  auto pixels = Frame([&] { for (int p = 0; p < Pictures; ++p) sprites[p]->Draw(10.0f * p, 0); }, 0, 0, 10 * Pictures, 8);
  for (int p = 0; p < Pictures; ++p)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        int u = p == Pictures - 1 ? (x + 4) % 8 : x;
        ASSERT_EQ(At(pixels, 10 * Pictures, 10 * p + x, y), quarters(p)(u, y) & 0xFFFFFF) << p << ": " << x << ", " << y;
      }
  for (TLSPRITE* sprite : sprites) delete sprite;
}

// Draws sharing their state go to the GPU together, and a draw's colour decides what the batch
// may leave out: a white picture beside a tinted one of the same picture keeps the tint.
TEST_F(GLDisplayTest, PictureDrawnPlainAndTintedInOneFrameShowsBoth) {
  auto texel = [](int x, int y) { return 0xFF000000u | (x < 2 ? 0xC08040u : 0x40A0E0u) + (y << 4); };
  std::string path = WriteTga(folder.Path() + "/tinted.tga", 4, 4, texel);
  TLSPRITE* sprite = TLSPRITE::Create("%s", path.c_str());
  auto pixels = Frame(
      [&] {
        sprite->Draw(0, 0);
        sprite->SetColor(TLCOLOR4(255, 0, 0, 255));
        sprite->Draw(10, 0);
        sprite->SetColor(TLCOLOR4(255, 255, 255, 255));
      },
      0, 0, 14, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      ASSERT_EQ(At(pixels, 14, x, y), texel(x, y) & 0xFFFFFF) << x << ", " << y;
      ASSERT_EQ(At(pixels, 14, 10 + x, y), texel(x, y) & 0xFF0000) << x << ", " << y;
    }
  delete sprite;
}

TEST_F(GLDisplayTest, TranslucentSpriteBlendsOverWhatIsBelow) {
  TLSPRITE* below = TLSPRITE::Create(nullptr);
  TLSPRITE* above = TLSPRITE::Create(nullptr);
  for (TLSPRITE* sprite : {below, above}) {
    sprite->SetWidth(4);
    sprite->SetHeight(4);
  }
  below->SetColor(TLCOLOR4(0, 0, 255, 255));
  above->SetColor(TLCOLOR4(255, 0, 0, 128));
  auto pixels = Frame([&] { below->Draw(0, 0); above->Draw(0, 0); }, 1, 1, 1, 1);
  uint32_t red = pixels[0] >> 16, blue = pixels[0] & 0xFF;
  EXPECT_NEAR(red, 128, 2);
  EXPECT_NEAR(blue, 127, 2);
  delete above;
  delete below;
}

TEST_F(GLDisplayTest, PointSpriteFacesTheCameraAsASquare) {
  // From (10, 10, 10) at 10 sqrt 3 units a 2 x 2 quad at the target spans about 83.6 pixels
  // both ways around the centre of the 800 x 600 window.
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create(nullptr);
  sprite->SetColor(TLCOLOR4(0, 255, 0, 255));
  sprite->SetCornerColor(TLSPRITE_CORNER_TOPLEFT, TLCOLOR4(255, 0, 0, 255));
  auto pixels = Frame([&] { sprite->Draw(true); }, 300, 200, 200, 200);
  auto at = [&](int x, int y) { return At(pixels, 200, x - 300, y - 200); };
  for (int d : {-38, 38}) {
    EXPECT_NE(at(400 + d, 300), Black) << d;
    EXPECT_NE(at(400, 300 + d), Black) << d;
  }
  for (int d : {-46, 46}) {
    EXPECT_EQ(at(400 + d, 300), Black) << d;
    EXPECT_EQ(at(400, 300 + d), Black) << d;
  }
  // Corner 0 reddens the bottom-right corner as seen; the top left stays green.
  EXPECT_GT(at(438, 338) >> 16, 200u);
  EXPECT_LT(at(362, 262) >> 16, 40u);
  EXPECT_GT((at(362, 262) >> 8) & 0xFF, 200u);
  delete sprite;
}

TEST_F(GLDisplayTest, NearerPointSpriteWritingDepthHidesTheOneBehind) {
  TLPOINTSPRITE* front = TLPOINTSPRITE::Create(nullptr);
  TLPOINTSPRITE* back = TLPOINTSPRITE::Create(nullptr);
  front->SetColor(TLCOLOR4(255, 0, 0, 255));
  front->SetDepthWrite(true);
  front->SetPosition({1, 1, 1});  // towards the camera
  back->SetColor(TLCOLOR4(0, 0, 255, 255));
  auto pixels = Frame([&] { front->Draw(true); back->Draw(true); }, 400, 300, 1, 1);
  EXPECT_EQ(pixels[0], Red);
  back->SetDepthTest(false);
  pixels = Frame([&] { front->Draw(true); back->Draw(true); }, 400, 300, 1, 1);
  EXPECT_EQ(pixels[0], Blue);
  delete back;
  delete front;
}

TEST_F(GLDisplayTest, LinesDrawInTheWorldAndOnTheScreen) {
  auto pixels = Frame(
      [&] {
        display->DrawLine3D({-1, 0, 1}, {1, 0, -1}, 0, 255, 0, 255);  // across the view, through the target
        display->DrawLine2D(10, 20, 30, 20, 255, 255, 255, 255);
      },
      0, 0, 800, 600);
  EXPECT_TRUE(At(pixels, 800, 400, 300) == Green || At(pixels, 800, 400, 299) == Green || At(pixels, 800, 399, 300) == Green ||
              At(pixels, 800, 399, 299) == Green);
  for (int x = 10; x < 30; ++x) EXPECT_EQ(At(pixels, 800, x, 20), White) << x;
  EXPECT_EQ(At(pixels, 800, 20, 19), Black);
  EXPECT_EQ(At(pixels, 800, 20, 21), Black);
}

}  // namespace
