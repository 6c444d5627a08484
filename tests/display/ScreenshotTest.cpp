// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Screenshots: the frame on the OpenGL device written to PNG files and read back.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLScreenshot.h"
#include "platform/gpu/picture.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// 2026-12-13 22:50:07 in the machine's time zone.
std::time_t When() {
  // tm_year counts from 1900 and tm_mon from 0. A tm_isdst of -1 lets mktime decide daylight
  // saving itself, so each call turns the fixed wall-clock time into the same time_t.
  std::tm local{};
  local.tm_year = 126, local.tm_mon = 11, local.tm_mday = 13, local.tm_hour = 22, local.tm_min = 50, local.tm_sec = 7;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// The pixel (x, y) of a picture as 0xRRGGBB, with its opacity apart.
uint32_t Rgb(const platform::gpu::Picture& picture, int x, int y) {
  // rgba holds four bytes per pixel, row after row. In an 800-wide picture, (2, 1) starts at (1 *
  // 800 + 2) * 4 = 3208.
  const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
  // The fourth byte, opacity, is left out of the result.
  return (p[0] << 16) | (p[1] << 8) | p[2];
}

// The screenshot is taken inside the frame, after both draws and before the frame ends, so the
// read sees them. Frame's own 1 x 1 read is not used.
TEST_F(GLDisplayTest, ScreenshotHoldsTheFrameWithItsPixelsInPlace) {
  TLSPRITE* red = TLSPRITE::Create(nullptr);
  red->SetWidth(10);
  red->SetHeight(20);
  red->SetColor(TLCOLOR4(255, 0, 0, 255));
  TLSPRITE* blue = TLSPRITE::Create(nullptr);
  blue->SetWidth(30);
  blue->SetHeight(5);
  blue->SetColor(TLCOLOR4(0, 0, 255, 255));
  std::string path;
  Frame([&] {
    red->Draw(5, 7);
    blue->Draw(700, 590);
    path = TLSaveScreenshot(TLDisplayDevice(), 800, 600, folder.Path() + "/pictures", When());
  }, 0, 0, 1, 1);
  // The "pictures" folder did not exist, so this path shows it was created; the name is built from
  // the given time.
  ASSERT_EQ(path, folder.Path() + "/pictures/screenshot 2026-12-13 22-50-07.png");
  platform::gpu::Picture picture;
  ASSERT_TRUE(platform::gpu::LoadPicture(path.c_str(), &picture));
  ASSERT_EQ(picture.width, 800u);
  ASSERT_EQ(picture.height, 600u);
  struct Place {
    int x, y;
    uint32_t rgb;
  };
  // Each rectangle is probed at its first and last pixel and just past them. Red spans x 5..14 and
  // y 7..26 (10 x 20 at (5, 7)), blue spans x 700..729 and y 590..594. A picture flipped top to
  // bottom would fail these probes.
  const Place places[] = {{5, 7, 0xFF0000},    {14, 26, 0xFF0000}, {4, 7, 0x000000},     {15, 7, 0x000000},
                          {5, 27, 0x000000},   {700, 590, 0x0000FF}, {729, 594, 0x0000FF}, {729, 595, 0x000000},
                          {799, 599, 0x000000}, {0, 0, 0x000000}};
  for (const Place& place : places) EXPECT_EQ(Rgb(picture, place.x, place.y), place.rgb) << place.x << ", " << place.y;
  // Starting at index 3 and stepping by 4 visits every opacity byte; all of them must be fully
  // opaque.
  for (size_t i = 3; i < picture.rgba.size(); i += 4) ASSERT_EQ(picture.rgba[i], 255) << "pixel " << i / 4;
  delete red;
  delete blue;
}

// A second shot with the same time gets a " (2)" suffix instead of overwriting the first.
TEST_F(GLDisplayTest, ScreenshotsOfOneSecondTakeNamesOfTheirOwn) {
  std::string first, second;
  Frame([&] {
    first = TLSaveScreenshot(TLDisplayDevice(), 8, 8, folder.Path(), When());
    second = TLSaveScreenshot(TLDisplayDevice(), 8, 8, folder.Path(), When());
  }, 0, 0, 1, 1);
  EXPECT_EQ(first, folder.Path() + "/screenshot 2026-12-13 22-50-07.png");
  EXPECT_EQ(second, folder.Path() + "/screenshot 2026-12-13 22-50-07 (2).png");
  EXPECT_TRUE(std::filesystem::exists(second));
}

// Files in the folder, hidden ones included.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  // Sorting makes the comparison independent of the order in which entries are listed.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The three shots fail in different ways. A plain file stands where a folder must be created, 801
// is wider than the 800-wide frame so the read fails, and the size limit stops the PNG part way.
// `why` is overwritten by each call that is given it.
TEST_F(GLDisplayTest, ScreenshotThatCannotBeTakenOrWrittenGivesNoPathAndLeavesNoFile) {
  std::string blocked = folder.Write("file", "");  // a file where the folder should be
  std::string unwritable, unread, full, why;
  Frame([&] {
    unwritable = TLSaveScreenshot(TLDisplayDevice(), 8, 8, blocked + "/pictures", When());
    unread = TLSaveScreenshot(TLDisplayDevice(), 801, 600, folder.Path(), When(), &why);
    EXPECT_EQ(why, "the frame could not be read");
    FileSizeLimit fullDisk(100);  // the picture does not fit
    full = TLSaveScreenshot(TLDisplayDevice(), 64, 64, folder.Path(), When(), &why);
  }, 0, 0, 1, 1);
  EXPECT_EQ(unwritable, "");
  EXPECT_EQ(unread, "");
  EXPECT_EQ(full, "");
  EXPECT_EQ(why, folder.Path() + ": File too large");
  // Only the blocking file is left, so no partly written picture remains from any of the three.
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"file"});
}

// TLTakeScreenshot only hands each shot to the worker. TLFinishScreenshots waits for it before the
// messages are read, and the names are numbered in the order the shots were taken.
TEST_F(GLDisplayTest, EachShotTakenGivesAFileOfItsOwnWrittenByTheWorker) {
  Frame([&] {
    for (int i = 0; i < 4; ++i) TLTakeScreenshot(folder.Path(), When());
  }, 0, 0, 1, 1);
  TLFinishScreenshots();
  std::string stem = folder.Path() + "/screenshot 2026-12-13 22-50-07";
  EXPECT_EQ(TLScreenshotsDone(), (std::vector<std::string>{"Screenshot saved to " + stem + ".png",
                                                            "Screenshot saved to " + stem + " (2).png",
                                                            "Screenshot saved to " + stem + " (3).png",
                                                            "Screenshot saved to " + stem + " (4).png"}));
  // Reading the messages empties the list, so a second read returns nothing.
  EXPECT_TRUE(TLScreenshotsDone().empty());  // each is told once
  platform::gpu::Picture picture;
  EXPECT_TRUE(platform::gpu::LoadPicture((stem + " (4).png").c_str(), &picture));
  EXPECT_EQ(picture.width, 800u);
}

TEST_F(GLDisplayTest, AShotThatCannotBeWrittenIsToldSo) {
  std::string blocked = folder.Write("file", "");
  Frame([&] { TLTakeScreenshot(blocked + "/pictures", When()); }, 0, 0, 1, 1);
  TLFinishScreenshots();
  std::vector<std::string> done = TLScreenshotsDone();
  ASSERT_EQ(done.size(), 1u);
  // The message begins with the folder that could not be made, followed by the system's reason.
  EXPECT_EQ(done[0].rfind("Screenshot could not be saved: " + blocked + "/pictures: ", 0), 0u) << done[0];
}

}  // namespace
