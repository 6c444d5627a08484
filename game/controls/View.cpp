// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/View.h"

#include <cmath>

#include "engine/core/TLEngine.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/display/TLDisplay.h"
#include "game/play/Movement.h"
#include "game/play/Orders.h"

View view;

namespace {

// A pixel covers some hundredths of a map unit: the point is kept to 1/1024 of a unit, so that the
// rounding of the ray does not put the point under the figure a hair beside it (a level keeps
// tenths of a unit, cut, and would store 1.9 for 2 - 1e-6).
float OnMapGrain(float coordinate) { return std::round(coordinate * 1024) / 1024; }

// Whole cell of a map coordinate; values beyond the int range are cut to its ends.
int Cell(float coordinate) { return TruncateToInt(std::floor(coordinate)); }

void WatchZoneUnderMouse() {
  int x = view.xmousemap - world.zoneGridOriginX, z = view.ymousemap - world.zoneGridOriginZ;
  if (!world.playing || x <= 0 || x >= gridSize || z <= 0 || z >= gridSize) return;
  static TLDEBUGTREENODE* zonesNode = TLDEBUGMENU::GetOrCreateTreeNode("Zones");
  view.mouseZone = world.zoneGrid[z][x];
  zonesNode->Register("dis", &view.mouseZone);
  if (view.mouseZone != 0) {
    view.mouseZoneLock = world.zone[view.mouseZone].lock.GetCurrent();
    zonesNode->Register("lock", &view.mouseZoneLock);
  }
}

}  // namespace

Vector3 CurrentFigurePosition() {
  Vector3 position;
  VisitFigure(world.currentPlayer, [&](const auto& figure) { position = figure.position; });
  return position;
}

void ReadMouse() {
  view.mouseScreenX = static_cast<int>(TLMouse->GetX());
  view.mouseScreenY = static_cast<int>(TLMouse->GetY());
}

void MouseToMap() {
  // The ray through the cursor of the frame being drawn, whose camera the last frame placed.
  TLRAY ray = TLDisplay->GetFrameView().ScreenRay(static_cast<float>(view.mouseScreenX),
                                                  static_cast<float>(view.mouseScreenY));
  float t = -ray.origin.y / ray.direction.y;
  // A ray parallel to the ground, or rising from it, never meets it: the last point stays.
  if (std::isfinite(t) && t > 0) {
    view.xmousemapprecise = OnMapGrain(ray.origin.x + ray.direction.x * t);
    view.ymousemapprecise = OnMapGrain(ray.origin.z + ray.direction.z * t);
    view.xmousemap = Cell(view.xmousemapprecise);
    view.ymousemap = Cell(view.ymousemapprecise);
  }

  WatchZoneUnderMouse();
  static TLDEBUGTREENODE* mouseNode = TLDEBUGMENU::GetOrCreateTreeNode("Mouse/map");
  mouseNode->Register("xmousemapprecise", &view.xmousemapprecise);
  mouseNode->Register("ymousemapprecise", &view.ymousemapprecise);
  mouseNode->Register("xmousemap", &view.xmousemap);
  mouseNode->Register("ymousemap", &view.ymousemap);
}

void RotateView() {
  ReadMouse();
  if (view.rotateStep == 0) {
    float dx = static_cast<float>(view.mouseScreenX - TLDisplay->GetWidth() / 2);
    float dy = static_cast<float>(view.mouseScreenY - TLDisplay->GetHeight() / 2);
    view.rotateStep = 1 / ((dx * dx + dy * dy) / 2000 + 10);
  }
  // Only the direction of the horizontal move counts, not its length.
  if (view.mouseScreenX > view.dragStartX) {
    view.dragStartX = view.mouseScreenX;
    view.viewAngle -= view.rotateStep;
  }
  if (view.mouseScreenX < view.dragStartX) {
    view.dragStartX = view.mouseScreenX;
    view.viewAngle += view.rotateStep;
  }
}

void StopRotation() { view.rotateStep = 0; }

void ZoomView(int notches) {
  ReadMouse();
  if (notches > 0 && view.zoom > 5) view.zoom -= 1;
  if (notches < 0 && view.zoom < 30) view.zoom += 1;
}

void OrderMove() { GiveOrder(OrderKind::move, view.xmousemapprecise, view.ymousemapprecise); }
