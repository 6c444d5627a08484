// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The level editor's operations: selection and dragging at the map point under the cursor, the
// twenty-two creations, and the commands of the editor menu and the selected object's menu.
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/editor/Editor.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/screen/Commands.h"
#include "game/screen/Keyboard.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "tests/game/ScreenFixture.h"

namespace {

// Each test begins on a fixed random seed, with no drag or selection, every player slot's id equal
// to its index, and one player in the level, player 1, as the current one. The helpers move the
// cursor to a map point before acting there.
class EditorTest : public ScreenFixture {
 protected:
  EditorTest() {
    EndDrag();
    Deselect();
    // A fixed seed keeps the random classes and headings of the any-class commands the same on
    // every run.
    SeedRandom(7);
    for (int p = 1; p <= playerCapacity; ++p) {
      world.player[p].id = p;
      ReplaceSmoother(world.player[p].thinkTimer);
    }
    // Only player 1 is in the level until a test adds players with command 33.
    world.playerCount = 1;
    world.currentPlayer = 1;
  }

  // Creation command `command` of the editor menu, placed at (x, z).
  static void Create(int command, float x, float z) {
    PointAt(x, z);
    CreateAtMouse(command);
  }
  static void SelectAt(float x, float z) {
    PointAt(x, z);
    // Selection works at the map point under the cursor, so the cursor is moved first.
    SelectAtMouse();
  }
  // Menu 1 is the editor menu and menu 2 the selected object's menu; each call runs one command as
  // if it were chosen there.
  static void Menu1(int command) { ExecuteCommand(1, command); }
  static void Menu2(int command) { ExecuteCommand(2, command); }

  // A unit of the class at (x, z), its home there too.
  static int PlaceUnit(int socialClass, float x, float z) {
    PointAt(x, z);
    AddUnit(2, socialClass);
    // A new unit goes to the end of the table, so the count is its index.
    return world.unitCount;
  }
};

// Prints a float without trailing zeros. std::to_string gives six decimals, so 12.5f becomes
// 12.500000 and then 12.5, and 7.0f becomes 7.000000, then 7. and then 7. Zeros before the point
// stay because the trim stops at the point: 10.0f gives 10.
std::string Text(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Three coordinates joined by commas, as 12.5,0,7.25.
std::string Point(Vector3 v) { return Text(v.x) + "," + Text(v.y) + "," + Text(v.z); }

// Every record of the world, one line each, in the tables' order.
std::string World() {
  // Tables are read from index 1 up to their count, so slots beyond the count, such as one freed
  // by a delete, never show. An empty world gives an empty string.
  std::string lines;
  for (int i = 1; i <= world.buildingCount; ++i) {
    const Building& b = world.building[i];
    lines += "building style " + IntToText(b.style) + " height " + IntToText(b.height) + " size " +
             IntToText(b.sizeX) + "x" + IntToText(b.sizeZ) + " corner " + Point(b.corner) + "\n";
  }
  for (int i = 1; i <= world.waypointCount; ++i) {
    const Waypoint& w = world.waypoint[i];
    lines += "waypoint route " + IntToText(w.route) + " kind " + IntToText(w.kind) + " at " + Point(w.position) + "\n";
  }
  for (int i = 1; i <= world.leaderCount; ++i) {
    const Leader& l = world.leader[i];
    lines += "leader type " + IntToText(l.type) + " class " + IntToText(l.socialClass) + " at " + Point(l.position) +
             " target " + Point(l.target) + "\n";
  }
  for (int i = 1; i <= world.unitCount; ++i) {
    const Unit& u = world.unit[i];
    lines += "unit type " + IntToText(u.type) + " class " + IntToText(u.socialClass) + " at " + Point(u.position) +
             " home " + Point(u.home) + " target " + Point(u.target) + "\n";
  }
  for (int i = 1; i <= world.districtCount; ++i) {
    const District& d = world.district[i];
    lines += "district kind " + IntToText(d.kind) + " size " + IntToText(d.sizeX) + "x" + IntToText(d.sizeZ) +
             " corner " + Point(d.corner) + "\n";
  }
  for (int i = 1; i <= world.groundCount; ++i) {
    const Ground& g = world.ground[i];
    lines += "ground kind " + IntToText(g.kind) + " size " + IntToText(g.sizeX) + "x" + IntToText(g.sizeZ) +
             " corner " + Point(g.corner) + "\n";
  }
  for (int i = 1; i <= world.triggerCount; ++i) {
    const Trigger& t = world.trigger[i];
    lines += "trigger kind " + IntToText(t.kind) + " \"" + t.text + "\" size " + IntToText(t.sizeX) + "x" +
             IntToText(t.sizeZ) + " corner " + Point(t.corner) + "\n";
  }
  return lines;
}

// --- Selection -----------------------------------------------------------------------------

TEST_F(EditorTest, OfTwoNearUnitsTheHigherIndexIsSelected) {
  PlaceUnit(classWorker, 5, 5);
  PlaceUnit(classTeacher, 5.2f, 5.1f);
  PlaceUnit(classNoble, 9, 9);
  // Menu 1's cursor is moved off its first row and column so the reset on selection can be seen.
  menus.menuRow[1] = 3;
  menus.menuCol[1] = 4;
  // Both units are at squared distance 0.0125 from (5.1, 5.05), 0.1² + 0.05² each, so the tie goes
  // to the later index, 2.
  SelectAt(5.1f, 5.05f);
  EXPECT_EQ(editor.selection.Of(Object::unit), 2);
  EXPECT_EQ(editor.drag.Of(Object::unit), 2);
  EXPECT_EQ(hud.selectionText, "Selected : unit teacher 2");
  EXPECT_EQ(menus.currentMenu, 2);
  EXPECT_EQ(menus.menuRow[1], 1);
  EXPECT_EQ(menus.menuCol[1], 1);

  // Beyond sqrt(0.1) of both: nothing near, nothing selected.
  SelectAt(5.1f, 5.45f);
  // At (5.1, 5.45) the squared distances are 0.2125 to unit 1 and 0.1325 to unit 2, both above
  // 0.1.
  EXPECT_EQ(editor.selection.Of(Object::unit), 0);
}

TEST_F(EditorTest, PointsComeBeforeRectanglesInTheirOrder) {
  // Everything covers or stands at (5, 5); the earlier kind wins each time.
  Create(14, 5, 5);   // district
  Create(6, 5, 5);    // trigger
  Create(20, 5, 5);   // ground
  Create(1, 5, 5);    // building
  Create(11, 5, 5);   // waypoint
  Create(24, 5, 5);   // leader
  Create(4, 5, 5);    // unit
  std::vector<std::string> lines;
  // There are eight presses for seven kinds: the eighth comes after the district is gone and finds
  // nothing.
  for (int round = 0; round < 8; ++round) {
    SelectAt(5, 5);
    lines.push_back(hud.selectionText);
    // Take away the kind just found.
    if (editor.selection.Of(Object::unit)) world.unitCount = 0;
    else if (editor.selection.Of(Object::leader)) world.leaderCount = 0;
    else if (editor.selection.Of(Object::waypoint)) world.waypointCount = 0;
    else if (editor.selection.Of(Object::building)) world.buildingCount = 0;
    else if (editor.selection.Of(Object::ground)) world.groundCount = 0;
    else if (editor.selection.Of(Object::trigger)) world.triggerCount = 0;
    else if (editor.selection.Of(Object::district)) world.districtCount = 0;
  }
  // District kind 0 has an empty name, hence the two spaces. The eighth line repeats the seventh
  // because a press that finds nothing leaves the line as it was.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Selected : unit worker 1", "Selected : leader worker 1", "Selected : waypoint 1",
                       "Selected : building 1", "Selected : ground 1", "Selected : trigger 1",
                       "Selected : district  1", "Selected : district  1"}));
  // The last press found nothing: the line and the menu stay, the indices are cleared.
  EXPECT_EQ(editor.selection.Of(Object::district), 0);
  EXPECT_EQ(editor.drag.Of(Object::district), 0);
  EXPECT_EQ(menus.currentMenu, 2);
}

TEST_F(EditorTest, TheSelectionLineNamesTheKindAndIndex) {
  // Command 32 gives a random class, so the class is set afterwards to get a known line.
  Create(32, 1, 1);
  world.leader[1].socialClass = classChairman;
  Create(14, 20, 20);
  Create(14, 30, 30);
  world.district[2].kind = districtCastle;
  Create(22, 40, 40);
  Create(22, 50, 50);
  Create(22, 60, 60);
  SelectAt(1, 1);
  EXPECT_EQ(hud.selectionText, "Selected : leader chairman 1");
  // (29.5, 29.5) lies in the 3 x 3 cells that end at district 2's corner (31, 31), not in district
  // 1.
  SelectAt(29.5f, 29.5f);
  EXPECT_EQ(hud.selectionText, "Selected : district castle 2");
  // Three grounds are created so that the line shows index 3.
  SelectAt(59.5f, 59.5f);
  EXPECT_EQ(hud.selectionText, "Selected : ground 3");
}

TEST_F(EditorTest, NothingIsSelectedWhilePlaying) {
  PlaceUnit(classWorker, 5, 5);
  // While playing, a press neither selects, opens menu 2 nor writes the line.
  world.playing = true;
  SelectAt(5, 5);
  EXPECT_EQ(editor.selection.Of(Object::unit), 0);
  EXPECT_EQ(editor.drag.Of(Object::unit), 0);
  EXPECT_EQ(menus.currentMenu, 1);
  EXPECT_EQ(hud.selectionText, "");
}

// --- Dragging ------------------------------------------------------------------------------

TEST_F(EditorTest, ADraggedUnitMovesAloneAndKeepsItsHomeAndTarget) {
  PlaceUnit(classWorker, 5, 5);
  // A height off the ground shows that the drag changes only x and z.
  world.unit[1].position.y = 0.25f;
  SelectAt(5, 5);
  PointAt(7.5f, -2.25f);
  DragSelection();
  // x and z come from the cursor and y is kept; home and target stay where the unit was placed.
  EXPECT_EQ(world.unit[1].position, Vector3(7.5f, 0.25f, -2.25f));
  EXPECT_EQ(world.unit[1].home, Vector3(5, 0, 5));
  EXPECT_EQ(world.unit[1].target, Vector3(5, 0, 5));

  // After the release the drag index is 0, so a further drag moves nothing.
  EndDrag();
  PointAt(1, 1);
  DragSelection();
  EXPECT_EQ(world.unit[1].position, Vector3(7.5f, 0.25f, -2.25f));
  EXPECT_EQ(editor.selection.Of(Object::unit), 1);  // the release ends the drag, not the selection
}

TEST_F(EditorTest, ADraggedRectangleEndsInTheCellUnderTheCursor) {
  Create(2, 5, 5);  // building 3 x 2, corner (6, 6)
  world.building[1].corner.y = 4;
  // (4.5, 4.5) lies in the 3 x 2 cells that end at (6, 6).
  SelectAt(4.5f, 4.5f);
  PointAt(-3.5f, 10.9f);
  DragSelection();
  // The cursor's cell is (floor(-3.5), floor(10.9)) = (-4, 10), and the corner is one past it,
  // (-3, 11). y keeps its 4 and the size does not change.
  EXPECT_EQ(world.building[1].corner, Vector3(-3, 4, 11));
  EXPECT_EQ(world.building[1].sizeX, 3);
}

TEST_F(EditorTest, AWaypointAndADistrictAreDraggedToo) {
  Create(11, 5, 5);
  // Command 16 makes a 10 x 10 district ending at (31, 31), so (25, 25) lies inside it.
  Create(16, 30, 30);
  SelectAt(5, 5);
  PointAt(6, 7);
  DragSelection();
  // A waypoint is a point, so it takes the cursor position exactly.
  EXPECT_EQ(world.waypoint[1].position, Vector3(6, 0, 7));
  EndDrag();
  SelectAt(25, 25);
  PointAt(40.2f, 41.7f);
  DragSelection();
  // Cursor (40.2, 41.7) is in cell (40, 41), which gives corner (41, 42).
  EXPECT_EQ(world.district[1].corner, Vector3(41, 0, 42));
}

// --- Creation ------------------------------------------------------------------------------

TEST_F(EditorTest, EachCreationCommandPlacesItsObjectAtTheCursor) {
  struct Case {
    int command;
    std::string placed;
  };
  // The cursor at (12.5, 7.25), in the cell (12, 7): rectangles end there.
  const Case cases[] = {
      {1, "building style 0 height 3 size 2x2 corner 13,0,8\n"},
      {2, "building style 0 height 5 size 3x2 corner 13,0,8\n"},
      {3, "building style 0 height 8 size 3x3 corner 13,0,8\n"},
      {4, "unit type 1 class 1 at 12.5,0,7.25 home 12.5,0,7.25 target 12.5,0,7.25\n"},
      {5, "unit type 2 class 1 at 12.5,0,7.25 home 12.5,0,7.25 target 12.5,0,7.25\n"},
      {6, "trigger kind 1 \"enter text\" size 3x3 corner 13,0,8\n"},
      {7, "trigger kind 2 \"filename\" size 3x3 corner 13,0,8\n"},
      {8, "waypoint route 1 kind 0 at 12.5,0,7.25\n"},
      {11, "waypoint route 1 kind 0 at 12.5,0,7.25\n"},
      {14, "district kind 0 size 3x3 corner 13,0,8\n"},
      {15, "district kind 0 size 5x5 corner 13,0,8\n"},
      {16, "district kind 0 size 10x10 corner 13,0,8\n"},
      {20, "ground kind 1 size 2x2 corner 13,0,8\n"},
      {21, "ground kind 2 size 2x2 corner 13,0,8\n"},
      {22, "ground kind 3 size 2x2 corner 13,0,8\n"},
      {24, "leader type 1 class 1 at 12.5,0,7.25 target 12.5,0,7.25\n"},
      {25, "leader type 2 class 1 at 12.5,0,7.25 target 12.5,0,7.25\n"},
      {30, "waypoint route 1 kind 1 at 12.5,0,7.25\n"},
      {31, "waypoint route 1 kind 2 at 12.5,0,7.25\n"},
      {35, "trigger kind 3 \"filename\" size 3x3 corner 13,0,8\n"},
  };
  // Each case starts from an empty world, so the listing holds only the one record. Commands 8 and
  // 11 both start route 1 there.
  for (const Case& c : cases) {
    ClearWorld();
    Create(c.command, 12.5f, 7.25f);
    EXPECT_EQ(World(), c.placed) << "command " << c.command;
  }
  // The others place nothing.
  ClearWorld();
  // The gaps between the commands, including 0 and a negative number, place nothing.
  for (int command : {0, 9, 10, 12, 13, 17, 18, 19, 23, 26, 27, 28, 33, 34, 36, 37, -1})
    Create(command, 12.5f, 7.25f);
  EXPECT_EQ(World(), "");
}

TEST_F(EditorTest, AnyClassFiguresTakeEveryClassAndFiguresGetNewGaugesAndAHeading) {
  std::set<int> classes;
  std::set<float> headings;
  // Forty rounds of command 29 (unit) and command 32 (leader) under the fixed seed.
  for (int i = 0; i < 40; ++i) {
    Create(29, 1, 1);
    Create(32, 1, 1);
    classes.insert(world.unit[world.unitCount].socialClass);
    classes.insert(world.leader[world.leaderCount].socialClass);
    headings.insert(world.unit[world.unitCount].heading);
  }
  // Classes 1 to 5 all turn up.
  EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5}));
  // The check passes only when h + 3.14159 lies within 1e-5 of a whole number.
  for (float h : headings) EXPECT_NEAR(h - std::round(h + 3.14159f), -3.14159f, 1e-5) << h;
  // More than one heading turns up, so the heading is not fixed.
  EXPECT_GT(headings.size(), 1u);
  // A new unit's conversion gauge starts at 0.
  EXPECT_EQ(world.unit[1].conversion.GetCurrent(), 0);
}

TEST_F(EditorTest, ANewRecordStartsCleanInAFreedSlot) {
  PlaceUnit(classWorker, 1, 1);
  PlaceUnit(classWorker, 2, 2);
  // These are values a new record must not inherit from the deleted unit 2.
  world.unit[2].owner = world.unit[2].allegiance = 3;
  world.unit[2].waypoint = 4;
  world.unit[2].conversion.SetCurrent(80);
  SelectAt(2, 2);
  Menu2(7);  // delete: slot 2 keeps its old contents
  // The new unit reuses slot 2, the one past unit 1. Its owner, allegiance, waypoint and
  // conversion start at 0.
  Create(5, 3, 3);
  EXPECT_EQ(world.unit[2].owner, 0);
  EXPECT_EQ(world.unit[2].allegiance, 0);
  EXPECT_EQ(world.unit[2].waypoint, 0);
  EXPECT_EQ(world.unit[2].conversion.GetCurrent(), 0);
}

TEST_F(EditorTest, RoutesAreNumberedFromTheLastWaypoint) {
  Create(11, 1, 1);  // the first waypoint starts route 1 ...
  Create(8, 2, 1);   // ... a new route is the next number
  Create(11, 3, 1);
  // Commands 30 and 31 continue the last waypoint's route with kinds 1 and 2.
  Create(30, 4, 1);
  Create(8, 5, 1);
  Create(31, 6, 1);
  std::vector<int> routes, kinds;
  for (int w = 1; w <= world.waypointCount; ++w) {
    routes.push_back(world.waypoint[w].route);
    kinds.push_back(world.waypoint[w].kind);
  }
  // Command 11 keeps the last waypoint's route; command 8 takes that route plus one.
  EXPECT_EQ(routes, (std::vector<int>{1, 2, 2, 2, 3, 3}));
  EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0, 1, 0, 2}));

  ClearWorld();
  Create(8, 1, 1);  // also on a new route, the first waypoint is on route 1
  EXPECT_EQ(world.waypoint[1].route, 1);
}

TEST_F(EditorTest, ACreationCommandArmsThePlacementAndEnterArmsItAgain) {
  // These commands place point objects; the others place rectangles.
  const std::set<int> points = {4, 5, 8, 11, 24, 25, 29, 30, 31, 32};
  for (int command : {1, 2, 3, 4, 5, 6, 7, 8, 11, 14, 15, 16, 20, 21, 22, 24, 25, 29, 30, 31, 32, 35}) {
    // Both are cleared before each command so that each one is seen to set them.
    editor.pendingCreate = menus.pendingCommand[1] = 0;
    Menu1(command);
    EXPECT_EQ(editor.pendingCreate, command);
    EXPECT_EQ(menus.pendingCommand[1], command);
    EXPECT_EQ(editor.placingPoint, points.count(command) == 1) << command;
  }
  EXPECT_EQ(World(), "");  // arming places nothing

  editor.pendingCreate = 0;  // as the right release does
  // Enter (13) arms menu 1's pending command again, here 35, the last one in the loop.
  HandleKey(13);
  EXPECT_EQ(editor.pendingCreate, 35);
}

// --- Full tables -----------------------------------------------------------------------------

TEST_F(EditorTest, AFullTableRefusesANewRecordAndSaysSo) {
  struct Case {
    int command;
    int* count;
    int capacity;
    std::string line;
  };
  const Case cases[] = {
      {1, &world.buildingCount, buildingCapacity, "Full : 100 buildings at most, nothing added"},
      {4, &world.unitCount, unitCapacity, "Full : 200 units at most, nothing added"},
      {6, &world.triggerCount, triggerCapacity, "Full : 20 triggers at most, nothing added"},
      {8, &world.waypointCount, waypointCapacity, "Full : 200 waypoints at most, nothing added"},
      {14, &world.districtCount, districtCapacity, "Full : 100 districts at most, nothing added"},
      {20, &world.groundCount, groundCapacity, "Full : 100 grounds at most, nothing added"},
      {24, &world.leaderCount, leaderCapacity, "Full : 100 leaders at most, nothing added"},
  };
  for (const Case& c : cases) {
    ClearWorld();
    // The editor and the HUD are reset so the previous case's full message cannot satisfy this
    // one.
    editor = {};
    hud = {};
    // All records go at the same point, and filling the table up to capacity writes no message.
    for (int i = 0; i < c.capacity; ++i) Create(c.command, 3, 3);
    ASSERT_EQ(*c.count, c.capacity);
    EXPECT_EQ(hud.selectionText, "");
    std::string before = World();
    // One more is refused: the count and every record stay, and the line names the limit.
    Create(c.command, 9, 9);
    EXPECT_EQ(*c.count, c.capacity);
    EXPECT_EQ(World(), before);
    EXPECT_EQ(hud.selectionText, c.line);
  }
}

TEST_F(EditorTest, AFullTableRefusesADuplicate) {
  // Twenty triggers lie 3 apart along x. (-0.5, -0.5) falls only in the first, whose cells end at
  // (1, 1).
  for (int i = 0; i < triggerCapacity; ++i) Create(6, 3.0f * i, 0);
  SelectAt(-0.5f, -0.5f);
  ASSERT_EQ(editor.selection.Of(Object::trigger), 1);
  std::string before = World();
  // Command 10 duplicates; at capacity it adds nothing and keeps the selection.
  Menu2(10);
  EXPECT_EQ(world.triggerCount, triggerCapacity);
  EXPECT_EQ(World(), before);
  EXPECT_EQ(hud.selectionText, "Full : 20 triggers at most, nothing added");
  EXPECT_EQ(editor.selection.Of(Object::trigger), 1);
}

// --- The selected object's menu ----------------------------------------------------------------

TEST_F(EditorTest, DeletingUnitTwoOfFiveMovesTheLaterUnitsDown) {
  for (int i = 1; i <= 5; ++i) {
    // Unit i has class i, sits 10 i along x, and has its own waypoint and gauge values, so each
    // moved field can be traced.
    PlaceUnit(i, 10.0f * i, 1);
    world.unit[i].home = Vector3(10.0f * i, 0, 2);
    world.unit[i].waypoint = i;
    world.unit[i].conversion.SetCurrent(10.0f * i);
    world.unit[i].waitTimer.SetCurrent(static_cast<float>(i));
    world.unit[i].conversion.SetTarget(static_cast<float>(i));  // what stays with the slot
  }
  // (20, 1) is unit 2's position.
  SelectAt(20, 1);
  ASSERT_EQ(editor.selection.Of(Object::unit), 2);
  // Command 7 deletes: units 3 to 5 move down into slots 2 to 4.
  Menu2(7);
  ASSERT_EQ(world.unitCount, 4);
  for (int i = 2; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(world.unit[i].socialClass, i + 1);
    EXPECT_EQ(world.unit[i].position, Vector3(10.0f * (i + 1), 0, 1));
    EXPECT_EQ(world.unit[i].home, Vector3(10.0f * (i + 1), 0, 2));
    EXPECT_EQ(world.unit[i].waypoint, i + 1);
    // The gauges stay with the slot and take the moved unit's values.
    EXPECT_EQ(world.unit[i].conversion.GetTarget(), static_cast<float>(i));
    EXPECT_EQ(world.unit[i].conversion.GetCurrent(), 10.0f * (i + 1));
    EXPECT_EQ(world.unit[i].waitTimer.GetCurrent(), static_cast<float>(i + 1));
  }
  // Unit 1, before the deleted one, is untouched.
  EXPECT_EQ(world.unit[1].position, Vector3(10, 0, 1));
  // The freed slot's gauges are fresh.
  EXPECT_EQ(world.unit[5].conversion.GetTarget(), 0);
  EXPECT_EQ(world.unit[5].conversion.GetCurrent(), 0);
  EXPECT_EQ(world.unit[5].waitTimer.GetCurrent(), 0);
  // The deleted selection is cleared, and menu 1 replaces the object menu.
  EXPECT_EQ(editor.selection.Of(Object::unit), 0);
  EXPECT_EQ(menus.currentMenu, 1);
  EXPECT_EQ(hud.selectionText, "");
}

TEST_F(EditorTest, ADeletedLeaderLeavesItsMovementBookkeepingWithTheSlot) {
  for (int i = 1; i <= 3; ++i) {
    Create(24, 10.0f * i, 1);
    world.leader[i].movingTime = 100.0f * i;
    world.leader[i].lastMoveTime = 7.0f * i;
    world.leader[i].conversion.SetCurrent(30.0f * i);
  }
  // Standing is set only on leader 2, to show that it stays with slot 2.
  world.leader[2].standing = true;
  // Player 1 acts through leader 3, player 2 through leader 1.
  world.playerCount = 2;
  world.playerLeaderFlag[1] = world.playerLeaderFlag[2] = 1;
  world.playerLeader[1] = 3;
  world.playerLeader[2] = 1;
  SelectAt(10, 1);
  // Deleting leader 1 moves leader 2 into slot 1 with its position and its conversion of 60. Slot
  // 1 keeps its own movingTime of 100, lastMoveTime of 7 and standing of false.
  Menu2(7);
  ASSERT_EQ(world.leaderCount, 2);
  EXPECT_EQ(world.leader[1].position, Vector3(20, 0, 1));
  EXPECT_EQ(world.leader[1].conversion.GetCurrent(), 60);
  EXPECT_EQ(world.leader[1].movingTime, 100);
  EXPECT_EQ(world.leader[1].lastMoveTime, 7);
  EXPECT_FALSE(world.leader[1].standing);
  // Slot 2 now holds leader 3 at (30, 0, 1) but keeps slot 2's movingTime of 200 and its standing.
  EXPECT_EQ(world.leader[2].position, Vector3(30, 0, 1));
  EXPECT_EQ(world.leader[2].movingTime, 200);
  EXPECT_TRUE(world.leader[2].standing);
  // The players follow their leaders; the one whose leader went is back on its own figure.
  EXPECT_EQ(world.playerLeader[1], 2);
  EXPECT_EQ(world.playerLeaderFlag[1], 1);
  EXPECT_EQ(world.playerLeader[2], 0);
  EXPECT_EQ(world.playerLeaderFlag[2], 0);
}

TEST_F(EditorTest, ThePlayersOfTheLevelAloneActThroughLeaders) {
  for (int i = 1; i <= 3; ++i) Create(24, 10.0f * i, 1);
  // Slot 4 is left from a level with more players; its leader is nobody's now.
  world.playerCount = 2;
  world.playerLeaderFlag[4] = 1;
  world.playerLeader[4] = 3;
  // Leader 3 does not count as played through, because player 4 is beyond the level's two players.
  EXPECT_FALSE(IsPlayedThrough(3));
  SelectAt(10, 1);
  Menu2(7);
  // After the delete, leader 3 has become leader 2, and it still does not count.
  EXPECT_FALSE(IsPlayedThrough(2));
  // Two additions bring the count to 4, which reaches slot 4.
  Menu1(33);
  Menu1(33);
  ASSERT_EQ(world.playerCount, 4);
  EXPECT_EQ(world.playerLeaderFlag[4], 0) << "an added player starts on its own figure";
  EXPECT_EQ(world.playerLeader[4], 0);
}

TEST_F(EditorTest, DeletingRectanglesAndTheLastRecord) {
  // Three triggers 10 apart, each 3 x 3 and ending one cell past its creation point.
  Create(6, 3, 3);
  Create(6, 13, 3);
  Create(6, 23, 3);
  world.trigger[1].text = "one";
  world.trigger[2].text = "two";
  world.trigger[3].text = "three";
  SelectAt(2, 2);
  // Deleting trigger 1 moves "two" and "three" down, and "three" keeps its corner (24, 4).
  Menu2(7);
  EXPECT_EQ(world.triggerCount, 2);
  EXPECT_EQ(world.trigger[1].text, "two");
  EXPECT_EQ(world.trigger[2].corner, Vector3(24, 0, 4));
  // (22, 2) now lies in trigger 2, the former "three".
  SelectAt(22, 2);
  Menu2(7);
  EXPECT_EQ(world.triggerCount, 1);
  EXPECT_EQ(world.trigger[1].text, "two");

  // A sole unit is deleted: the count drops to 0 and slot 1's gauge is reset.
  Create(5, 1, 1);
  SelectAt(1, 1);
  Menu2(7);
  EXPECT_EQ(world.unitCount, 0);
  EXPECT_EQ(world.unit[1].conversion.GetCurrent(), 0);
}

TEST_F(EditorTest, SizesAndHeightsStepButNeverBelowOne) {
  Create(1, 5, 5);  // building 2 x 2, height 3
  world.building[1].sizeX = 1;
  SelectAt(5.5f, 4.5f);
  // Command 2 narrows x, but a size of 1 stays 1.
  Menu2(2);
  EXPECT_EQ(world.building[1].sizeX, 1);
  // Command 1 widens x twice to 3, and command 3 adds one to sizeZ (3). Command 4 takes one off
  // three times (2, 1, 1), and command 6 lowers the height from 3 to 2, then 1, then keeps 1.
  Menu2(1);
  Menu2(1);
  Menu2(3);
  Menu2(4);
  Menu2(4);
  Menu2(4);
  Menu2(6);
  Menu2(6);
  Menu2(6);
  EXPECT_EQ(world.building[1].sizeX, 3);
  EXPECT_EQ(world.building[1].sizeZ, 1);
  EXPECT_EQ(world.building[1].height, 1);
  // Command 5 raises the height.
  Menu2(5);
  EXPECT_EQ(world.building[1].height, 2);

  // The other rectangles have no height; figures have no size.
  Create(20, 20, 20);
  SelectAt(20, 20);
  // The 2 x 2 ground widens to 3 x 2; command 5 changes nothing because a ground has no height.
  Menu2(1);
  Menu2(5);
  // The listing is cut at the ground line because the building is listed first.
  EXPECT_EQ(World().substr(World().find("ground")), "ground kind 1 size 3x2 corner 21,0,21\n");
  Create(4, 30, 30);
  SelectAt(30, 30);
  std::string before = World();
  // Commands 1 to 6 leave a unit unchanged.
  for (int command : {1, 2, 3, 4, 5, 6}) Menu2(command);
  EXPECT_EQ(World(), before);
}

TEST_F(EditorTest, KindsAndClassesCycle) {
  struct Case {
    int createCommand;
    int* field;
    int start;
    int selectCommand;
    std::vector<int> after;  // the field after each command
  };
  // One object of each kind, 10 apart along x, so each one is found alone.
  Create(1, 5, 5);
  Create(14, 15, 5);
  Create(20, 25, 5);
  Create(35, 35, 5);
  Create(31, 45, 5);
  Create(4, 55, 5);
  Create(24, 65, 5);
  // Building styles wrap from 8 to 0, district kinds from 6 to 0, ground kinds from 3 to 0 and
  // waypoint kinds from 2 to 0. Trigger kinds wrap from 3 to 1 and classes from 5 to 1. Command 9
  // steps kinds and styles, and command 11 steps classes.
  const Case cases[] = {
      {1, &world.building[1].style, 7, 9, {8, 0, 1}},
      {14, &world.district[1].kind, 5, 9, {6, 0, 1}},
      {20, &world.ground[1].kind, 2, 9, {3, 0, 1}},
      {35, &world.trigger[1].kind, 2, 9, {3, 1, 2}},
      {31, &world.waypoint[1].kind, 1, 9, {2, 0, 1}},
      {4, &world.unit[1].socialClass, 4, 11, {5, 1, 2}},
      {24, &world.leader[1].socialClass, 4, 11, {5, 1, 2}},
  };
  // Each point lies inside one object: half a cell below the creation point for rectangles, at it
  // for figures and the waypoint.
  const float at[] = {4.5f, 14.5f, 24.5f, 34.5f, 45, 55, 65};
  int i = 0;
  for (const Case& c : cases) {
    SelectAt(at[i++], 5);
    *c.field = c.start;
    std::vector<int> after;
    for (int n = 0; n < 3; ++n) {
      Menu2(c.selectCommand);
      after.push_back(*c.field);
    }
    EXPECT_EQ(after, c.after) << "created by " << c.createCommand;
  }
  // A district names its new kind at once; the other commands leave other kinds alone.
  SelectAt(14.5f, 5);
  world.district[1].kind = 0;
  // Kind 0 steps to 1, and the line reads town hall at once.
  Menu2(9);
  EXPECT_EQ(hud.selectionText, "Selected : district town hall 1");
  // The class command leaves a district's kind at 1.
  Menu2(11);
  EXPECT_EQ(world.district[1].kind, 1);
}

TEST_F(EditorTest, DuplicatesAreOffsetCopies) {
  // A 3 x 3 building of height 8 ending at (6, 6).
  Create(3, 5, 5);
  world.building[1].style = 6;
  world.building[1].owner = 2;
  SelectAt(4.5f, 4.5f);
  // The copy is one cell further in x and z, at corner (7, 7). It has the same style, height and
  // size, but owner 0.
  Menu2(10);
  ASSERT_EQ(world.buildingCount, 2);
  EXPECT_EQ(world.building[2].style, 6);
  EXPECT_EQ(world.building[2].height, 8);
  EXPECT_EQ(world.building[2].sizeX, 3);
  EXPECT_EQ(world.building[2].corner, Vector3(7, 0, 7));
  EXPECT_EQ(world.building[2].owner, 0);
  EXPECT_EQ(editor.selection.Of(Object::building), 1);  // the copy is not selected

  Create(7, 20, 20);
  world.trigger[1].text = "next.txt";
  SelectAt(20, 20);
  // Triggers copy their kind and text, and the corner moves from (21, 21) to (22, 22).
  Menu2(10);
  EXPECT_EQ(World().substr(World().find("trigger")),
            "trigger kind 2 \"next.txt\" size 3x3 corner 21,0,21\n"
            "trigger kind 2 \"next.txt\" size 3x3 corner 22,0,22\n");

  Create(4, 30, 30);
  Unit& u = world.unit[1];
  u.zone = 3;
  u.owner = 2;
  u.allegiance = 2;
  u.waypoint = 5;
  u.step = Vector3(0.03f, 0, 0);
  u.target = Vector3(31, 0, 31);
  u.conversion.SetCurrent(70);
  SelectAt(30, 30);
  // A unit copy keeps type, heading, zone, owner, waypoint and step, but not allegiance or
  // conversion. It stands half a cell further in x and z, with its home and target there.
  Menu2(10);
  ASSERT_EQ(world.unitCount, 2);
  Unit& copy = world.unit[2];
  EXPECT_EQ(copy.type, 1);
  EXPECT_EQ(copy.heading, u.heading);
  EXPECT_EQ(copy.zone, 3);
  EXPECT_EQ(copy.owner, 2);
  EXPECT_EQ(copy.allegiance, 0);
  EXPECT_EQ(copy.waypoint, 5);
  EXPECT_EQ(copy.step, u.step);
  EXPECT_EQ(copy.position, Vector3(30.5f, 0, 30.5f));
  EXPECT_EQ(copy.home, copy.position);
  EXPECT_EQ(copy.target, copy.position);
  EXPECT_EQ(copy.conversion.GetCurrent(), 0);

  Create(25, 40, 40);
  world.leader[1].target = Vector3(45, 0, 41);
  world.leader[1].direction = Vector3(1, 0, 0);
  SelectAt(40, 40);
  // A leader copy stands half a cell further but keeps its target and direction.
  Menu2(10);
  ASSERT_EQ(world.leaderCount, 2);
  EXPECT_EQ(world.leader[2].type, 2);
  EXPECT_EQ(world.leader[2].position, Vector3(40.5f, 0, 40.5f));
  EXPECT_EQ(world.leader[2].target, Vector3(45, 0, 41));
  EXPECT_EQ(world.leader[2].direction, Vector3(1, 0, 0));

  Create(11, 50, 50);
  SelectAt(50, 50);
  Menu2(10);
  EXPECT_EQ(world.waypointCount, 1);  // waypoints are not copied
}

TEST_F(EditorTest, WithNothingSelectedOnlyDeselectDoesAnything) {
  Create(1, 5, 5);
  Create(4, 9, 9);
  SelectAt(4.5f, 4.5f);
  SelectAt(50, 50);  // empty map: menu 2 stays, nothing selected
  ASSERT_EQ(menus.currentMenu, 2);
  std::string before = World();
  // Every command but 8 is tried; none changes the world or opens the text entry.
  for (int command = 1; command <= 12; ++command)
    if (command != 8) Menu2(command);
  EXPECT_EQ(World(), before);
  EXPECT_FALSE(entry.textEntry);
  EXPECT_EQ(menus.currentMenu, 2);
  // Command 8 deselects: menu 1 returns and the line is cleared.
  Menu2(8);
  EXPECT_EQ(menus.currentMenu, 1);
  EXPECT_EQ(hud.selectionText, "");
}

TEST_F(EditorTest, ASelectionLeftBeyondItsTableNamesNothing) {
  Create(4, 1, 1);
  Create(4, 2, 2);
  SelectAt(2, 2);
  world.unitCount = 1;  // as a load of a smaller level would
  // Delete and duplicate on the stale index 2 leave the one unit alone.
  Menu2(7);
  Menu2(10);
  EXPECT_EQ(world.unitCount, 1);
}

TEST_F(EditorTest, TheTriggerTextIsEditedThroughTheTextEntry) {
  Create(6, 5, 5);
  SelectAt(4, 4);
  // Command 12 opens the entry on the trigger's current text and becomes menu 2's pending command.
  Menu2(12);
  ASSERT_TRUE(entry.textEntry);
  EXPECT_EQ(EntryPrompt(), "Trigger text: ");
  EXPECT_EQ(entry.editText, "enter text");
  EXPECT_EQ(menus.pendingCommand[2], 12);
  // Ten backspaces (8) clear the ten characters of "enter text".
  for (int i = 0; i < 10; ++i) HandleKey(8);
  // Field and line separators would split the level line: they are refused.
  for (char key : std::string("Go;\nnorth")) HandleKey(static_cast<unsigned char>(key));
  EXPECT_EQ(entry.editText, "Gonorth");
  // Enter stores the text in the selected trigger and empties the entry.
  HandleKey(13);
  EXPECT_FALSE(entry.textEntry);
  EXPECT_EQ(world.trigger[1].text, "Gonorth");
  EXPECT_EQ(entry.editText, "");

  // A file name may hold them.
  Menu1(10);
  // Command 10 opens the file name entry, which accepts a semicolon.
  HandleKey(';');
  EXPECT_EQ(entry.editText, ";");
}

TEST_F(EditorTest, ATriggerTextTypedForATriggerNoLongerSelectedIsDropped) {
  Create(6, 5, 5);
  SelectAt(4, 4);
  Menu2(12);
  // The selection is cleared before Enter, so the typed text has no trigger to go to.
  SelectAt(50, 50);  // nothing selected any more
  HandleKey(13);
  EXPECT_EQ(world.trigger[1].text, "enter text");
  // The entry is emptied all the same.
  EXPECT_EQ(entry.editText, "");
}

// --- The editor menu -------------------------------------------------------------------------

TEST_F(EditorTest, PlayersAreAddedRemovedAndStepped) {
  // Removing the only player still leaves one.
  Menu1(34);
  EXPECT_EQ(world.playerCount, 1);
  // Six additions stop at five players.
  for (int i = 0; i < 6; ++i) Menu1(33);
  EXPECT_EQ(world.playerCount, 5);
  std::vector<int> current;
  for (int i = 0; i < 5; ++i) {
    Menu1(17);
    current.push_back(world.currentPlayer);
  }
  // Stepping wraps from 5 back to 1.
  EXPECT_EQ(current, (std::vector<int>{2, 3, 4, 5, 1}));
  EXPECT_EQ(menus.pendingCommand[1], 17);  // Enter steps again
  // Three steps reach player 4. After two removals the count is 3 and the current player ends at
  // 3.
  Menu1(17);
  Menu1(17);
  Menu1(17);
  Menu1(34);
  Menu1(34);
  EXPECT_EQ(world.playerCount, 3);
  EXPECT_EQ(world.currentPlayer, 3);
  EXPECT_EQ(hud.playingAsText, "Playing as employee");
}

TEST_F(EditorTest, TheCurrentPlayersClassAndComputerFlag) {
  // Id 4 steps to 5 (chairman), then wraps to 1 (worker).
  world.player[1].id = 4;
  Menu1(23);
  EXPECT_EQ(world.player[1].id, 5);
  EXPECT_EQ(hud.playingAsText, "Playing as chairman");
  Menu1(23);
  EXPECT_EQ(world.player[1].id, 1);
  // Command 28 toggles the computer flag, which the line shows as (ia).
  Menu1(28);
  EXPECT_TRUE(world.player[1].computer);
  EXPECT_EQ(hud.playingAsText, "Playing as worker (ia)");
  Menu1(28);
  EXPECT_FALSE(world.player[1].computer);
}

TEST_F(EditorTest, RepeatRunsThePendingCommandOnce) {
  world.playerCount = 3;
  // Command 18 repeats menu 1's pending command: 17 steps to player 2 and the repeat to player 3.
  Menu1(17);
  Menu1(18);
  EXPECT_EQ(world.currentPlayer, 3);
  EXPECT_EQ(menus.pendingCommand[1], 17);
  // Command 4 arms a placement and becomes pending; once the placement is cleared, the repeat arms
  // it again.
  Menu1(4);
  editor.pendingCreate = 0;
  Menu1(18);
  EXPECT_EQ(editor.pendingCreate, 4);
  menus.pendingCommand[1] = 0;
  Menu1(18);  // nothing pending: nothing runs
  EXPECT_EQ(menus.pendingCommand[1], 0);
}

TEST_F(EditorTest, BuildStopAndReset) {
  // A 10 x 10 district ending at (6, 6) covers the unit at (1, 1).
  Create(16, 5, 5);
  Create(5, 1, 1);
  // Command 12 starts play with one zone, which holds the unit.
  Menu1(12);
  EXPECT_TRUE(world.playing);
  EXPECT_EQ(world.zoneCount, 1);
  EXPECT_EQ(world.unit[1].zone, 1);
  // Command 13 stops play but keeps the zones.
  Menu1(13);
  EXPECT_FALSE(world.playing);
  EXPECT_EQ(world.zoneCount, 1);
  // Command 27 clears the zones and the unit's zone, but not the units.
  Menu1(27);
  EXPECT_EQ(world.zoneCount, 0);
  EXPECT_EQ(world.unit[1].zone, 0);
  EXPECT_EQ(world.unitCount, 1);
}

TEST_F(EditorTest, SwitchFigureStepsToAWonLeader) {
  Create(24, 1, 1);
  // A leader owned by player 1 with conversion at 100.
  world.leader[1].owner = 1;
  world.leader[1].conversion.SetCurrent(100);
  // Command 26 switches player 1 to leader 1, and a second press switches back to its own figure
  // (0).
  Menu1(26);
  EXPECT_EQ(world.playerLeader[1], 1);
  Menu1(26);
  EXPECT_EQ(world.playerLeader[1], 0);
}

// --- Files -------------------------------------------------------------------------------------

TEST_F(EditorTest, SaveWritesTheLevelInEditorFormUnderTheTypedName) {
  // The building created at (11.5, 6.5) has corner (12, 7), which is written as 12;7.
  Create(1, 11.5f, 6.5f);
  Create(5, 2, 0);
  world.player[1].position = Vector3(2, 0, 0);
  Menu1(10);
  ASSERT_TRUE(entry.textEntry);
  EXPECT_EQ(menus.pendingCommand[1], 10);
  EXPECT_EQ(ReadData("mine.txt"), "");
  entry.editText = "mine.txt";
  HandleKey(13);
  // Every table is written, empty ones as a count of 0. The unit at (2, 0, 0) appears as 20;0;0,
  // just as the load test reads 10;0;10 back as (1, 0, 1).
  EXPECT_EQ(ReadData("mine.txt"),
            "building;1;0;3;12;7;2;2;waypoint;0;leader;0;unit;1;2;1;20;0;0;player;1;1;0;20;0;0;"
            "district;0;ground;0;trigger;0;");
  EXPECT_EQ(saveLoad.lastFileName, "mine.txt");
  EXPECT_EQ(entry.editText, "");

  Menu1(10);  // the next entry offers the same name
  EXPECT_EQ(entry.editText, "mine.txt");
}

TEST_F(EditorTest, LoadReadsALevelToEditOrASavedGameToPlay) {
  WriteData("edit.txt", "unit;2;1;1;10;0;10;2;3;20;0;20;district;1;0;3;3;3;3;");
  WriteData("game.txt", "complete;unit;1;1;1;10;0;10;1;2;2;50;0;0;0;zone;1;2;0;1;0;1;1;");
  Create(1, 5, 5);
  // Play is on and the zone table empty before loading, so the editor load is seen to stop play.
  world.playing = true;
  world.zoneCount = 0;
  saveLoad.lastFileName = "edit.txt";
  // With no name typed yet, command 9 opens the entry on the last file name, and Enter loads it.
  Menu1(9);
  EXPECT_TRUE(entry.textEntry);
  EXPECT_EQ(entry.editText, "edit.txt");
  HandleKey(13);
  // An editor-form file loads stopped, and its records replace the building.
  EXPECT_FALSE(world.playing);
  EXPECT_EQ(World(),
            "unit type 1 class 1 at 1,0,1 home 1,0,1 target 1,0,1\n"
            "unit type 2 class 3 at 2,0,2 home 2,0,2 target 2,0,2\n"
            "district kind 0 size 3x3 corner 3,0,3\n");

  entry.editText = "game.txt";
  // With a name already in the entry, command 9 loads at once. The complete form starts play with
  // owner 2, conversion 50 and one zone.
  Menu1(9);
  EXPECT_TRUE(world.playing);
  EXPECT_EQ(world.unit[1].owner, 2);
  EXPECT_EQ(world.unit[1].conversion.GetCurrent(), 50);
  EXPECT_EQ(world.zoneCount, 1);
  EXPECT_EQ(saveLoad.lastFileName, "game.txt");

  // The editor has no pause command: a game saved paused plays on.
  WriteData("paused.txt", "complete;unit;1;1;1;10;0;10;1;2;2;50;0;0;0;status;2;");
  entry.editText = "paused.txt";
  Menu1(9);
  EXPECT_TRUE(world.playing);
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(world.status, statusRunning);
}

TEST_F(EditorTest, LoadingAMissingFileStopsAndKeepsTheLevel) {
  Create(16, 5, 5);
  // Play with one zone before the load fails.
  Menu1(12);
  entry.editText = "none.txt";
  // The failed load stops play, leaves the zones at 0 and keeps the district. It still records the
  // name and writes the error to the line.
  Menu1(9);
  EXPECT_FALSE(world.playing);
  EXPECT_EQ(world.zoneCount, 0);
  EXPECT_EQ(world.districtCount, 1);
  EXPECT_EQ(saveLoad.lastFileName, "none.txt");
  EXPECT_EQ(hud.selectionText, "Cannot load data/none.txt: No such file or directory");
}

TEST_F(EditorTest, LoadingBeyondATablesCapacityKeepsTheFirstRecords) {
  // Twenty-one trigger records for a table of 20, followed by a ground table.
  std::string level = "trigger;21;";
  // The texts t1 to t21 show which records were kept.
  for (int i = 1; i <= 21; ++i) level += "1;t" + IntToText(i) + ";3;3;" + IntToText(i) + ";0;";
  WriteData("big.txt", level + "ground;1;2;2;2;9;9;");
  entry.editText = "big.txt";
  Menu1(9);
  EXPECT_EQ(world.triggerCount, triggerCapacity);
  EXPECT_EQ(world.trigger[20].text, "t20");
  // The ground table after the excess is still read.
  EXPECT_EQ(world.groundCount, 1);
  // A single report carries the condition count > capacity.
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].condition, "count > capacity");
}

TEST_F(EditorTest, ANameLeavingTheDataFolderIsRefused) {
  Create(1, 5, 5);
  // Save (10) and load (9) are both tried with a name that climbs out of the data folder.
  entry.editText = "../outside.txt";
  Menu1(10);
  entry.editText = "../outside.txt";
  Menu1(9);
  // Nothing is written outside, the building stays, the line names the refusal and no report is
  // made.
  EXPECT_FALSE(std::filesystem::exists("outside.txt"));
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_EQ(hud.selectionText, "Cannot use ../outside.txt: a file name may not leave the data folder");
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(EditorTest, SaveGameWritesACompleteLevelAndPausesWhileTheNameIsTyped) {
  Create(5, 2, 0);
  // Command 36 pauses while the name is typed; Enter saves and resumes.
  Menu1(36);
  EXPECT_TRUE(world.paused);
  entry.editText = "saved.txt";
  HandleKey(13);
  EXPECT_FALSE(world.paused);
  // The file begins with complete, the form that the load test loads to play.
  EXPECT_EQ(ReadData("saved.txt").rfind("complete;building;0;", 0), 0u);
}

}  // namespace
