// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The view controls, the map point under the cursor and the frame's handling of the mouse and
// the keyboard.
#include <cmath>

#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/debugmenu/TLDebugMenuTesting.h"
#include "game/controls/View.h"
#include "game/screen/Frame.h"
#include "game/screen/Keyboard.h"
#include "tests/game/ScreenFixture.h"

namespace {

class ViewTest : public ScreenFixture {
 protected:
  ViewTest() {
    playerCount = 1;
    currentPlayer = 1;
    player[1].id = 1;
  }

  // The current figure at `figure`, seen from the eye placed 10 up and 10 towards -z, the
  // cursor at (x, y): the map point under it.
  static void LookAt(Vector3 figure, int x, int y) {
    player[1].position = figure;
    cameraEye = figure + Vector3(0, 10, -10);
    mouseScreenX = x;
    mouseScreenY = y;
    MouseToMap();
  }
};

// Zoom 15 gives 48 pixels a map unit; the eye looks along +z, so screen right is map +x.
TEST_F(ViewTest, TheScreenCentreShowsTheFigureAndEachFortyEightPixelsRightOneUnitMore) {
  LookAt({10.5f, 0, 20.5f}, 400, 300);
  EXPECT_FLOAT_EQ(xmousemapprecise, 10.5f);
  EXPECT_FLOAT_EQ(ymousemapprecise, 20.5f);
  EXPECT_EQ(xmousemap, 10);
  EXPECT_EQ(ymousemap, 20);

  LookAt({10.5f, 0, 20.5f}, 400 + 48, 300);
  EXPECT_FLOAT_EQ(xmousemapprecise, 11.5f);
  EXPECT_EQ(xmousemap, 11);

  zoom = 30;  // 24 pixels a unit
  LookAt({10.5f, 0, 20.5f}, 400 - 48, 300);
  EXPECT_FLOAT_EQ(xmousemapprecise, 8.5f);
}

TEST_F(ViewTest, BelowTheCentreLiesNearerTheEye) {
  // One unit of screen below the centre: the ray starts one unit down the camera's up direction,
  // under the ground, and is followed back to it.
  LookAt({10.5f, 0, 20.5f}, 400, 300 + 48);
  EXPECT_FLOAT_EQ(xmousemapprecise, 10.5f);
  EXPECT_NEAR(ymousemapprecise, 19.174f, 0.001f);
  EXPECT_EQ(ymousemap, 19);
  LookAt({10.5f, 0, 20.5f}, 400, 300 + 4 * 48);
  EXPECT_LT(ymousemapprecise, 17.0f);
  LookAt({10.5f, 0, 20.5f}, 400, 300 - 48);
  EXPECT_GT(ymousemapprecise, 21.5f);
}

TEST_F(ViewTest, CellsAreTheFloorOfThePoint) {
  LookAt({-0.5f, 0, 2.0f}, 400, 300);
  EXPECT_EQ(xmousemap, -1);
  EXPECT_EQ(ymousemap, 2);
}

TEST_F(ViewTest, TheMapPointFollowsTheLeaderInLeaderMode) {
  leaderCount = 2;
  leader[2].position = Vector3(30.5f, 0, 40.5f);
  playerLeaderFlag[1] = 1;
  playerLeader[1] = 2;
  cameraEye = leader[2].position + Vector3(0, 10, -10);
  mouseScreenX = 400;
  mouseScreenY = 300;
  MouseToMap();
  EXPECT_EQ(xmousemap, 30);
  EXPECT_EQ(ymousemap, 40);
}

TEST_F(ViewTest, ARayThatNeverMeetsTheGroundKeepsTheLastPoint) {
  LookAt({3.5f, 0, 4.5f}, 400, 300);
  player[1].position = Vector3(3.5f, 1, 4.5f);
  cameraEye = Vector3(0, 1, 4.5f);  // level with the figure: the centre ray runs along the ground
  MouseToMap();
  cameraEye = player[1].position;  // no direction at all
  MouseToMap();
  EXPECT_FLOAT_EQ(xmousemapprecise, 3.5f);
  EXPECT_EQ(ymousemap, 4);
}

TEST_F(ViewTest, TheMapPointAndTheZoneUnderItAreWatched) {
  RecordingFont menuFont;
  TLFONT* previous = TLDebugMenuSetFont(&menuFont);
  playing = true;
  zoneCount = 1;
  ReplaceSmoother(zone[1].lock);
  zone[1].lock->SetCurrent(12);
  zoneGridOriginX = zoneGridOriginZ = 0;
  zoneGrid[20][10] = 1;
  LookAt({10.5f, 0, 20.5f}, 400, 300);
  TLDEBUGMENU::GetOrCreateTreeNode("Mouse/map")->Draw(0, 0);
  TLDEBUGMENU::GetOrCreateTreeNode("Zones")->Draw(0, 0);
  TLDebugMenuSetFont(previous);

  std::string shown;
  for (const PrintedText& text : menuFont.printed) shown += text.text + "\n";
  for (const char* row : {"xmousemapprecise: 10.5", "ymousemapprecise: 20.5", "xmousemap: 10", "ymousemap: 20", "dis: 1", "lock: 12"})
    EXPECT_NE(shown.find(row), std::string::npos) << row << " in\n" << shown;
}

TEST_F(ViewTest, ZoomStepsOncePerFrameAndStaysWithinFiveToThirty) {
  struct Case {
    int zoom, notches, expected;
  };
  for (Case c : {Case{15, 1, 14}, {15, 3, 14}, {15, -2, 16}, {5, 1, 5}, {6, 1, 5}, {30, -1, 30}, {29, -1, 30}, {15, 0, 15}}) {
    zoom = c.zoom;
    ZoomView(c.notches);
    EXPECT_EQ(zoom, c.expected) << "zoom " << c.zoom << ", " << c.notches << " notches";
  }
}

TEST_F(ViewTest, TheWheelZoomsThroughTheFrame) {
  Wheel(1);
  Frame();
  EXPECT_EQ(zoom, 14);
  Wheel(-1);
  Frame();
  Frame();  // the wheel counts in the frame of its message only
  EXPECT_EQ(zoom, 15);
}

TEST_F(ViewTest, TheRotationStepIsFixedAtTheDragsFirstMoveAndOnlyItsDirectionCounts) {
  // 100 pixels right of the centre: 1 / (10000 / 2000 + 10).
  MoveMouse(500, 300);
  dragStartX = 450;
  RotateView();
  EXPECT_NEAR(rotateStep, 1.0f / 15, 1e-6);
  EXPECT_NEAR(viewAngle, 1 - 1.0f / 15, 1e-6);
  EXPECT_EQ(dragStartX, 500);

  MoveMouse(20, 30);  // far from the centre now, but the step stays
  RotateView();
  EXPECT_NEAR(viewAngle, 1.0f, 1e-6);
  MoveMouse(20, 500);  // straight down: no turn
  RotateView();
  EXPECT_NEAR(viewAngle, 1.0f, 1e-6);

  StopRotation();
  EXPECT_EQ(rotateStep, 0);
  MoveMouse(400, 300);  // at the centre: the fastest step, 0.1
  dragStartX = 401;
  RotateView();
  EXPECT_NEAR(viewAngle, 1.1f, 1e-6);
}

TEST_F(ViewTest, AMiddleDragTurnsTheViewEveryFrameTheCursorMovesSideways) {
  MoveMouse(500, 300);
  Button(2, true);
  Frame();  // the press starts the drag
  EXPECT_TRUE(middleDrag);
  EXPECT_FLOAT_EQ(viewAngle, 1.0f);
  Frame();  // held without moving
  EXPECT_FLOAT_EQ(viewAngle, 1.0f);
  MoveMouse(510, 300);  // the first move fixes the step: 110 pixels from the centre
  Frame();
  const float step = 1 / (110.0f * 110.0f / 2000 + 10);
  EXPECT_NEAR(viewAngle, 1 - step, 1e-6);
  MoveMouse(700, 300);
  Frame();
  EXPECT_NEAR(viewAngle, 1 - 2 * step, 1e-6);
  MoveMouse(600, 300);
  Frame();
  EXPECT_NEAR(viewAngle, 1 - step, 1e-6);
  Button(2, false);
  Frame();
  EXPECT_FALSE(middleDrag);
  EXPECT_EQ(rotateStep, 0);
}

TEST_F(ViewTest, ALeftPressStartsADragAtTheCursorAndTheReleaseEndsIt) {
  MoveMouse(100, 200);
  Button(0, true);
  Frame();
  EXPECT_TRUE(leftDrag);
  EXPECT_EQ(dragStartX, 100);
  EXPECT_EQ(dragStartY, 200);
  MoveMouse(150, 220);
  Frame();
  EXPECT_EQ(dragStartX, 100);  // the start stays while the button is held
  Button(0, false);
  Frame();
  EXPECT_FALSE(leftDrag);
}

TEST_F(ViewTest, TheRightButtonSendsTheFigureToThePointUnderTheCursor) {
  Wait(7000);
  gameClock->Advance(1);
  player[1].position = Vector3(2, 0, 3);
  xmousemapprecise = 6;
  ymousemapprecise = 6;
  OrderMove();
  EXPECT_EQ(player[1].target, Vector3(6, 0, 6));
  EXPECT_NEAR(player[1].direction.x, 0.8f, 1e-6);
  EXPECT_NEAR(player[1].direction.z, 0.6f, 1e-6);
  EXPECT_NEAR(player[1].heading, std::atan2(0.8f, 0.6f), 1e-6);
  EXPECT_EQ(player[1].lastMoveTime, gameClock->GetCurrent());

  // In leader mode the leader goes, the avatar stays.
  leaderCount = 3;
  leader[3].position = Vector3(6, 0, 2);
  playerLeaderFlag[1] = 1;
  playerLeader[1] = 3;
  player[1].target = player[1].position;
  OrderMove();
  EXPECT_EQ(leader[3].target, Vector3(6, 0, 6));
  EXPECT_EQ(leader[3].direction, Vector3(0, 0, 1));
  EXPECT_EQ(leader[3].heading, 0);
  EXPECT_EQ(player[1].target, player[1].position);
}

TEST_F(ViewTest, TheFrameGivesAMoveOrderOnTheRightRelease) {
  player[1].position = Vector3(10.5f, 0, 20.5f);
  Frame();  // the camera as the player sees the map
  MoveMouse(400 + 96, 300);
  Button(1, true);
  Frame();
  EXPECT_EQ(player[1].target, Vector3());
  Button(1, false);
  Frame();
  // The order goes to the point under the cursor on the frame on screen, off the figure.
  Vector3 under(xmousemapprecise, 0, ymousemapprecise);
  EXPECT_GT(std::abs(under.x - 10.5f) + std::abs(under.z - 20.5f), 1);
  EXPECT_NEAR(player[1].target.x, under.x, 1e-4);
  EXPECT_NEAR(player[1].target.z, under.z, 1e-4);
}

TEST_F(ViewTest, OneCharacterIsTakenPerFrame) {
  Type("abc");
  Frame();
  EXPECT_EQ(mykey, 'a');
  EXPECT_EQ(keyboard.GetCount(), 0);  // the engine drops the rest at the end of the frame
  Type("\xb2");
  Frame();
  EXPECT_EQ(mykey, 178);  // compared as an 8-bit code
  Frame();
  EXPECT_EQ(mykey, 178);  // no key: the last one stays
}

TEST_F(ViewTest, WhileALevelLoadsNothingIsPickedOrDrawn) {
  UseRecordingPictures();
  ready = false;
  MoveMouse(400 + 48, 300);
  xmousemap = 77;
  EXPECT_TRUE(Frame());
  EXPECT_EQ(xmousemap, 77);
  EXPECT_TRUE(screen.lines.empty());
  EXPECT_TRUE(Draws().empty());
  quitRequested = true;
  EXPECT_FALSE(Frame());
}

TEST_F(ViewTest, WhilePausedThePointUnderTheCursorAndTheDrawingGoOn) {
  UseRecordingPictures();
  paused = true;
  player[1].position = Vector3(10.5f, 0, 20.5f);
  cameraEye = player[1].position + Vector3(0, 10, -10);
  MoveMouse(400, 300);
  Frame();
  EXPECT_EQ(xmousemap, 10);
  EXPECT_FALSE(screen.lines.empty());
  EXPECT_EQ(Draws("workerblue01").size() + Draws("workerblue02").size() + Draws("workerblue03").size() +
                Draws("workerblue04").size() + Draws("workerblue05").size() + Draws("workerblue06").size() +
                Draws("workerblue07").size() + Draws("workerblue08").size(),
            1u);
}

TEST_F(ViewTest, TheQuitCommandEndsTheFrames) {
  EXPECT_TRUE(Frame());
  quitRequested = true;
  EXPECT_FALSE(Frame());
}

}  // namespace
