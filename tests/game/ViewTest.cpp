// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The view controls, the map point under the cursor and the frame's handling of the mouse and
// the keyboard.
#include <cmath>
#include <string>
#include <utility>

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
    world.playerCount = 1;
    world.currentPlayer = 1;
    world.player[1].id = 1;
  }

  // The camera of the frame on screen looking from `eye` at `target`, as the drawing places it.
  static void PlaceCamera(Vector3 target, Vector3 eye) {
    view.cameraEye = eye;
    TLDisplay->Camera->SetTarget(target.x, target.y, target.z);
    TLDisplay->Camera->SetPosition(eye.x, eye.y, eye.z);
  }
  // The current figure at `figure`, seen from the eye placed 10 up and 10 towards -z, the
  // cursor at (x, y): the map point under it.
  static void LookAt(Vector3 figure, int x, int y) {
    world.player[1].position = figure;
    PlaceCamera(figure, figure + Vector3(0, 10, -10));
    view.mouseScreenX = x;
    view.mouseScreenY = y;
    MouseToMap();
  }
};

// The centre of the frame shows the figure the camera looks at; the eye looks along +z, so screen
// right is map +x, 48 pixels a unit times the distance of the eye over the focal length (a
// vertical field of view of pi/4 over 600 lines).
TEST_F(ViewTest, TheScreenCentreShowsTheFigureAndPixelsRightShowMoreOfX) {
  LookAt({10.5f, 0, 20.5f}, 400, 300);
  EXPECT_FLOAT_EQ(view.xmousemapprecise, 10.5f);
  EXPECT_FLOAT_EQ(view.ymousemapprecise, 20.5f);
  EXPECT_EQ(view.xmousemap, 10);
  EXPECT_EQ(view.ymousemap, 20);

  const float focal = 300 / std::tan(3.14159265f / 8), eyeDistance = std::sqrt(200.0f);
  LookAt({10.5f, 0, 20.5f}, 400 + 48, 300);
  EXPECT_NEAR(view.xmousemapprecise, 10.5f + 48 * eyeDistance / focal, 1e-3);
  EXPECT_NEAR(view.ymousemapprecise, 20.5f, 1e-3);
  EXPECT_EQ(view.xmousemap, 11);
  LookAt({10.5f, 0, 20.5f}, 400 - 48, 300);
  EXPECT_NEAR(view.xmousemapprecise, 10.5f - 48 * eyeDistance / focal, 1e-3);
}

TEST_F(ViewTest, BelowTheCentreLiesNearerTheEye) {
  LookAt({10.5f, 0, 20.5f}, 400, 300 + 48);
  EXPECT_FLOAT_EQ(view.xmousemapprecise, 10.5f);
  EXPECT_LT(view.ymousemapprecise, 20.5f);
  EXPECT_EQ(view.ymousemap, 19);
  LookAt({10.5f, 0, 20.5f}, 400, 300 + 4 * 48);
  EXPECT_LT(view.ymousemapprecise, 17.0f);
  LookAt({10.5f, 0, 20.5f}, 400, 300 - 48);
  EXPECT_GT(view.ymousemapprecise, 21.5f);
}

// A click picks the cell drawn under the cursor: map points projected to the frame through the
// display's camera, at two frame sizes and from several eyes, are picked back in their own cell.
TEST_F(ViewTest, APointDrawnUnderTheCursorIsPickedBackInItsCell) {
  struct Eye {
    Vector3 offset;  // from the figure
  };
  const Vector3 figure(10.5f, 0, 20.5f);
  for (auto [width, height] : {std::pair{800, 600}, std::pair{1280, 720}}) {
    screen.width = width;
    screen.height = height;
    for (Eye eye : {Eye{{0, 10, -10}}, Eye{{-4, 13.5f, 2}}, Eye{{8, 25, 6}}}) {
      for (Vector3 point : {figure, Vector3(12.5f, 0, 23.5f), Vector3(6.5f, 0, 18.5f), Vector3(15.5f, 0, 27.5f)}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", point " + std::to_string(point.x) +
                     " " + std::to_string(point.z));
        world.player[1].position = figure;
        PlaceCamera(figure, figure + eye.offset);
        float x = 0, y = 0;
        ASSERT_TRUE(TLDisplay->GetFrameView().WorldToScreen({point.x, point.y, point.z}, &x, &y));
        if (x < 0 || y < 0 || x >= width || y >= height) continue;  // off the frame
        view.mouseScreenX = static_cast<int>(std::lround(x));
        view.mouseScreenY = static_cast<int>(std::lround(y));
        MouseToMap();
        EXPECT_EQ(view.xmousemap, static_cast<int>(std::floor(point.x)));
        EXPECT_EQ(view.ymousemap, static_cast<int>(std::floor(point.z)));
      }
    }
  }
}

TEST_F(ViewTest, CellsAreTheFloorOfThePoint) {
  LookAt({-0.5f, 0, 2.0f}, 400, 300);
  EXPECT_EQ(view.xmousemap, -1);
  EXPECT_EQ(view.ymousemap, 2);
}

TEST_F(ViewTest, TheMapPointFollowsTheLeaderInLeaderMode) {
  world.leaderCount = 2;
  world.leader[2].position = Vector3(30.5f, 0, 40.5f);
  world.playerLeaderFlag[1] = 1;
  world.playerLeader[1] = 2;
  PlaceCamera(world.leader[2].position, world.leader[2].position + Vector3(0, 10, -10));
  view.mouseScreenX = 400;
  view.mouseScreenY = 300;
  MouseToMap();
  EXPECT_EQ(view.xmousemap, 30);
  EXPECT_EQ(view.ymousemap, 40);
}

TEST_F(ViewTest, ARayThatNeverMeetsTheGroundKeepsTheLastPoint) {
  LookAt({3.5f, 0, 4.5f}, 400, 300);
  world.player[1].position = Vector3(3.5f, 1, 4.5f);
  PlaceCamera(world.player[1].position, Vector3(0, 1, 4.5f));  // level with the figure: along the ground
  MouseToMap();
  PlaceCamera(world.player[1].position, Vector3(0, 0.5f, 4.5f));  // looking up: the ray rises from the ground
  MouseToMap();
  PlaceCamera(world.player[1].position, world.player[1].position);  // no direction at all
  MouseToMap();
  EXPECT_FLOAT_EQ(view.xmousemapprecise, 3.5f);
  EXPECT_EQ(view.ymousemap, 4);
}

TEST_F(ViewTest, TheMapPointAndTheZoneUnderItAreWatched) {
  RecordingFont menuFont;
  TLFONT* previous = TLDebugMenuSetFont(&menuFont);
  world.playing = true;
  world.zoneCount = 1;
  ReplaceSmoother(world.zone[1].lock);
  world.zone[1].lock.SetCurrent(12);
  world.zoneGridOriginX = world.zoneGridOriginZ = 0;
  world.zoneGrid[20][10] = 1;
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
    view.zoom = c.zoom;
    ZoomView(c.notches);
    EXPECT_EQ(view.zoom, c.expected) << "zoom " << c.zoom << ", " << c.notches << " notches";
  }
}

TEST_F(ViewTest, TheWheelZoomsThroughTheFrame) {
  Wheel(1);
  Frame();
  EXPECT_EQ(view.zoom, 14);
  Wheel(-1);
  Frame();
  Frame();  // the wheel counts in the frame of its message only
  EXPECT_EQ(view.zoom, 15);
}

TEST_F(ViewTest, TheRotationStepIsFixedAtTheDragsFirstMoveAndOnlyItsDirectionCounts) {
  // 100 pixels right of the centre: 1 / (10000 / 2000 + 10).
  MoveMouse(500, 300);
  view.dragStartX = 450;
  RotateView();
  EXPECT_NEAR(view.rotateStep, 1.0f / 15, 1e-6);
  EXPECT_NEAR(view.viewAngle, 1 - 1.0f / 15, 1e-6);
  EXPECT_EQ(view.dragStartX, 500);

  MoveMouse(20, 30);  // far from the centre now, but the step stays
  RotateView();
  EXPECT_NEAR(view.viewAngle, 1.0f, 1e-6);
  MoveMouse(20, 500);  // straight down: no turn
  RotateView();
  EXPECT_NEAR(view.viewAngle, 1.0f, 1e-6);

  StopRotation();
  EXPECT_EQ(view.rotateStep, 0);
  MoveMouse(400, 300);  // at the centre: the fastest step, 0.1
  view.dragStartX = 401;
  RotateView();
  EXPECT_NEAR(view.viewAngle, 1.1f, 1e-6);
}

TEST_F(ViewTest, AMiddleDragTurnsTheViewEveryFrameTheCursorMovesSideways) {
  MoveMouse(500, 300);
  Button(2, true);
  Frame();  // the press starts the drag
  EXPECT_TRUE(view.middleDrag);
  EXPECT_FLOAT_EQ(view.viewAngle, 1.0f);
  Frame();  // held without moving
  EXPECT_FLOAT_EQ(view.viewAngle, 1.0f);
  MoveMouse(510, 300);  // the first move fixes the step: 110 pixels from the centre
  Frame();
  const float step = 1 / (110.0f * 110.0f / 2000 + 10);
  EXPECT_NEAR(view.viewAngle, 1 - step, 1e-6);
  MoveMouse(700, 300);
  Frame();
  EXPECT_NEAR(view.viewAngle, 1 - 2 * step, 1e-6);
  MoveMouse(600, 300);
  Frame();
  EXPECT_NEAR(view.viewAngle, 1 - step, 1e-6);
  Button(2, false);
  Frame();
  EXPECT_FALSE(view.middleDrag);
  EXPECT_EQ(view.rotateStep, 0);
}

TEST_F(ViewTest, ALeftPressStartsADragAtTheCursorAndTheReleaseEndsIt) {
  MoveMouse(100, 200);
  Button(0, true);
  Frame();
  EXPECT_TRUE(view.leftDrag);
  EXPECT_EQ(view.dragStartX, 100);
  EXPECT_EQ(view.dragStartY, 200);
  MoveMouse(150, 220);
  Frame();
  EXPECT_EQ(view.dragStartX, 100);  // the start stays while the button is held
  Button(0, false);
  Frame();
  EXPECT_FALSE(view.leftDrag);
}

TEST_F(ViewTest, TheRightButtonSendsTheFigureToThePointUnderTheCursor) {
  Wait(7000);
  gameClock.Advance(1);
  world.player[1].position = Vector3(2, 0, 3);
  view.xmousemapprecise = 6;
  view.ymousemapprecise = 6;
  OrderMove();
  EXPECT_EQ(world.player[1].target, Vector3(6, 0, 6));
  EXPECT_NEAR(world.player[1].direction.x, 0.8f, 1e-6);
  EXPECT_NEAR(world.player[1].direction.z, 0.6f, 1e-6);
  EXPECT_NEAR(world.player[1].heading, std::atan2(0.8f, 0.6f), 1e-6);
  EXPECT_EQ(world.player[1].lastMoveTime, gameClock.GetCurrent());

  // In leader mode the leader goes, the avatar stays.
  world.leaderCount = 3;
  world.leader[3].position = Vector3(6, 0, 2);
  world.playerLeaderFlag[1] = 1;
  world.playerLeader[1] = 3;
  world.player[1].target = world.player[1].position;
  OrderMove();
  EXPECT_EQ(world.leader[3].target, Vector3(6, 0, 6));
  EXPECT_EQ(world.leader[3].direction, Vector3(0, 0, 1));
  EXPECT_EQ(world.leader[3].heading, 0);
  EXPECT_EQ(world.player[1].target, world.player[1].position);
}

TEST_F(ViewTest, TheFrameGivesAMoveOrderOnTheRightRelease) {
  world.player[1].position = Vector3(10.5f, 0, 20.5f);
  Frame();  // the camera as the player sees the map
  MoveMouse(400 + 96, 300);
  Button(1, true);
  Frame();
  EXPECT_EQ(world.player[1].target, Vector3());
  Button(1, false);
  Frame();
  // The order goes to the point under the cursor on the frame on screen, off the figure.
  Vector3 under(view.xmousemapprecise, 0, view.ymousemapprecise);
  EXPECT_GT(std::abs(under.x - 10.5f) + std::abs(under.z - 20.5f), 1);
  EXPECT_NEAR(world.player[1].target.x, under.x, 1e-4);
  EXPECT_NEAR(world.player[1].target.z, under.z, 1e-4);
}

TEST_F(ViewTest, OneCharacterIsTakenPerFrame) {
  Type("abc");
  Frame();
  EXPECT_EQ(::keyboard.mykey, 'a');
  EXPECT_EQ(keyboard.GetCount(), 0);  // the engine drops the rest at the end of the frame
  Type("\xb2");
  Frame();
  EXPECT_EQ(::keyboard.mykey, 178);  // compared as an 8-bit code
  Frame();
  EXPECT_EQ(::keyboard.mykey, 178);  // no key: the last one stays
}

TEST_F(ViewTest, WhileALevelLoadsNothingIsPickedOrDrawn) {
  UseRecordingPictures();
  world.ready = false;
  MoveMouse(400 + 48, 300);
  view.xmousemap = 77;
  EXPECT_TRUE(Frame());
  EXPECT_EQ(view.xmousemap, 77);
  EXPECT_TRUE(screen.lines.empty());
  EXPECT_TRUE(Draws().empty());
  world.quitRequested = true;
  EXPECT_FALSE(Frame());
}

TEST_F(ViewTest, WhilePausedThePointUnderTheCursorAndTheDrawingGoOn) {
  UseRecordingPictures();
  world.paused = true;
  world.player[1].position = Vector3(10.5f, 0, 20.5f);
  PlaceCamera(world.player[1].position, world.player[1].position + Vector3(0, 10, -10));
  MoveMouse(400, 300);
  Frame();
  EXPECT_EQ(view.xmousemap, 10);
  EXPECT_FALSE(screen.lines.empty());
  EXPECT_EQ(Draws("workerblue01").size() + Draws("workerblue02").size() + Draws("workerblue03").size() +
                Draws("workerblue04").size() + Draws("workerblue05").size() + Draws("workerblue06").size() +
                Draws("workerblue07").size() + Draws("workerblue08").size(),
            1u);
}

TEST_F(ViewTest, TheQuitCommandEndsTheFrames) {
  EXPECT_TRUE(Frame());
  world.quitRequested = true;
  EXPECT_FALSE(Frame());
}

}  // namespace
