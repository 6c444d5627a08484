// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The map: the filled areas under the lines, ground grid, buildings, the editor's districts, triggers and routes, grounds, the
// placement cursor and the locks of protected zones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/profiler/TLProfiler.h"
#include "game/controls/View.h"
#include "game/editor/Editor.h"
#include "game/play/Conversion.h"
#include "game/play/Movement.h"
#include "game/screen/Colours.h"
#include "game/screen/Draw.h"
#include "game/screen/Fills.h"
#include "game/screen/Frame.h"
#include "game/screen/Pictures.h"
#include "game/world/Settings.h"

namespace {

const TLCOLOR4 gridColour(100, 100, 100, 255);
constexpr float crossHalfSize = 0.4f;  // half length of the lines of a cross
const TLCOLOR4 districtColour(200, 100, 100, 255);
const TLCOLOR4 triggerColour(240, 100, 240, 255);
const TLCOLOR4 routeColour(0, 255, 0, 255);
const TLCOLOR4 rangeColour(0, 0, 255, 255);

void Line(Vector3 from, Vector3 to, const TLCOLOR4& colour) {
  TLDisplay->DrawLine3D({from.x, from.y, from.z}, {to.x, to.y, to.z}, colour, colour);
}

// The cells of a rectangle: x0..x1 along x and z0..z1 along z, from its whole corner.
struct Cells {
  float x0, z0, x1, z1;
};

template <class Record>
Cells CellsOf(const Record& r) {
  float x1 = std::trunc(r.corner.x), z1 = std::trunc(r.corner.z);
  return {x1 - static_cast<float>(r.sizeX), z1 - static_cast<float>(r.sizeZ), x1, z1};
}

void Outline(const Cells& c, const TLCOLOR4& colour) {
  DrawRect({c.x0, 0, c.z0}, {c.x0, 0, c.z1}, {c.x1, 0, c.z0}, {c.x1, 0, c.z1}, colour);
}

void Diagonals(const Cells& c, const TLCOLOR4& colour) {
  Line({c.x0, 0, c.z0}, {c.x1, 0, c.z1}, colour);
  Line({c.x0, 0, c.z1}, {c.x1, 0, c.z0}, colour);
}

// A square of half-side s round (x, 0, z).
void Square(float x, float z, float s, const TLCOLOR4& colour) {
  Outline({x - s, z - s, x + s, z + s}, colour);
}

void Cross(float x, float z, float s, const TLCOLOR4& colour) {
  Line({x - s, 0, z}, {x + s, 0, z}, colour);
  Line({x, 0, z - s}, {x, 0, z + s}, colour);
}

void DrawPicture(TLPOINTSPRITE* sprite, Vector3 at) {
  if (!sprite) return;
  sprite->SetPosition({at.x, at.y, at.z});
  sprite->Draw(true);
}

// Grid lines through multiples of gridSpacing along one axis: from 0 up to the window's far
// edge and from -gridSpacing down to its near edge.
template <class DrawAt>
void GridLines(float windowStart, float side, DrawAt drawAt) {
  float spacing = static_cast<float>(view.gridSpacing);
  for (float k = 0; k * spacing <= windowStart + side; ++k) drawAt(k * spacing);
  for (float k = -1; k * spacing >= windowStart; --k) drawAt(k * spacing);
}

void DrawGrid(Vector3 focus) {
  float side = static_cast<float>(3 * view.zoom);
  float x0 = static_cast<float>(TruncateToInt(static_cast<float>(TruncateToInt(focus.x)) - 1.5f * static_cast<float>(view.zoom)));
  float z0 = static_cast<float>(TruncateToInt(static_cast<float>(TruncateToInt(focus.z)) - 1.5f * static_cast<float>(view.zoom)));
  GridLines(z0, side, [&](float z) { Line({x0, 0, z}, {x0 + side, 0, z}, gridColour); });
  GridLines(x0, side, [&](float x) { Line({x, 0, z0}, {x, 0, z0 + side}, gridColour); });
}

// Cells first..last of one axis that lie strictly inside a grid starting at origin.
struct Span {
  int first, last;
};

Span InsideGrid(float from, float to, int origin) {
  int64_t first = std::max<int64_t>(TruncateToInt(from), int64_t{origin} + 1);
  int64_t last = std::min<int64_t>(TruncateToInt(to), int64_t{origin} + gridSize - 2);
  return {static_cast<int>(first - origin), static_cast<int>(last - origin)};
}

// While playing: the buildings on the ground-grid cells of the view window, each once.
void FindVisibleBuildings(Vector3 focus, std::vector<int>& found) {
  float near = 1.5f * static_cast<float>(view.zoom), far = 3.0f * static_cast<float>(view.zoom);
  Span x = InsideGrid(focus.x - near, focus.x + far, world.groundGridOriginX);
  Span z = InsideGrid(focus.z - near, focus.z + far, world.groundGridOriginZ);
  bool seen[buildingCapacity + 1] = {};
  for (int gz = z.first; gz <= z.last; ++gz)
    for (int gx = x.first; gx <= x.last; ++gx) {
      int b = world.groundGrid[gz][gx] - 100;
      if (b <= 0 || b > world.buildingCount || seen[b]) continue;
      seen[b] = true;
      found.push_back(b);
    }
}

// In the editor: every building whose corner is near the figure.
void FindNearBuildings(Vector3 focus, std::vector<int>& found) {
  float reach = 2.0f * static_cast<float>(view.zoom * view.zoom);
  for (int b = 1; b <= world.buildingCount; ++b)
    if (distance2DSquared(world.building[b].corner.x, world.building[b].corner.z, focus.x, focus.z) <= reach) found.push_back(b);
}

// The buildings this frame shows, kept from frame to frame so that finding them allocates
// nothing once the list has grown.
const std::vector<int>& BuildingsInView(Vector3 focus) {
  static std::vector<int> found;
  found.clear();
  if (world.playing)
    FindVisibleBuildings(focus, found);
  else
    FindNearBuildings(focus, found);
  return found;
}

int ZoneOwner(int z) { return z >= 1 && z <= world.zoneCount ? world.zone[z].owner : 0; }

// Under the lines: the floors of owned districts, the grounds, the footprints of the owned
// buildings in view, each in the colour that says whose or what it is. What is nobody's stays
// black: every area filled costs its pixels on a software renderer.
void FillAreas(const std::vector<int>& buildings) {
  for (int d = 1; d <= world.districtCount; ++d) {
    int owner = ZoneOwner(world.district[d].zone);
    if (owner == 0) continue;
    Cells c = CellsOf(world.district[d]);
    FillRect(c.x0, c.z0, c.x1, c.z1, 0, WithOpacity(playerColourBright[owner], districtTintOpacity));
  }
  for (int g = 1; g <= world.groundCount; ++g) {
    int kind = world.ground[g].kind;
    Cells c = CellsOf(world.ground[g]);
    FillRect(c.x0, c.z0, c.x1, c.z1, 0, WithOpacity(baseColour[kind], groundOpacity[kind]));
  }
  float sx = static_cast<float>(view.cellScaleX), sz = static_cast<float>(view.cellScaleZ);
  for (int b : buildings) {
    int owner = world.building[b].owner;
    if (owner == 0) continue;
    Cells c = CellsOf(world.building[b]);
    FillRect(c.x0 * sx, c.z0 * sz, c.x1 * sx, c.z1 * sz, 0, WithOpacity(playerColourBright[owner], footprintOpacity));
  }
  DrawFills();
}

// Each route's waypoints joined in order, and its last waypoint back to its first.
void DrawRoutes() {
  if (world.waypointCount == 0) return;
  int first = 1;
  for (int w = 2; w <= world.waypointCount; ++w) {
    if (world.waypoint[w].route == world.waypoint[w - 1].route) {
      Line(world.waypoint[w - 1].position, world.waypoint[w].position, routeColour);
    } else {
      Line(world.waypoint[first].position, world.waypoint[w - 1].position, routeColour);
      first = w;
    }
  }
  Line(world.waypoint[first].position, world.waypoint[world.waypointCount].position, routeColour);
}

// Not playing: what the level designer places, and the conversion ranges round the figure.
void DrawEditorMarks(Vector3 focus) {
  for (int d = 1; d <= world.districtCount; ++d) {
    Cells cells = CellsOf(world.district[d]);
    Outline(cells, districtColour);
    if (world.district[d].kind != 0) Diagonals(cells, districtColour);
  }
  for (int t = 1; t <= world.triggerCount; ++t) DrawTrigger(t);
  for (int w = 1; w <= world.waypointCount; ++w) DrawWaypoint(w);
  DrawRoutes();
  // How near people must be to the figure to be converted by it.
  if (world.playerLeaderFlag[world.currentPlayer] == 0) {
    DrawCircle(focus.x, focus.z, std::sqrt(playerUnitRange), rangeColour);
    DrawCircle(focus.x, focus.z, std::sqrt(playerLeaderRange), rangeColour);
  } else {
    DrawCircle(focus.x, focus.z, std::sqrt(leaderUnitRange), rangeColour);
  }
}

void DrawPlacementCursor() {
  if (editor.placingPoint)
    Cross(view.xmousemapprecise, view.ymousemapprecise, crossHalfSize, rangeColour);
  else
    DrawCell({static_cast<float>(view.xmousemap), 0, static_cast<float>(view.ymousemap)}, 255, 255, 0);
}

// The lock icon over every protected zone, bobbing faster in its last ten seconds.
void DrawZoneLocks() {
  for (int i = 1; i <= world.zoneCount; ++i)
    if (world.zone[i].lock.GetCurrent() > 0) DrawPicture(pictures.triggerSprite[1], LockPosition(i));
}

constexpr uint8_t gateFloorOpacity = 90;
constexpr float gateHeight = 2.5f;

// Every open gate lit: its floor filled, its outline repeated up to a frame of posts that glows
// brighter and dimmer, so that it is seen from afar.
void LightOpenGates() {
  float glow = 0.6f + 0.4f * std::fabs(std::sin(gameClock.GetCurrent() * 3));
  TLCOLOR4 colour(static_cast<uint8_t>(gateColour.r * glow), static_cast<uint8_t>(gateColour.g * glow),
                  static_cast<uint8_t>(gateColour.b * glow), 255);
  bool lit = false;
  for (int t = 1; t <= world.triggerCount; ++t) {
    if (!GateOpen(world.trigger[t])) continue;
    Cells c = CellsOf(world.trigger[t]);
    FillRect(c.x0, c.z0, c.x1, c.z1, 0, WithOpacity(gateColour, gateFloorOpacity));
    lit = true;
    for (float y : {0.0f, 1.0f, 2.0f, gateHeight})
      DrawRect({c.x0, y, c.z0}, {c.x0, y, c.z1}, {c.x1, y, c.z0}, {c.x1, y, c.z1}, colour);
    for (auto [x, z] : {std::pair{c.x0, c.z0}, {c.x1, c.z0}, {c.x1, c.z1}, {c.x0, c.z1}}) Line({x, 0, z}, {x, gateHeight, z}, colour);
  }
  if (lit) DrawFills();
}

}  // namespace

Vector3 LockPosition(int z) {
  float lock = world.zone[z].lock.GetCurrent();
  float h = std::fabs(std::sin(gameClock.GetCurrent() * 3.14159f));
  if (lock <= 10) h = (5 - lock / 2) * h;
  h += 3;
  return {world.zone[z].centre.x, h, world.zone[z].centre.z};
}

void DrawRect(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, const TLCOLOR4& colour) {
  Line(p1, p2, colour);
  Line(p1, p3, colour);
  Line(p2, p4, colour);
  Line(p3, p4, colour);
}

void DrawCircle(float cx, float cz, float r, const TLCOLOR4& colour) {
  for (int i = 1; i <= 32; ++i) {
    float a0 = 0.2f * static_cast<float>(i - 1), a1 = 0.2f * static_cast<float>(i);
    Line({cx + r * std::cos(a0), 0, cz + r * std::sin(a0)}, {cx + r * std::cos(a1), 0, cz + r * std::sin(a1)}, colour);
  }
}

void DrawCell(Vector3 corner, uint8_t r, uint8_t g, uint8_t b) {
  Outline({corner.x, corner.z, corner.x + 1, corner.z + 1}, TLCOLOR4(r, g, b, 255));
}

void DrawWaypoint(int w) {
  const Waypoint& point = world.waypoint[w];
  float x = point.position.x, z = point.position.z;
  switch (point.kind) {
    case 0: Cross(x, z, 0.3f, routeColour); break;
    case 1: Square(x, z, 0.3f, routeColour); break;
    case 2:
      Square(x, z, 0.3f, routeColour);
      Square(x, z, 0.15f, routeColour);
      break;
    default: break;
  }
}

void DrawTrigger(int t) {
  const Trigger& trig = world.trigger[t];
  Cells cells = CellsOf(trig);
  Outline(cells, triggerColour);
  // The icon stands over the middle cell (whole halves of the extents).
  Vector3 middle(cells.x0 + static_cast<float>(trig.sizeX / 2), 0.5f, cells.z0 + static_cast<float>(trig.sizeZ / 2));
  if (trig.kind == triggerMessage) DrawPicture(pictures.triggerSprite[2], middle);
  if (trig.kind == triggerLevelChange || trig.kind == triggerLevelAfterVictory) DrawPicture(pictures.triggerSprite[3], middle);
}

void DrawGround(int g) {
  const TLCOLOR4& colour = baseColour[world.ground[g].kind];
  Cells cells = CellsOf(world.ground[g]);
  Outline(cells, colour);
  Diagonals(cells, colour);
}

void DrawBuilding(int b) {
  const Building& house = world.building[b];
  // The readable map outlines an owned building in its owner's bright colour.
  const TLCOLOR4& colour = settings.readableMap && house.owner != 0 ? playerColourBright[house.owner] : playerColour[house.owner];
  Cells cells = CellsOf(house);
  float sx = static_cast<float>(view.cellScaleX), sz = static_cast<float>(view.cellScaleZ);
  float x0 = cells.x0 * sx, x1 = cells.x1 * sx, z0 = cells.z0 * sz, z1 = cells.z1 * sz;
  float xm = x0 + 0.5f * (x1 - x0), x10 = x0 + 0.1f * (x1 - x0), x90 = x0 + 0.9f * (x1 - x0);
  float zm = z0 + 0.5f * (z1 - z0), z10 = z0 + 0.1f * (z1 - z0), z90 = z0 + 0.9f * (z1 - z0);
  float h = static_cast<float>(house.height), eave = h + 0.75f, top = h + 1;

  for (auto [x, z] : {std::pair{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}) Line({x, 0, z}, {x, h, z}, colour);
  DrawRect({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z0}, {x1, 0, z1}, colour);

  // A slope across the building from (a, ya) to (b, yb) along x, or along z.
  auto slopeX = [&](float a, float ya, float b, float yb) {
    DrawRect({a, ya, z0}, {b, yb, z0}, {a, ya, z1}, {b, yb, z1}, colour);
  };
  auto slopeZ = [&](float a, float ya, float b, float yb) {
    DrawRect({x0, ya, a}, {x0, yb, b}, {x1, ya, a}, {x1, yb, b}, colour);
  };
  switch (house.style) {
    case 0: DrawRect({x0, h, z0}, {x0, h, z1}, {x1, h, z0}, {x1, h, z1}, colour); break;
    case 1:
      slopeX(x0, h, xm, top);
      slopeX(x1, h, xm, top);
      break;
    case 2:
      slopeZ(z0, h, zm, top);
      slopeZ(z1, h, zm, top);
      break;
    case 3:
      slopeX(x0, h, x10, eave);
      slopeX(xm, top, x10, eave);
      slopeX(xm, top, x90, eave);
      slopeX(x1, h, x90, eave);
      break;
    case 4:
      slopeZ(z0, h, z10, eave);
      slopeZ(zm, top, z10, eave);
      slopeZ(zm, top, z90, eave);
      slopeZ(z1, h, z90, eave);
      break;
    case 5:
      Line({x0, h, z1}, {x0, top, z1}, colour);
      Line({x1, h, z1}, {x1, top, z1}, colour);
      slopeZ(z0, h, z1, top);
      break;
    case 6:
      Line({x1, h, z1}, {x1, top, z1}, colour);
      Line({x1, h, z0}, {x1, top, z0}, colour);
      slopeX(x0, h, x1, top);
      break;
    case 7:
      Line({x0, h, z0}, {x0, top, z0}, colour);
      Line({x1, h, z0}, {x1, top, z0}, colour);
      slopeZ(z1, h, z0, top);
      break;
    case 8:
      Line({x0, h, z1}, {x0, top, z1}, colour);
      Line({x0, h, z0}, {x0, top, z0}, colour);
      DrawRect({x1, h, z1}, {x0, top, z1}, {x1, h, z0}, {x0, top, z0}, colour);
      break;
    default: break;
  }
}

void DrawMap(Vector3 focus) {
  TLPROFILERNODEPOINTER section("Map");
  const std::vector<int>& buildings = BuildingsInView(focus);
  if (settings.readableMap) FillAreas(buildings);
  // Play does not move while paused: the cross of its last step is stale then.
  if (movement.targetCross && !world.paused) Cross(movement.targetCross->x, movement.targetCross->z, crossHalfSize, rangeColour);
  DrawGrid(focus);
  for (int b : buildings) DrawBuilding(b);
  if (!world.playing) DrawEditorMarks(focus);
  for (int g = 1; g <= world.groundCount; ++g) DrawGround(g);
  if (editor.pendingCreate != 0) DrawPlacementCursor();
  if (settings.guideHud) LightOpenGates();
  DrawZoneLocks();
}
