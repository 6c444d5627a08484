// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The whole game through its frame, keys and mouse: from a prepared level the player walks into
// its town hall, converts the people of two of the three zones, calls an election with w, waits
// it out and wins, then walks through the door that victory unlocks into the next level.
#include <cmath>
#include <utility>

#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "game/controls/View.h"
#include "game/play/Elections.h"
#include "game/screen/Frame.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/game/ScreenFixture.h"

namespace {

platform::gpu::Device* MakeRecordingDevice(platform::WindowHandle) { return new platform::gpu::RecordingDevice; }

// Zones: a town hall over x 7..10 (with one worker), a plain district beside it over 10..13 (two
// workers) and a plain district far off (one worker). A door to "next.txt", locked until
// victory, lies north of the town hall. The player, a worker, starts west of it.
const char* const startLevel =
    "building;0;waypoint;0;leader;0;"
    "unit;4;2;1;95;0;85;2;1;105;0;85;2;1;105;0;95;2;1;385;0;85;"
    "player;1;1;0;30;0;85;"
    "district;3;1;3;3;10;10;0;3;3;13;10;0;3;3;40;10;"
    "ground;0;"
    "trigger;1;3;next.txt;3;3;10;13;";
const char* const nextLevel = "unit;1;2;3;100;0;100;player;1;1;0;50;0;50;";

class WholeGameTest : public ScreenFixture {
 protected:
  WholeGameTest() {
    TLDisplaySetDeviceMaker(MakeRecordingDevice);
    display = TLDISPLAY::Create(TestWindow(), platform::CurrentInstance());
    TLDisplay = display;
  }
  ~WholeGameTest() override {
    GameTeardown();
    delete display;
    TLDisplay = nullptr;
    TLDisplaySetDeviceMaker(nullptr);
  }

  // A frame after `milliseconds` of time.
  void FrameAfter(unsigned milliseconds) {
    Wait(milliseconds);
    Frame();
  }
  Vector3 MapPointAt(int x, int y) {
    MoveMouse(x, y);
    FrameAfter(20);
    return Vector3(view.xmousemapprecise, 0, view.ymousemapprecise);
  }
  // The pixel over a map point.
  std::pair<int, int> PixelOver(Vector3 target) {
    int x = 400, y = 300;
    for (int step = 0; step < 4; ++step) {
      Vector3 at = MapPointAt(x, y), right = MapPointAt(x + 10, y), down = MapPointAt(x, y + 10);
      float a = (right.x - at.x) / 10, b = (down.x - at.x) / 10, c = (right.z - at.z) / 10, d = (down.z - at.z) / 10;
      float ex = target.x - at.x, ez = target.z - at.z, det = a * d - b * c;
      x += static_cast<int>(std::lround((d * ex - b * ez) / det));
      y += static_cast<int>(std::lround((a * ez - c * ex) / det));
    }
    return {x, y};
  }
  // Gives the avatar a move order to the map point, by clicking the right button over it.
  void RightClickOn(Vector3 target) {
    auto [x, y] = PixelOver(target);
    MapPointAt(x, y);
    Button(1, true);
    FrameAfter(20);
    Button(1, false);
    FrameAfter(20);
  }
  template <class Condition>
  bool PlayUntil(Condition condition, unsigned milliseconds, int limit = 2000) {
    for (int i = 0; i < limit && !condition(); ++i) FrameAfter(milliseconds);
    return condition();
  }
  // Whether a frame after 20 ms shows the text, wherever the HUD lays it out.
  bool NextFrameShows(const std::string& text) {
    font.printed.clear();
    FrameAfter(20);
    for (const PrintedText& printed : font.printed)
      if (printed.text == text) return true;
    return false;
  }

  TLDISPLAY* display = nullptr;
};

TEST_F(WholeGameTest, ThePlayerWinsTheElectionAndWalksThroughTheUnlockedDoor) {
  WriteData("current.txt", startLevel);
  WriteData("next.txt", nextLevel);
  GameSetup();
  ASSERT_TRUE(world.playing);
  ASSERT_EQ(world.zoneCount, 3);

  RightClickOn(Vector3(9.8f, 0, 8.5f));
  EXPECT_NEAR(world.player[1].target.x, 9.8f, 0.05f);
  EXPECT_NEAR(world.player[1].target.z, 8.5f, 0.05f);
  ASSERT_TRUE(PlayUntil([] { return world.player[1].standing; }, 20));

  // Standing there converts the town hall's worker and both of the next zone's.
  EXPECT_TRUE(NextFrameShows("Zones 0 / 3 - hold 2 to call an election"));
  ASSERT_TRUE(PlayUntil([] { return world.zone[1].owner == 1 && world.zone[2].owner == 1; }, 100));
  EXPECT_EQ(world.zone[3].owner, 0);
  EXPECT_TRUE(NextFrameShows("Press w to hold an election"));
  EXPECT_TRUE(NextFrameShows("Zones 2 / 3 - Majority! Press w to hold the election"));

  Type("w");
  FrameAfter(20);
  ASSERT_EQ(world.status, statusElection);
  EXPECT_TRUE(NextFrameShows("Election in : 29") || NextFrameShows("Election in : 30"));
  EXPECT_TRUE(NextFrameShows("Zones 2 / 3 - keep 2 until the election ends"));
  EXPECT_FALSE(NextFrameShows("Press w to hold an election"));
  // Fifteen seconds in frames of 20 ms: a frame plays at most a few steps, however long it took.
  for (int f = 0; f < 747; ++f) FrameAfter(20);
  EXPECT_TRUE(NextFrameShows("Election in : 14"));
  ASSERT_TRUE(PlayUntil([] { return world.status != statusElection; }, 20, 1000));
  EXPECT_EQ(world.status, statusVictory);
  EXPECT_TRUE(NextFrameShows("VICTORY !"));
  EXPECT_TRUE(NextFrameShows("Zones 2 / 3 - Victory! Walk through the open gate"));

  // The door north of the town hall now opens onto the next level.
  RightClickOn(Vector3(8.5f, 0, 11.5f));
  ASSERT_TRUE(PlayUntil([] { return world.unitCount == 1; }, 20, 500));
  EXPECT_EQ(world.player[1].position, Vector3(5, 0, 5));
  EXPECT_EQ(world.status, statusRunning);
  EXPECT_TRUE(world.playing);
}

TEST_F(WholeGameTest, AClickMovedToPressedAndReleasedWithinOneFrameOrdersThere) {
  WriteData("current.txt", startLevel);
  GameSetup();
  ASSERT_TRUE(world.playing);
  Vector3 target(9.8f, 0, 8.5f);
  auto [x, y] = PixelOver(target);
  MapPointAt(400, 300);
  MoveMouse(x, y);
  Button(1, true);
  Button(1, false);
  FrameAfter(20);
  EXPECT_NEAR(world.player[1].target.x, target.x, 0.05f);
  EXPECT_NEAR(world.player[1].target.z, target.z, 0.05f);
}

}  // namespace
