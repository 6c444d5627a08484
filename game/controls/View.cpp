#include "game/controls/View.h"

#include <cmath>

#include "engine/core/TLEngine.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/display/TLDisplay.h"
#include "game/play/Movement.h"

View view;

namespace {

// Whole cell of a map coordinate; values beyond the int range are cut to its ends.
int Cell(float coordinate) { return TruncateToInt(std::floor(coordinate)); }

// The figure the current player acts through: its leader in leader mode, else its avatar.
template <class Visit>
void VisitCurrentFigure(Visit visit) {
  int p = world.currentPlayer;
  if (world.playerLeaderFlag[p] != 0)
    visit(world.leader[world.playerLeader[p]]);
  else
    visit(world.player[p]);
}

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
  VisitCurrentFigure([&](const auto& figure) { position = figure.position; });
  return position;
}

void ReadMouse() {
  view.mouseScreenX = static_cast<int>(TLMouse->GetX());
  view.mouseScreenY = static_cast<int>(TLMouse->GetY());
}

// Not the display's inverse (TLFRAMEVIEW::ScreenRay): every ray it makes passes through the point
// focal / ppu from the figure towards cameraEye, so it picks as if the eye stood there, not zoom
// away as drawn (at 800 x 600, 0.6 % farther at zoom 15 and 4 % at zoom 29; at 1280 x 720 and
// zoom 15, 21 %). Kept as it is: recorded runs and their saved games rest on the points it picks.
void MouseToMap() {
  float ppu = static_cast<float>(720 / view.zoom);
  float cx = static_cast<float>(TLDisplay->GetWidth() / 2), cy = static_cast<float>(TLDisplay->GetHeight() / 2);
  // The distance of the image plane for a vertical field of view of pi/4.
  float focal = cy / std::tan(0.392699079375f);

  Vector3 figure = CurrentFigurePosition();
  Vector3 forward = figure - view.cameraEye;
  forward.normalize();
  Vector3 right = cross(forward, Vector3(0, -1, 0));
  right.normalize();
  Vector3 up = cross(forward, right);
  up.normalize();

  float dx = static_cast<float>(view.mouseScreenX) - cx, dy = static_cast<float>(view.mouseScreenY) - cy;
  Vector3 origin = figure + right * (dx / ppu) - up * (dy / ppu);
  Vector3 direction = forward * focal + right * dx - up * dy;
  direction.normalize();
  float t = (0 - origin.y) / direction.y;
  // A ray parallel to the ground never meets it: the last point stays.
  if (std::isfinite(t)) {
    view.xmousemapprecise = origin.x + direction.x * t;
    view.ymousemapprecise = origin.z + direction.z * t;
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

void OrderMove() {
  VisitCurrentFigure([](auto& figure) { movement.orderFellShort = !SendTo(figure, Vector3(view.xmousemapprecise, 0, view.ymousemapprecise)); });
}
