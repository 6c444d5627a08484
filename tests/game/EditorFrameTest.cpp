// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The editor through the game frame: mouse messages select, drag and place at the map point under
// the cursor, and typed keys reach the editor's commands through the menus.
#include "game/controls/Menus.h"
#include "game/controls/View.h"
#include "game/editor/Editor.h"
#include "game/screen/Frame.h"
#include "game/world/World.h"
#include "tests/game/ScreenFixture.h"

namespace {

constexpr int left = 0, right = 1;
constexpr int centreX = 400, centreY = 300;

class EditorFrameTest : public ScreenFixture {
 protected:
  EditorFrameTest() {
    EndDrag();
    Deselect();
    world.playerCount = 1;
    world.currentPlayer = 1;
    world.player[1].id = 1;
    world.player[1].position = world.player[1].target = figure;
    // "e" opens the editor menu: "u" arms a standing unit, "d" a small district.
    WriteData("menu1.csv", "e;x;\nu;d;\n5;14;\n");
    // "o" opens the object menu: "w" widens, "r" removes.
    WriteData("menu2.csv", "o;x;\nw;r;\n1;7;\n");
    LoadMenu(1);
    LoadMenu(2);
    // The screen centre shows the figure once a frame has placed the camera.
    MoveMouse(centreX, centreY);
    Frame();
    Frame();
  }

  void Click(int button) {
    Button(button, true);
    Frame();
    Button(button, false);
    Frame();
  }
  // One key a frame.
  void Keys(const std::string& keys) {
    for (char key : keys) {
      Type(std::string(1, key));
      Frame();
    }
  }

  const Vector3 figure{10.5f, 0, 20.5f};
};

TEST_F(EditorFrameTest, TheScreenCentreIsTheFigure) {
  EXPECT_NEAR(view.xmousemapprecise, figure.x, 1e-4);
  EXPECT_NEAR(view.ymousemapprecise, figure.z, 1e-4);
}

TEST_F(EditorFrameTest, ALeftPressSelectsTheUnitUnderTheCursorAndADragMovesIt) {
  PointAt(figure.x + 0.1f, figure.z);
  AddUnit(2, classTeacher);
  Button(left, true);
  Frame();
  EXPECT_EQ(editor.selection.Of(Object::unit), 1);
  EXPECT_EQ(menus.currentMenu, 2);
  EXPECT_EQ(hud.selectionText, "Selected : unit teacher 1");
  Frame();  // held still: no drag
  EXPECT_EQ(world.unit[1].position, Vector3(figure.x + 0.1f, 0, figure.z));

  MoveMouse(centreX + 60, centreY + 30);
  Frame();  // the frame reads the point it found before the move
  Vector3 moved(view.xmousemapprecise, 0, view.ymousemapprecise);
  EXPECT_GT(distance2DSquared(moved.x, moved.z, figure.x, figure.z), 1);
  Frame();
  EXPECT_EQ(world.unit[1].position, moved);
  EXPECT_EQ(world.unit[1].home, Vector3(figure.x + 0.1f, 0, figure.z));

  Button(left, false);
  Frame();
  EXPECT_EQ(editor.drag.Of(Object::unit), 0);
  MoveMouse(centreX, centreY);
  Frame();
  Frame();
  EXPECT_EQ(world.unit[1].position, moved);
  EXPECT_EQ(editor.selection.Of(Object::unit), 1);
}

TEST_F(EditorFrameTest, TheRightReleasePlacesWhatTheKeysArmedAndEnterArmsItAgain) {
  Keys("eu");
  EXPECT_EQ(editor.pendingCreate, 5);
  Click(right);
  ASSERT_EQ(world.unitCount, 1);
  EXPECT_NEAR(world.unit[1].position.x, figure.x, 1e-4);
  EXPECT_NEAR(world.unit[1].position.z, figure.z, 1e-4);
  EXPECT_EQ(editor.pendingCreate, 0);
  EXPECT_EQ(world.player[1].target, figure);  // no move order

  Keys("\r");
  Click(right);
  EXPECT_EQ(world.unitCount, 2);

  // Nothing armed: the right button sends the figure there.
  MoveMouse(centreX + 96, centreY);
  Frame();
  Click(right);
  EXPECT_EQ(world.unitCount, 2);
  EXPECT_NE(world.player[1].target, figure);
}

TEST_F(EditorFrameTest, ASelectionHandsTheKeysToTheObjectMenuUntilItIsRemoved) {
  Keys("ed");
  Click(right);
  ASSERT_EQ(world.districtCount, 1);
  Click(left);
  ASSERT_EQ(editor.selection.Of(Object::district), 1);
  Keys("ow");
  EXPECT_EQ(world.district[1].sizeX, 4);
  Keys("eu");  // menu 1 is not driven now
  EXPECT_EQ(editor.pendingCreate, 0);
  Keys("or");
  EXPECT_EQ(world.districtCount, 0);
  EXPECT_EQ(menus.currentMenu, 1);
  EXPECT_EQ(hud.selectionText, "");
  Keys("eu");
  EXPECT_EQ(editor.pendingCreate, 5);
}

}  // namespace
