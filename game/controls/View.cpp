// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/View.h"

#include <cmath>

#include "engine/core/TLEngine.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/display/TLDisplay.h"
#include "game/play/Movement.h"

int mouseScreenX, mouseScreenY;
bool leftDrag, middleDrag;
int dragStartX, dragStartY;
float rotateStep;
int xmousemap, ymousemap;
float xmousemapprecise, ymousemapprecise;
float viewAngle = 1.0f;
Vector3 cameraEye;
int zoom = 15;
int gridSpacing = 5;
int cellScaleX = 1, cellScaleZ = 1;

namespace {

// The zone under the cursor and its lock, kept for the debug menu's watches.
int mouseZone;
float mouseZoneLock;

// Whole cell of a map coordinate; values beyond the int range are cut to its ends.
int Cell(float coordinate) { return TruncateToInt(std::floor(coordinate)); }

// The figure the current player acts through: its leader in leader mode, else its avatar.
template <class Visit>
void VisitCurrentFigure(Visit visit) {
  int p = currentPlayer;
  if (playerLeaderFlag[p] != 0)
    visit(leader[playerLeader[p]]);
  else
    visit(player[p]);
}

void WatchZoneUnderMouse() {
  int x = xmousemap - zoneGridOriginX, z = ymousemap - zoneGridOriginZ;
  if (!playing || x <= 0 || x >= gridSize || z <= 0 || z >= gridSize) return;
  static TLDEBUGTREENODE* zonesNode = TLDEBUGMENU::GetOrCreateTreeNode("Zones");
  mouseZone = zoneGrid[z][x];
  zonesNode->Register("dis", &mouseZone);
  if (mouseZone != 0 && zone[mouseZone].lock) {
    mouseZoneLock = zone[mouseZone].lock->GetCurrent();
    zonesNode->Register("lock", &mouseZoneLock);
  }
}

}  // namespace

Vector3 CurrentFigurePosition() {
  Vector3 position;
  VisitCurrentFigure([&](const auto& figure) { position = figure.position; });
  return position;
}

void ReadMouse() {
  mouseScreenX = static_cast<int>(TLMouse->GetX());
  mouseScreenY = static_cast<int>(TLMouse->GetY());
}

void MouseToMap() {
  float ppu = static_cast<float>(720 / zoom);
  float cx = static_cast<float>(TLDisplay->GetWidth() / 2), cy = static_cast<float>(TLDisplay->GetHeight() / 2);
  // The distance of the image plane for a vertical field of view of pi/4.
  float focal = cy / std::tan(0.392699079375f);

  Vector3 figure = CurrentFigurePosition();
  Vector3 forward = figure - cameraEye;
  forward.normalize();
  Vector3 right = cross(forward, Vector3(0, -1, 0));
  right.normalize();
  Vector3 up = cross(forward, right);
  up.normalize();

  float dx = static_cast<float>(mouseScreenX) - cx, dy = static_cast<float>(mouseScreenY) - cy;
  Vector3 origin = figure + right * (dx / ppu) - up * (dy / ppu);
  Vector3 direction = forward * focal + right * dx - up * dy;
  direction.normalize();
  float t = (0 - origin.y) / direction.y;
  // A ray parallel to the ground never meets it: the last point stays.
  if (std::isfinite(t)) {
    xmousemapprecise = origin.x + direction.x * t;
    ymousemapprecise = origin.z + direction.z * t;
    xmousemap = Cell(xmousemapprecise);
    ymousemap = Cell(ymousemapprecise);
  }

  WatchZoneUnderMouse();
  static TLDEBUGTREENODE* mouseNode = TLDEBUGMENU::GetOrCreateTreeNode("Mouse/map");
  mouseNode->Register("xmousemapprecise", &xmousemapprecise);
  mouseNode->Register("ymousemapprecise", &ymousemapprecise);
  mouseNode->Register("xmousemap", &xmousemap);
  mouseNode->Register("ymousemap", &ymousemap);
}

void RotateView() {
  ReadMouse();
  if (rotateStep == 0) {
    float dx = static_cast<float>(mouseScreenX - TLDisplay->GetWidth() / 2);
    float dy = static_cast<float>(mouseScreenY - TLDisplay->GetHeight() / 2);
    rotateStep = 1 / ((dx * dx + dy * dy) / 2000 + 10);
  }
  // Only the direction of the horizontal move counts, not its length.
  if (mouseScreenX > dragStartX) {
    dragStartX = mouseScreenX;
    viewAngle -= rotateStep;
  }
  if (mouseScreenX < dragStartX) {
    dragStartX = mouseScreenX;
    viewAngle += rotateStep;
  }
}

void StopRotation() { rotateStep = 0; }

void ZoomView(int notches) {
  ReadMouse();
  if (notches > 0 && zoom > 5) zoom -= 1;
  if (notches < 0 && zoom < 30) zoom += 1;
}

void OrderMove() {
  VisitCurrentFigure([](auto& figure) { orderFellShort = !SendTo(figure, Vector3(xmousemapprecise, 0, ymousemapprecise)); });
}

void ResetView() {
  mouseScreenX = mouseScreenY = dragStartX = dragStartY = 0;
  leftDrag = middleDrag = false;
  rotateStep = 0;
  xmousemap = ymousemap = 0;
  xmousemapprecise = ymousemapprecise = 0;
  viewAngle = 1.0f;
  cameraEye = Vector3();
  zoom = 15;
  gridSpacing = 5;
  cellScaleX = cellScaleZ = 1;
  mouseZone = 0;
  mouseZoneLock = 0;
}
