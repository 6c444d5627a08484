// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The level editor, built into the game: while the game is not playing, the left button selects
// and drags what lies under the cursor, the right button places the object a menu-1 command has
// armed, and the commands of menu 1 (the editor menu) and menu 2 (the menu of the selected object)
// load, save, build and edit the level in the world tables.
//
// Selection prefers points to rectangles: the highest-index unit, then leader, then waypoint
// within sqrt(0.1) of the cursor; failing those the first building, ground, trigger and district
// whose rectangle holds it. A rectangle placed at the cursor ends in the cell under it.
//
// A table that is full refuses a new record: nothing is written and the HUD line of the selection
// says which table is full.
#pragma once
#include <string>

#include "game/world/HudText.h"

// An object of one of the tables, by kind and index; index 0 names nothing.
enum class Object { none, unit, leader, waypoint, building, ground, trigger, district };
struct Pick {
  Object object = Object::none;
  int index = 0;

  // The index when the pick is of that kind, else 0.
  int Of(Object kind) const { return object == kind ? index : 0; }
};

// What the editor holds between frames; nothing at start.
struct Editor {
  // The object dragged with the left button and the object menu 2 edits; one pick each, so at
  // most one object is ever selected.
  Pick drag, selection;
  // The creation waiting for the next right click (0 none) and whether it places a point (a
  // figure or a waypoint) rather than a rectangle. The selected object is named on the HUD's
  // bottom-left line, selectionText.
  int pendingCreate = 0;
  bool placingPoint = false;
};
extern Editor editor;

// Left press: selects and starts dragging the object under the cursor, switches to menu 2 and
// names it on the HUD line. Does nothing while playing.
void SelectAtMouse();
// Left button held and moved: a figure or waypoint follows the map point under the cursor, a
// rectangle ends in the cell under it.
void DragSelection();
// Left release: nothing is dragged any more.
void EndDrag();
// Right release with a creation armed: places the object of creation command `kind` of menu 1 at
// the cursor. Any other number places nothing.
void CreateAtMouse(int kind);

// The commands of menu 1 and menu 2 (see ExecuteCommand; their numbers are in MenuCommands.h).
void ExecuteEditorCommand(int command);
void ExecuteSelectionCommand(int command);

// Menu 2 leaves: nothing selected, back to menu 1, no selection line.
void Deselect();

// The creation operations: each appends one record at the cursor, the rest of the record zero.
// A rectangle's last cell is the cell under the cursor. False, with the HUD line saying so, when
// the table is full.
bool AddBuilding(int height, int sizeX, int sizeZ);
bool AddDistrict(int kind, int sizeX, int sizeZ);
bool AddGround(int kind);                           // 2 x 2
bool AddTrigger(int kind, const std::string& text);  // 3 x 3
// The first waypoint starts route 1; later ones continue the route of the last waypoint, or
// start the next route number when newRoute is set.
bool AddWaypoint(bool newRoute, int kind);
// A figure at the map point under the cursor with new gauges and a random heading; class 0
// picks a random class. A unit's home and target are where it stands; a leader stands at its
// target too.
bool AddUnit(int type, int socialClass);
bool AddLeader(int type, int socialClass);
