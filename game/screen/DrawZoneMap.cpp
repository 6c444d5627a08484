// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The zone map: the zone grid seen from above, each cell in its zone owner's colour, and on the
// readable map, see-through, with where the current figure is.
#include <cstdint>

#include "engine/core/TLEngine.h"
#include "game/controls/View.h"
#include "game/screen/Colours.h"
#include "game/screen/Draw.h"
#include "game/screen/Pictures.h"
#include "game/world/Settings.h"

namespace {

constexpr float cellSide = 5;
const std::string hereText = "you are here";

int64_t Columns() { return int64_t{world.zoneGridMaxX} - world.zoneGridOriginX; }
int64_t Rows() { return int64_t{world.zoneGridMaxZ} - world.zoneGridOriginZ; }

// The top-left pixel of the cell at column c and row r: 5 pixels a cell from (15, 550),
// mirrored in x as the camera sees the map.
struct Pixel {
  float x, y;
};
Pixel ZoneMapCell(int64_t c, int64_t r) {
  return {static_cast<float>(15 + 5 * (Columns() - c)), static_cast<float>(550 - 5 * (Rows() - r))};
}

// The zone of a zone-grid cell the zone map shows, 0 elsewhere.
int ShownZone(int64_t c, int64_t r) {
  if (c < 1 || r < 1 || c > Columns() || r > Rows() || c >= gridSize || r >= gridSize) return 0;
  return world.zoneGrid[r][c];
}

void Edge(float x1, float y1, float x2, float y2) {
  const TLCOLOR4& white = playerColourBright[0];
  TLDisplay->DrawLine2D(x1, y1, x2, y2, white.r, white.g, white.b, 255);
}

// The sides of the zone's cells that border another zone or nothing. The map is mirrored in x:
// column c + 1 lies to the left of column c on the screen, row r + 1 below row r.
void OutlineZone(int id) {
  for (int64_t r = 1; r <= Rows() && r < gridSize; ++r)
    for (int64_t c = 1; c <= Columns() && c < gridSize; ++c) {
      if (world.zoneGrid[r][c] != id) continue;
      Pixel p = ZoneMapCell(c, r);
      float left = p.x, right = p.x + cellSide, top = p.y, bottom = p.y + cellSide;
      if (ShownZone(c + 1, r) != id) Edge(left, top, left, bottom);
      if (ShownZone(c - 1, r) != id) Edge(right, top, right, bottom);
      if (ShownZone(c, r + 1) != id) Edge(left, bottom, right, bottom);
      if (ShownZone(c, r - 1) != id) Edge(left, top, right, top);
    }
}

void DrawCells() {
  if (!pictures.overlaySprite) return;
  pictures.overlaySprite->SetWidth(cellSide);
  pictures.overlaySprite->SetHeight(cellSide);
  for (int64_t r = 1; r <= Rows() && r < gridSize; ++r)
    for (int64_t c = 1; c <= Columns() && c < gridSize; ++c) {
      int id = world.zoneGrid[r][c];
      if (id == 0) continue;
      const TLCOLOR4& owner = playerColourBright[world.zone[id].owner];
      pictures.overlaySprite->SetColor(settings.readableMap ? WithOpacity(owner, zoneMapOpacity) : owner);
      Pixel p = ZoneMapCell(c, r);
      pictures.overlaySprite->Draw(p.x, p.y);
    }
}

// The outline of the zone the current figure stands in and a "you are here" mark at its cell.
void MarkFigure() {
  Vector3 figure = CurrentFigurePosition();
  int64_t c = TruncateToInt(figure.x - static_cast<float>(world.zoneGridOriginX));
  int64_t r = TruncateToInt(figure.z - static_cast<float>(world.zoneGridOriginZ));
  if (int id = ShownZone(c, r)) OutlineZone(id);
  if (c < 1 || r < 1 || c > Columns() || r > Rows()) return;
  Pixel p = ZoneMapCell(c, r);
  if (pictures.hereSprite) pictures.hereSprite->Draw(p.x - 2, p.y - 2);
  if (TLDefaultFont) TLDefaultFont->Print(p.x + 8, p.y - 6, hereText.c_str());
}

}  // namespace

void DrawZoneMap() {
  DrawCells();
  if (settings.readableMap) MarkFigure();
}
