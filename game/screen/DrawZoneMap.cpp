// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The zone map. As it first was: the zone grid seen from above, mirrored in x as the camera first
// sees the map, each cell in its zone owner's colour, and on the readable map see-through, with
// where the current figure is. With the guiding HUD: the level from above with north (+z) up and
// east (+x) to the right, as the README names the levels' sides, its grounds and districts in
// their colours, every zone named, the gates, and where the figure is and which way the view looks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/TLEngine.h"
#include "game/controls/View.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/screen/Colours.h"
#include "game/screen/Draw.h"
#include "game/screen/Pictures.h"
#include "game/world/Settings.h"

namespace {

constexpr float cellSide = 5;  // pixels at UI scale 1
float CellSide() { return HudSize(cellSide); }
const std::string hereText = "you are here";

int64_t Columns() { return int64_t{world.zoneGridMaxX} - world.zoneGridOriginX; }
int64_t Rows() { return int64_t{world.zoneGridMaxZ} - world.zoneGridOriginZ; }

// The top-left pixel of the cell at column c and row r: 5 pixels a cell from (15, 550) (on an
// 800 x 600 frame at UI scale 1), mirrored in x as the camera sees the map.
struct Pixel {
  float x, y;
};
Pixel ZoneMapCell(int64_t c, int64_t r) {
  return {FromLeft(15) + CellSide() * static_cast<float>(Columns() - c), FromBottom(550) - CellSide() * static_cast<float>(Rows() - r)};
}

// Where the pixels of a zone-grid cell lie.
using CellArea = std::function<ScreenArea(int64_t c, int64_t r)>;

// The zone of a zone-grid cell the zone map shows, 0 elsewhere.
int ShownZone(int64_t c, int64_t r) {
  if (c < 1 || r < 1 || c > Columns() || r > Rows() || c >= gridSize || r >= gridSize) return 0;
  return world.zoneGrid[r][c];
}

void Edge(float x1, float y1, float x2, float y2) {
  const TLCOLOR4& white = playerColourBright[0];
  TLDisplay->DrawLine2D(x1, y1, x2, y2, white.r, white.g, white.b, 255);
}

// The side that a cell's area shares with its neighbour's.
void SharedSide(const ScreenArea& a, const ScreenArea& n) {
  if (n.left == a.right) Edge(a.right, a.top, a.right, a.bottom);
  if (n.right == a.left) Edge(a.left, a.top, a.left, a.bottom);
  if (n.top == a.bottom) Edge(a.left, a.bottom, a.right, a.bottom);
  if (n.bottom == a.top) Edge(a.left, a.top, a.right, a.top);
}

// The sides of the zone's cells that border another zone or nothing.
void OutlineZone(int id, const CellArea& area) {
  for (int64_t r = 1; r <= Rows() && r < gridSize; ++r)
    for (int64_t c = 1; c <= Columns() && c < gridSize; ++c) {
      if (world.zoneGrid[r][c] != id) continue;
      for (auto [nc, nr] : {std::pair{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}})
        if (ShownZone(nc, nr) != id) SharedSide(area(c, r), area(nc, nr));
    }
}

// The zone-grid cell under a map point.
struct GridCell {
  int64_t c, r;
};
GridCell CellUnder(Vector3 at) {
  return {TruncateToInt(at.x - static_cast<float>(world.zoneGridOriginX)), TruncateToInt(at.z - static_cast<float>(world.zoneGridOriginZ))};
}

// --- The zone map as it first was.

void DrawCells() {
  if (!pictures.overlaySprite) return;
  pictures.overlaySprite->SetWidth(CellSide());
  pictures.overlaySprite->SetHeight(CellSide());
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
  GridCell at = CellUnder(CurrentFigurePosition());
  if (int id = ShownZone(at.c, at.r))
    OutlineZone(id, [](int64_t c, int64_t r) {
      Pixel p = ZoneMapCell(c, r);
      return ScreenArea{p.x, p.y, p.x + CellSide(), p.y + CellSide()};
    });
  if (at.c < 1 || at.r < 1 || at.c > Columns() || at.r > Rows()) return;
  Pixel p = ZoneMapCell(at.c, at.r);
  if (pictures.hereSprite) {
    pictures.hereSprite->SetWidth(HudSize(9));
    pictures.hereSprite->SetHeight(HudSize(9));
    pictures.hereSprite->Draw(p.x - HudSize(2), p.y - HudSize(2));
  }
  if (TLDefaultFont) TLDefaultFont->Print(p.x + HudSize(8), p.y - HudSize(6), hereText.c_str());
}

// --- The guiding zone map.

// The biggest the map grows, in pixels at UI scale 1, and where its bottom-left corner stands:
// above the HUD's bottom band, at the left.
constexpr float mapWidest = 300, mapHighest = 220, mapLeft = 16, mapBottom = 526;
constexpr float mapMargin = 6, titleRow = 16;
constexpr uint8_t neutralOpacity = 80;
const TLCOLOR4 closedGateColour(150, 150, 150, 200);

// The level from above: world x to the right, z up, `scale` pixels a map unit.
struct NorthUpMap {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // the map units it shows
  float scale = 5;

  Pixel At(float x, float z) const { return {FromLeft(mapLeft) + (x - x0) * scale, FromBottom(mapBottom) - (z - z0) * scale}; }
  ScreenArea Of(float ax, float az, float bx, float bz) const {
    Pixel low = At(ax, az), high = At(bx, bz);
    return {low.x, high.y, high.x, low.y};
  }
  ScreenArea Whole() const { return Of(x0, z0, x1, z1); }
};

template <class Record>
ScreenArea RectangleOn(const NorthUpMap& map, const Record& r) {
  float x1 = std::trunc(r.corner.x), z1 = std::trunc(r.corner.z);
  return map.Of(x1 - static_cast<float>(r.sizeX), z1 - static_cast<float>(r.sizeZ), x1, z1);
}

// The districts, the grounds and the gates, scaled to fit the map's room.
NorthUpMap FitMap() {
  MapBox box;
  for (int d = 1; d <= world.districtCount; ++d) box.Add(world.district[d]);
  for (int g = 1; g <= world.groundCount; ++g) box.Add(world.ground[g]);
  for (int t = 1; t <= world.triggerCount; ++t)
    if (IsGate(world.trigger[t])) box.Add(world.trigger[t]);
  float width = std::max(box.x1 - box.x0, 1.0f), height = std::max(box.z1 - box.z0, 1.0f);
  return {box.x0, box.z0, box.x1, box.z1, HudSize(std::min({cellSide, mapWidest / width, mapHighest / height}))};
}

void Fill(const ScreenArea& a, const TLCOLOR4& colour) {
  TLSPRITE* sprite = pictures.overlaySprite;
  if (!sprite) return;
  sprite->SetWidth(a.right - a.left);
  sprite->SetHeight(a.bottom - a.top);
  sprite->SetColor(colour);
  sprite->Draw(a.left, a.top);
}

void Print(const ScreenArea& at, const std::string& text) {
  if (TLDefaultFont) TLDefaultFont->Print(at.left, at.top, text.c_str());
}

// The backdrop, and in the title row the legend of the figure's mark at the left and "N" with an
// arrow up at the right.
void DrawFrameOfMap(const ScreenArea& whole) {
  ScreenArea backdrop = ZoneMapArea();
  Fill(backdrop, TLCOLOR4(0, 0, 0, 220));
  float top = backdrop.top + HudSize(3), bottom = whole.top - HudSize(3), arrowX = whole.right - HudSize(4);
  float barb = HudSize(4), barbDown = top + HudSize(5);
  Edge(arrowX, top, arrowX, bottom);
  Edge(arrowX, top, arrowX - barb, barbDown);
  Edge(arrowX, top, arrowX + barb, barbDown);
  Print({arrowX - HudSize(14), top, arrowX - HudSize(6), top + HudSize(12)}, "N");
  if (pictures.hereSprite) {
    pictures.hereSprite->SetWidth(HudSize(9));
    pictures.hereSprite->SetHeight(HudSize(9));
    pictures.hereSprite->Draw(whole.left, top + HudSize(2));
  }
  Print({whole.left + HudSize(14), top, whole.right, top + HudSize(12)}, hereText);
}

void DrawGroundsAndDistricts(const NorthUpMap& map) {
  for (int g = 1; g <= world.groundCount; ++g) {
    int kind = world.ground[g].kind;
    Fill(RectangleOn(map, world.ground[g]), WithOpacity(baseColour[kind], groundOpacity[kind]));
  }
  for (int d = 1; d <= world.districtCount; ++d) {
    int zone = world.district[d].zone;
    if (zone < 1 || zone > world.zoneCount) continue;
    int owner = world.zone[zone].owner;
    // Nobody's zones darker, so that their names read white on them.
    Fill(RectangleOn(map, world.district[d]), WithOpacity(playerColourBright[owner], owner == 0 ? neutralOpacity : zoneMapOpacity));
  }
}

// A label of the map: printed where it lies inside the map and covers no label before it.
class MapLabels {
 public:
  // Keeps what it covers in a list kept from frame to frame, so that it allocates nothing once
  // that has grown.
  MapLabels(const ScreenArea& room, std::vector<ScreenArea>& kept) : room(room), taken(kept) { taken.clear(); }
  // Moved inside the map where it would stick out; false when there was no room for it.
  bool Add(const std::string& text, float centreX, float centreY) {
    float width = TLDefaultFont ? TLDefaultFont->GetTextWidth(text.c_str()) : 0;
    if (width > room.right - room.left) return false;
    float left = std::clamp(centreX - width / 2, room.left, room.right - width);
    float lineHeight = HudSize(14);
    float top = std::clamp(centreY - lineHeight / 2, room.top, room.bottom - lineHeight);
    ScreenArea at{left, top, left + width, top + lineHeight};
    // Two labels keep a little room between them.
    ScreenArea around{at.left - HudSize(3), at.top, at.right + HudSize(3), at.bottom};
    if (std::any_of(taken.begin(), taken.end(), [&](const ScreenArea& a) { return a.Overlaps(around); })) return false;
    taken.push_back(at);
    Print(at, text);
    return true;
  }
  void Keep(const ScreenArea& a) { taken.push_back(a); }

 private:
  ScreenArea room;
  std::vector<ScreenArea>& taken;
};

// "the north-west quarter 2" shortened for the map: "north-west 2".
std::string ShortName(std::string name) {
  if (name.starts_with("the ")) name.erase(0, 4);
  if (size_t at = name.find(" quarter"); at != std::string::npos) name.erase(at, 8);
  return name;
}

// Shorter still where that has no room: the sides by their initials, "NW 2".
std::string Initials(const std::string& shortName) {
  static const char* sides[][2] = {{"north-west", "NW"}, {"north-east", "NE"}, {"south-west", "SW"}, {"south-east", "SE"},
                                   {"north", "N"},       {"south", "S"},       {"east", "E"},        {"west", "W"},
                                   {"central", "C"}};
  for (const auto& [side, initials] : sides)
    if (shortName.starts_with(side)) return initials + shortName.substr(std::string(side).size());
  return shortName;
}

// The figure's mark, held inside the map when the figure is beyond it, with a tick towards where
// the view looks (the top of the screen).
void MarkHere(const NorthUpMap& map, const ScreenArea& whole, MapLabels& labels) {
  Vector3 figure = CurrentFigurePosition();
  Pixel p = map.At(figure.x, figure.z);
  p.x = std::clamp(p.x, whole.left, whole.right);
  p.y = std::clamp(p.y, whole.top, whole.bottom);
  if (pictures.hereSprite) pictures.hereSprite->Draw(p.x - HudSize(4), p.y - HudSize(4));
  Vector3 look = figure - view.cameraEye;
  look.y = 0;
  float tick = HudSize(14), kept = HudSize(5);
  if (look.normalize() > 0) Edge(p.x, p.y, p.x + tick * look.x, p.y - tick * look.z);
  labels.Keep({p.x - kept, p.y - kept, p.x + kept, p.y + kept});
}

void MarkGates(const NorthUpMap& map, MapLabels& labels) {
  for (int t = 1; t <= world.triggerCount; ++t) {
    const Trigger& gate = world.trigger[t];
    if (!IsGate(gate)) continue;
    ScreenArea a = RectangleOn(map, gate);
    Fill(a, GateOpen(gate) ? gateColour : closedGateColour);
    labels.Keep(a);
  }
  for (int t = 1; t <= world.triggerCount; ++t) {
    const Trigger& gate = world.trigger[t];
    if (!IsGate(gate)) continue;
    ScreenArea a = RectangleOn(map, gate);
    float middleY = (a.top + a.bottom) / 2, width = TLDefaultFont ? TLDefaultFont->GetTextWidth("gate") : 0;
    if (!labels.Add("gate", a.left - HudSize(4) - width / 2, middleY)) labels.Add("gate", a.right + HudSize(4) + width / 2, middleY);
  }
}

// The names of the town halls' zones, or of the others, each in the middle of its districts.
void NameZones(const NorthUpMap& map, MapLabels& labels, bool townHalls) {
  for (int z = 1; z <= world.zoneCount; ++z) {
    if ((world.zone[z].kind == districtTownHall) != townHalls) continue;
    ScreenArea around{1e9f, 1e9f, -1e9f, -1e9f};
    for (int d = 1; d <= world.districtCount; ++d) {
      if (world.district[d].zone != z) continue;
      ScreenArea a = RectangleOn(map, world.district[d]);
      around = {std::min(around.left, a.left), std::min(around.top, a.top), std::max(around.right, a.right), std::max(around.bottom, a.bottom)};
    }
    if (around.left > around.right) continue;
    std::string name = ShortName(ZoneName(z));
    float x = (around.left + around.right) / 2, y = (around.top + around.bottom) / 2;
    if (!labels.Add(name, x, y)) labels.Add(Initials(name), x, y);
  }
}

void DrawNorthUpMap() {
  NorthUpMap map = FitMap();
  ScreenArea whole = map.Whole();
  DrawFrameOfMap(whole);
  DrawGroundsAndDistricts(map);
  GridCell at = CellUnder(CurrentFigurePosition());
  if (int id = ShownZone(at.c, at.r))
    OutlineZone(id, [&map](int64_t c, int64_t r) {
      float x = static_cast<float>(world.zoneGridOriginX + c), z = static_cast<float>(world.zoneGridOriginZ + r);
      return map.Of(x, z, x + 1, z + 1);
    });
  static std::vector<ScreenArea> taken;
  MapLabels labels(whole, taken);
  MarkHere(map, whole, labels);
  NameZones(map, labels, true);
  MarkGates(map, labels);
  NameZones(map, labels, false);
}

}  // namespace

ScreenArea ZoneMapArea() {
  ScreenArea whole = FitMap().Whole();
  float margin = HudSize(mapMargin);
  return {whole.left - margin, whole.top - margin - HudSize(titleRow), whole.right + margin, whole.bottom + margin};
}

void DrawZoneMap() {
  if (settings.guideHud) {
    DrawNorthUpMap();
    return;
  }
  DrawCells();
  if (settings.readableMap) MarkFigure();
}
