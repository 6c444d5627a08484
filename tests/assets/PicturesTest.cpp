// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's pictures: MakePictures writes every file the game loads as a TGA picture with an
// alpha channel, and the figures show what the map needs them to show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/pictures/Bmp.h"
#include "assets/pictures/FigureArt.h"
#include "game/screen/Colours.h"
#include "game/world/Kinds.h"
#include "platform/gpu/picture.h"
#include "tests/support/TestSupport.h"

namespace {

int RunMakePictures(const std::string& arguments) {
  return std::system(("\"" MAKE_PICTURES "\" " + arguments + " 2>/dev/null").c_str());
}

uint32_t Little16(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

// Every picture the game loads: the eight frames of each figure stem and the three icons.
std::vector<std::string> PicturesTheGameLoads() {
  std::vector<std::string> names;
  for (int s = 1; s <= 30; ++s)
    for (int f = 1; f <= 8; ++f) names.push_back(imageStem[s] + "0" + std::to_string(f) + ".tga");
  for (int i = 1; i <= 3; ++i) names.push_back(triggerIcon[i] + ".tga");
  return names;
}

TEST(PicturesTest, MakePicturesWritesEveryPictureTheGameLoadsAsTgaWithAlpha) {
  TemporaryFolder folder;
  ASSERT_EQ(RunMakePictures("\"" + folder.Path() + "\""), 0);
  std::vector<std::string> names = PicturesTheGameLoads();
  size_t written = std::distance(std::filesystem::directory_iterator(folder.Path()), {});
  EXPECT_EQ(written, names.size());
  ASSERT_EQ(names.size(), 243u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string path = folder.Path() + "/" + name;
    std::string bytes = ReadFile(path);
    ASSERT_GE(bytes.size(), 18u);
    EXPECT_EQ(bytes[0], 0);  // no image identification field
    EXPECT_EQ(bytes[1], 0);  // no colour map
    EXPECT_EQ(bytes[2], 2);  // uncompressed true colour
    EXPECT_EQ(Little16(bytes, 12), uint32_t{artSide});
    EXPECT_EQ(Little16(bytes, 14), uint32_t{artSide});
    EXPECT_EQ(bytes[16], 32);        // bits a pixel
    EXPECT_EQ(bytes[17] & 0x0F, 8);  // alpha bits
    EXPECT_EQ(bytes.size(), 18u + artSide * artSide * 4);

    // The reader the display uses takes it, with see-through corners and a drawn middle.
    platform::gpu::Picture picture;
    ASSERT_TRUE(platform::gpu::LoadPicture(path.c_str(), &picture));
    EXPECT_EQ(picture.width, uint32_t{artSide});
    EXPECT_EQ(picture.height, uint32_t{artSide});
    int transparent = 0, opaque = 0;
    for (size_t i = 3; i < picture.rgba.size(); i += 4) {
      transparent += picture.rgba[i] == 0;
      opaque += picture.rgba[i] == 255;
    }
    EXPECT_EQ(picture.rgba[3], 0);
    EXPECT_GT(transparent, artSide * artSide / 3);
    EXPECT_GT(opaque, artSide * artSide / 10);
  }
}

TEST(PicturesTest, MakePicturesFailsWithoutAFolderItCanWriteTo) {
  TemporaryFolder folder;
  EXPECT_NE(RunMakePictures("\"" + folder.Path() + "/missing\""), 0);
  EXPECT_NE(RunMakePictures(""), 0);
}

// ---------------------------------------------------------------------------------------------
// What the pictures show

constexpr int neutral = 0;

const uint8_t* Pixel(const ArtPicture& p, int x, int y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

// Skin, whatever the light on it: reddish, with green and blue in a skin's proportions.
bool IsSkin(const uint8_t* p) {
  if (p[3] < 128 || p[0] < 150) return false;
  double g = p[1] / double(p[0]), b = p[2] / double(p[0]);
  return g > 0.74 && g < 0.92 && b > 0.55 && b < 0.8;
}

struct SkinCount {
  int pixels = 0;
  int left = 0, right = 0;  // in the left and the right half of the picture
};
// The skin showing in the upper part of a picture, where the head is.
SkinCount HeadSkin(const ArtPicture& p) {
  SkinCount count;
  for (int y = 0; y < artSide / 2; ++y)
    for (int x = 0; x < artSide; ++x)
      if (IsSkin(Pixel(p, x, y))) {
        ++count.pixels;
        ++(x < artSide / 2 ? count.left : count.right);
      }
  return count;
}

int PixelsNear(const ArtPicture& p, const TLCOLOR4& colour, int distance) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* q = Pixel(p, x, y);
      int dr = q[0] - colour.r, dg = q[1] - colour.g, db = q[2] - colour.b;
      n += q[3] > 128 && dr * dr + dg * dg + db * db <= distance * distance;
    }
  return n;
}

int PixelsDiffering(const ArtPicture& a, const ArtPicture& b) {
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
    n += d > 48;
  }
  return n;
}

TEST(PicturesTest, FramesTurnTheFigureByEighthsFromFacingTheViewerTowardsTheRight) {
  for (int socialClass = 1; socialClass <= artClasses; ++socialClass) {
    SCOPED_TRACE(imageStem[socialClass]);
    std::vector<ArtPicture> frame(artFrames + 1);
    for (int f = 1; f <= artFrames; ++f) frame[f] = DrawFigure(socialClass, neutral, f);
    // Frame 1 shows the face, frame 5 the back of the head.
    EXPECT_GT(HeadSkin(frame[1]).pixels, HeadSkin(frame[5]).pixels * 5 / 4);
    // Frame 3 looks to the right of the picture, frame 7 to the left: the face is on that side.
    SkinCount right = HeadSkin(frame[3]), left = HeadSkin(frame[7]);
    EXPECT_GT(right.right, right.left * 23 / 20);
    EXPECT_GT(left.left, left.right * 23 / 20);
    // Every turn shows something new.
    for (int f = 1; f <= artFrames; ++f)
      for (int g = f + 1; g <= artFrames; ++g)
        EXPECT_GT(PixelsDiffering(frame[f], frame[g]), 100) << f << " " << g;
  }
}

TEST(PicturesTest, EachClassHasItsOwnFigure) {
  for (int frame : {1, 3, 5}) {
    std::vector<ArtPicture> figure(artClasses + 1);
    for (int c = 1; c <= artClasses; ++c) figure[c] = DrawFigure(c, neutral, frame);
    for (int a = 1; a <= artClasses; ++a)
      for (int b = a + 1; b <= artClasses; ++b)
        EXPECT_GT(PixelsDiffering(figure[a], figure[b]), 600)
            << imageStem[a] << " " << imageStem[b] << " frame " << frame;
  }
}

TEST(PicturesTest, PlayerFiguresWearTheirPlayersColourAndNeutralOnesNone) {
  for (int socialClass = 1; socialClass <= artClasses; ++socialClass)
    for (int frame : {1, 4, 6}) {
      SCOPED_TRACE(imageStem[socialClass] + " frame " + std::to_string(frame));
      ArtPicture grey = DrawFigure(socialClass, neutral, frame);
      for (int colour = 1; colour <= artColours; ++colour) {
        EXPECT_LT(PixelsNear(grey, playerColourBright[colour], 60), 40) << colour;
        ArtPicture figure = DrawFigure(socialClass, colour, frame);
        EXPECT_GT(PixelsNear(figure, playerColourBright[colour], 60), 150) << colour;
        for (int other = 1; other <= artColours; ++other)
          if (other != colour) {
            EXPECT_LT(PixelsNear(figure, playerColourBright[other], 60), 40) << colour << " " << other;
          }
      }
    }
}

TEST(PicturesTest, TheStemsAreTheOnesTheGameLoads) {
  for (int colour = 0; colour <= artColours; ++colour)
    for (int c = 1; c <= artClasses; ++c) EXPECT_EQ(FigureStem(c, colour), imageStem[5 * colour + c]);
  EXPECT_EQ(IconStem(ArtIcon::lock), triggerIcon[1]);
  EXPECT_EQ(IconStem(ArtIcon::text), triggerIcon[2]);
  EXPECT_EQ(IconStem(ArtIcon::file), triggerIcon[3]);
}

TEST(PicturesTest, TheIconsDifferAndStandFree) {
  ArtPicture icon[3] = {DrawIcon(ArtIcon::lock), DrawIcon(ArtIcon::text), DrawIcon(ArtIcon::file)};
  for (int a = 0; a < 3; ++a) {
    for (int corner : {0, artSide - 1}) {
      EXPECT_EQ(Pixel(icon[a], corner, 0)[3], 0);
      EXPECT_EQ(Pixel(icon[a], corner, artSide - 1)[3], 0);
    }
    for (int b = a + 1; b < 3; ++b) EXPECT_GT(PixelsDiffering(icon[a], icon[b]), 2000);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The game's icon

TEST(PicturesTest, TheGameIconIsDrawnAtEverySizeOnASeeThroughCorner) {
  for (int side : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(side);
    ArtPicture icon = DrawGameIcon(side);
    ASSERT_EQ(icon.width, side);
    ASSERT_EQ(icon.height, side);
    EXPECT_LT(Pixel(icon, 0, 0)[3], 8);                       // the tile's rounded corner
    EXPECT_EQ(Pixel(icon, side / 2, side * 15 / 16)[3], 255);  // the tile
  }
}

// The window's icon: a BMP picture that keeps the icon's pixels and alpha, the right way up.
TEST(PicturesTest, TheWindowIconKeepsThePicture) {
  TemporaryFolder folder;
  std::string path = folder.Path() + "/icon.bmp";
  ArtPicture icon = DrawGameIcon(64);
  ASSERT_TRUE(WriteBmp(path, icon));
  platform::gpu::Picture read;
  ASSERT_TRUE(platform::gpu::LoadPicture(path.c_str(), &read));
  ASSERT_EQ(read.width, 64u);
  ASSERT_EQ(read.height, 64u);
  // Colours count where the pixel is seen; the reader may drop those of see-through pixels.
  for (size_t i = 0; i < icon.rgba.size(); i += 4) {
    ASSERT_EQ(read.rgba[i + 3], icon.rgba[i + 3]) << "pixel " << i / 4;
    if (icon.rgba[i + 3] != 0)
      for (int c = 0; c < 3; ++c) ASSERT_EQ(read.rgba[i + c], icon.rgba[i + c]) << "pixel " << i / 4;
  }
  EXPECT_FALSE(WriteBmp(folder.Path() + "/missing/icon.bmp", icon));
}

TEST(PicturesTest, TheScalableIconIsAnSvgPicture) {
  TemporaryFolder folder;
  std::string path = folder.Path() + "/icon.svg";
  ASSERT_TRUE(WriteGameIconSvg(path));
  std::string text = ReadFile(path);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("viewBox=\"0 0 128 128\""), std::string::npos);
  EXPECT_NE(text.find("<path"), std::string::npos);
  EXPECT_FALSE(WriteGameIconSvg(folder.Path() + "/missing/icon.svg"));
}
