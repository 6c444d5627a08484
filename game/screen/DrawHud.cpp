// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The HUD, laid out as on an 800 x 600 frame and placed on the frame drawn against its edges and
// centre at the UI scale (HudFrame.cpp): the menu's choices, the selection and player
// labels, the text boxes, and while playing the bonus line, the people bar, the zone marks and
// the status line; the zone overlay on request. The guiding HUD adds the goal, the zone under the
// figure, the leader played through, the protection of zones and the way to an open gate, and
// lays every text out where it covers no other and leaves the figure and the people beside it in
// sight.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/TLEngine.h"
#include "engine/core/TLSmoother.h"
#include "engine/profiler/TLProfiler.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/editor/Editor.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/screen/Colours.h"
#include "game/screen/Draw.h"
#include "game/screen/Frame.h"
#include "game/screen/Pictures.h"
#include "game/world/HudText.h"
#include "game/world/Settings.h"

namespace {

const std::string fellShortText = "No way there: going as near as the ground allows";

void Print(float x, float y, const std::string& text) {
  if (TLDefaultFont) TLDefaultFont->Print(x, y, text.c_str());
}

// Where a text starts so that, at charWidth pixels a character (at the UI scale), it reaches x.
float StartBefore(const std::string& text, float x, float charWidth) {
  return x - HudSize(charWidth) * static_cast<float>(text.size());
}

// The width in pixels of a line in the default font, whatever its face and size.
float TextWidth(const std::string& line) { return TLDefaultFont ? TLDefaultFont->GetTextWidth(line.c_str()) : 0; }

// A boxed text: its lines, each centred in a dark box 16 pixels wider than the widest line and
// 8 pixels taller than the lines, the first line 4 pixels under the box's top (at the UI scale).
constexpr int boxedLineLength = 60;
struct Boxed {
  std::string text;
  float width = 0, height = 0;

  explicit Boxed(const std::string& text) : text(text) {
    std::vector<std::string> lines = WrapText(text, boxedLineLength);
    for (const std::string& line : lines) width = std::max(width, TextWidth(line));
    width += HudSize(16);
    height = HudSize(15) * static_cast<float>(lines.size()) + HudSize(8);
  }
  // The box centred on x with its first line at y.
  ScreenArea At(float centreX, float y) const {
    float top = y - HudSize(4);
    return {centreX - width / 2, top, centreX + width / 2, top + height};
  }
};

void DrawRectangle(TLSPRITE* sprite, const ScreenArea& a) {
  if (!sprite) return;
  sprite->SetWidth(a.right - a.left);
  sprite->SetHeight(a.bottom - a.top);
  sprite->Draw(a.left, a.top);
}

void DrawBox(const ScreenArea& a) { DrawRectangle(pictures.boxSprite, a); }

// Draws the box centred on x with its first line at y, and returns its area.
ScreenArea DrawBoxed(const Boxed& boxed, float centreX, float y) {
  ScreenArea a = boxed.At(centreX, y);
  DrawBox(a);
  DrawTextBox(boxed.text, boxedLineLength, centreX, y, true);
  return a;
}

// The text boxed and centred on the screen from y down; returns where the next box may start.
float DrawBoxedText(const std::string& text, float y) {
  Boxed boxed(text);
  DrawBoxed(boxed, FromCentreX(400), y);
  return y + boxed.height + HudSize(2);
}

// The choices offered at the menu's current position, one under the other: the cells of the
// current row from the current column up to the column before the next cell of the row above.
// In row 1 that is the whole row; deeper, a table usually gives a choice one line that names
// its keys, the row above holding the cells that widen the choice. Each goes to visit(cell, k),
// k counting them from 1.
template <class Visit>
void ForEachMenuChoice(Visit visit) {
  int m = menus.currentMenu;
  if (m < 1 || m > menuCount) return;
  int r = menus.menuRow[m], first = menus.menuCol[m];
  int last = menuColumnCapacity - 1;
  for (int c = first + 1; c < menuColumnCapacity; ++c)
    if (!menus.menuCell[m][r - 1][c].empty()) {
      last = c - 1;
      break;
    }
  int k = 0;
  for (int c = first; c <= last; ++c)
    if (!menus.menuCell[m][r][c].empty()) visit(menus.menuCell[m][r][c], ++k);
}

// The choices at the top left, 12 pixels apart.
void DrawMenuChoices() {
  ForEachMenuChoice([](const std::string& choice, int k) { Print(FromLeft(10), FromTop(static_cast<float>(12 * k)), choice); });
}

// The units and leaders by the colour they show: uncommitted first, then each player's; the
// current player's segment carries its share in percent.
void DrawPeopleBar(const int people[6]) {
  float x = FromLeft(20), y = FromBottom(580);
  for (int i = 0; i <= world.playerCount; ++i) {
    if (people[i] <= 0) continue;
    float width = static_cast<float>(people[i]) * HudSize(barWidth) / static_cast<float>(world.unitCount + world.leaderCount);
    if (pictures.playerMarker[i]) {
      // The undecided people's marker is white, which reads as an empty bar: the guiding HUD
      // shows them grey.
      pictures.playerMarker[i]->SetColor(i == 0 && settings.guideHud ? undecidedColour : TLCOLOR4());
      pictures.playerMarker[i]->SetWidth(width);
      pictures.playerMarker[i]->SetHeight(HudSize(10));
      pictures.playerMarker[i]->Draw(x, y);
    }
    // The share in percent: the segment's width on a bar 200 pixels long.
    if (i == world.currentPlayer)
      Print(x + width / 2 - HudSize(10), FromBottom(560), IntToText(TruncateToInt(width / HudSize(2))) + "%");
    x += width;
  }
}

// One mark per zone in the colour of its owner.
void DrawZoneMarks() {
  if (!pictures.panelSprite) return;
  pictures.panelSprite->SetWidth(HudSize(10));
  pictures.panelSprite->SetHeight(HudSize(10));
  for (int i = 1; i <= world.zoneCount; ++i) {
    pictures.panelSprite->SetColor(playerColourBright[world.zone[i].owner]);
    pictures.panelSprite->Draw(FromLeft(static_cast<float>(230 + 15 * (i - 1))), FromBottom(580));
  }
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int maxChars) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    line += text[i];
    if (static_cast<int>(line.size()) > maxChars && i + 1 < text.size() && text[i + 1] == ' ') {
      lines.push_back(line);
      line.clear();
      ++i;  // the space that ended the line
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawTextBox(const std::string& text, int maxChars, float x, float y, bool centred) {
  float lineY = y;
  for (const std::string& line : WrapText(text, maxChars)) {
    Print(centred ? x - TextWidth(line) / 2 : x, lineY, line);
    lineY += HudSize(15);
  }
}

namespace {

// --- The HUD as it first was.

void DrawFirstHud(const int people[6]) {
  DrawMenuChoices();
  // While playing, the people bar and its percentage take the bottom rows: the line (there, a
  // file that could not be loaded or saved) goes above them. For a few seconds after a
  // screenshot or a change of the profiler's trace, the line tells what became of its file.
  std::string notice = TLEngineNotice(TLSMOOTHERPRIVATE::Now());
  Print(FromLeft(10), FromBottom(world.playing ? 540 : 580), notice.empty() ? hud.selectionText : notice);
  Print(StartBefore(hud.playingAsText, FromRight(800), 8), FromBottom(580), hud.playingAsText);
  // Boxed over the world, centred: the entry above the figure in the middle of the screen, the
  // news and the level's message below it.
  if (entry.textEntry) DrawBoxedText(EntryPrompt() + entry.editText, FromCentreY(240));
  float messageY = FromCentreY(330);
  for (const std::string& news : NewsShown()) messageY = DrawBoxedText(news, messageY);
  if (!movement.triggerText.empty()) DrawBoxedText(movement.triggerText, messageY);
  if (world.playing) {
    const std::string& bonus = BonusText();
    Print(StartBefore(bonus, FromRight(800), 9), FromTop(10), bonus);
    std::string zonePeople = ZonePeopleLine(CurrentFigurePosition());
    Print(StartBefore(zonePeople, FromRight(800), 9), FromBottom(560), zonePeople);
    DrawPeopleBar(people);
    DrawZoneMarks();
    // The status line and a walk order's shortfall, boxed so that nothing drawn in the world
    // (a zone's padlock) runs through them.
    float statusY = FromTop(20);
    if (std::string status = StatusText(); !status.empty()) statusY = DrawBoxedText(status, statusY);
    if (movement.orderFellShort) DrawBoxedText(fellShortText, statusY);
  }
  if (frame.overlayShown) DrawZoneMap();
}

// --- The guiding HUD, while playing.

// The band at the bottom that holds the people bar, the zone marks, the bottom-left line, the
// zone line and the class played.
ScreenArea BottomBand() { return {FromLeft(0), FromBottom(536), FromRight(800), FromBottom(600)}; }
float Gap() { return HudSize(2); }  // between two boxes
float RightEdge() { return FromRight(792); }

// What the HUD covers so far this frame. A text placed later goes where it covers none of it.
class Layout {
 public:
  // Lays out on a list kept from frame to frame, so that laying out allocates nothing once it
  // has grown.
  explicit Layout(std::vector<ScreenArea>& kept) : taken(kept) { taken.clear(); }
  void Take(const ScreenArea& a) { taken.push_back(a); }
  // What the boxes keep clear of but a small label beside what it labels may cover.
  void KeepClear(const ScreenArea& a) {
    keptClear = taken.size();
    taken.push_back(a);
  }
  // Whether a small label covers nothing taken.
  bool FreeForLabel(const ScreenArea& a) const {
    for (size_t i = 0; i < taken.size(); ++i)
      if (i != keptClear && taken[i].Overlaps(a)) return false;
    return true;
  }
  // The area moved down, up or right past everything it covers; moved right, only when it then
  // still lies on the screen.
  enum class Away { down, up, right };
  std::optional<ScreenArea> MovePast(ScreenArea a, Away away) const {
    for (bool moved = true; moved;) {
      moved = false;
      for (const ScreenArea& t : taken) {
        if (!t.Overlaps(a)) continue;
        if (away == Away::right) {
          float shift = t.right + Gap() - a.left;
          a.left += shift;
          a.right += shift;
        } else {
          float shift = away == Away::down ? t.bottom + Gap() - a.top : t.top - Gap() - a.bottom;
          a.top += shift;
          a.bottom += shift;
        }
        moved = true;
      }
    }
    if (a.right > FromRight(800)) return std::nullopt;
    return a;
  }
  // Draws the text boxed, centred on x, from y on; where that covers something, at the nearest
  // free place to the right when `sideways` and there is room, else below (or above). Returns
  // its area, taken.
  ScreenArea PlaceBoxed(const std::string& text, float centreX, float y, bool down, bool sideways = false) {
    Boxed boxed(text);
    ScreenArea a = boxed.At(centreX, y);
    std::optional<ScreenArea> beside = sideways ? MovePast(a, Away::right) : std::nullopt;
    a = beside ? *beside : MovePast(a, down ? Away::down : Away::up).value_or(a);
    DrawBoxed(boxed, (a.left + a.right) / 2, a.top + HudSize(4));
    Take(a);
    return a;
  }

 private:
  std::vector<ScreenArea>& taken;
  size_t keptClear = SIZE_MAX;
};

// The figure the camera follows stands at the screen's centre; the people it converts stand
// within about 1.4 map units of it, 720 / zoom pixels a unit on a frame 600 lines high (the view
// keeps its vertical field, so a unit grows with the frame's height, as the UI scale does).
ScreenArea FigureArea() {
  float reach = HudSize(std::min(1.6f * 720 / static_cast<float>(view.zoom), 120.0f)), figureHeight = HudSize(60);
  float x = FromCentreX(400), y = FromCentreY(300);
  return {x - reach, y - reach - figureHeight, x + reach, y + reach};
}

// The menu's choices on a backdrop.
void DrawGuidedMenu(Layout& layout) {
  int m = menus.currentMenu;
  if (m < 1 || m > menuCount) return;
  float widest = 0;
  int count = 0;
  ForEachMenuChoice([&](const std::string& choice, int) {
    widest = std::max(widest, TextWidth(choice));
    ++count;
  });
  if (count == 0) return;
  ScreenArea backdrop{FromLeft(4), FromTop(8), FromLeft(16) + widest, FromTop(12.0f * static_cast<float>(count + 1) + 4)};
  DrawBox(backdrop);
  layout.Take(backdrop);
  DrawMenuChoices();
}

// The bottom band: the bottom-left line, the people bar and its percentage, the zone marks, the
// zone under the figure and the class played.
void DrawBottomBand(const int people[6], Layout& layout) {
  ScreenArea band = BottomBand();
  DrawRectangle(pictures.bandSprite, band);
  layout.Take(band);
  std::string notice = TLEngineNotice(TLSMOOTHERPRIVATE::Now());
  Print(FromLeft(10), FromBottom(540), notice.empty() ? hud.selectionText : notice);
  Print(StartBefore(hud.playingAsText, FromRight(800), 8), FromBottom(580), hud.playingAsText);
  std::string zoneLine = ZoneLine(CurrentFigurePosition());
  Print(RightEdge() - TextWidth(zoneLine), FromBottom(560), zoneLine);
  DrawPeopleBar(people);
  DrawZoneMarks();
}

// At the top, centred, one under the other: the goal, the leader played through, the status, the
// name being typed and a walk order's shortfall.
void DrawTopLines(Layout& layout) {
  float y = FromTop(8);
  for (const std::string& text : {GoalText(), LeaderText(), StatusText(),
                                  entry.textEntry ? EntryPrompt() + entry.editText : std::string(),
                                  movement.orderFellShort ? fellShortText : std::string()})
    if (!text.empty()) y = layout.PlaceBoxed(text, FromCentreX(400), y, true, true).bottom + Gap() + HudSize(4);  // the next box's first line
}

void DrawBonusLine(Layout& layout) {
  const std::string& bonus = GuidedBonusText();
  if (bonus.empty()) return;
  float width = Boxed(bonus).width;
  layout.PlaceBoxed(bonus, RightEdge() - width / 2, FromTop(8), true);
}

// Boxes the text over the one placed last, centred on x with its box's bottom at `bottom`;
// returns where the next box's bottom goes.
float StackUp(Layout& layout, const std::string& text, float centreX, float bottom) {
  if (text.empty()) return bottom;
  Boxed boxed(text);
  return layout.PlaceBoxed(text, centreX, bottom - boxed.height + HudSize(4), false).top - Gap();
}

// The level's message and over it the news (the recalled ones, the oldest highest), over the
// bottom band, centred in the room the zone map leaves.
void DrawMessages(Layout& layout) {
  float left = frame.overlayShown ? ZoneMapArea().right : FromLeft(0);
  float centreX = (left + FromRight(800)) / 2, bottom = StackUp(layout, movement.triggerText, centreX, BottomBand().top - HudSize(8));
  std::vector<std::string> news = NewsShown();
  for (auto text = news.rbegin(); text != news.rend(); ++text) bottom = StackUp(layout, *text, centreX, bottom);
}

// Where a world point is on the screen this frame, when it is in front of the eye.
bool OnScreen(Vector3 at, float& x, float& y) {
  return TLDisplay && TLDisplay->GetFrameView().WorldToScreen({at.x, at.y, at.z}, &x, &y);
}

// The seconds of protection left beside each lock in sight, where they cover nothing else.
void LabelLocks(Layout& layout) {
  for (int z = 1; z <= world.zoneCount; ++z) {
    if (world.zone[z].lock.GetCurrent() <= 0) continue;
    float x = 0, y = 0;
    if (!OnScreen(LockPosition(z), x, y)) continue;
    Boxed boxed(IntToText(ProtectionSeconds(z)) + " s");
    float centreX = x + HudSize(18) + boxed.width / 2, top = y - HudSize(7);
    ScreenArea a = boxed.At(centreX, top);
    if (!layout.FreeForLabel(a)) continue;
    DrawBoxed(boxed, centreX, top);
    layout.Take(a);
  }
}

// An arrow `length` pixels long and `thickness` strokes thick whose tip is at (tipX, tipY),
// pointing along (dx, dy).
void Arrow(float tipX, float tipY, float dx, float dy, float length, int thickness, const TLCOLOR4& colour) {
  for (int stroke = 0; stroke < thickness; ++stroke) {
    float offset = static_cast<float>(stroke) - static_cast<float>(thickness - 1) / 2;
    float x = tipX + offset * dy, y = tipY - offset * dx;
    auto line = [&](float toX, float toY) { TLDisplay->DrawLine2D(x, y, toX, toY, colour.r, colour.g, colour.b, 255); };
    line(x - length * dx, y - length * dy);
    float back = HudSize(14), wide = HudSize(9);
    for (float side : {-1.0f, 1.0f}) line(x - back * dx + side * wide * dy, y - back * dy - side * wide * dx);
  }
}

// Which way on the screen a direction of the map points from the figure, as a unit vector;
// false when the screen does not show the figure.
bool ScreenDirection(Vector3 towards, float& dx, float& dy) {
  Vector3 figure = CurrentFigurePosition();
  float fx = 0, fy = 0, ax = 0, ay = 0;
  if (!OnScreen(figure, fx, fy) || !OnScreen(figure + towards, ax, ay)) return false;
  dx = ax - fx;
  dy = ay - fy;
  float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return false;
  dx /= length;
  dy /= length;
  return true;
}

// A compass at the top right: the arrow points to the north of the zone map, +z, as the view
// shows it.
void DrawCompass(Layout& layout) {
  float centreX = FromRight(770), centreY = FromTop(60), reach = HudSize(12), half = HudSize(26);
  float dx = 0, dy = 0;
  if (!TLDisplay || !ScreenDirection({0, 0, 1}, dx, dy)) return;
  ScreenArea backdrop{centreX - half, centreY - half, centreX + half, centreY + half};
  DrawRectangle(pictures.bandSprite, backdrop);
  layout.Take(backdrop);
  Arrow(centreX + reach * dx, centreY + reach * dy, dx, dy, 2 * reach, 3, playerColourBright[0]);
  float letter = reach + HudSize(9);
  Print(centreX + letter * dx - HudSize(4), centreY + letter * dy - HudSize(7), "N");
}

// After the victory, while the nearest open gate is out of sight, an arrow near the screen's edge
// points the way to it.
void PointToGate(Layout& layout) {
  if (world.status != statusVictory || !TLDisplay) return;
  Vector3 figure = CurrentFigurePosition();
  std::optional<Vector3> nearest;
  for (int t = 1; t <= world.triggerCount; ++t) {
    if (!GateOpen(world.trigger[t])) continue;
    const Trigger& gate = world.trigger[t];
    Vector3 middle(gate.corner.x - static_cast<float>(gate.sizeX) / 2, 0, gate.corner.z - static_cast<float>(gate.sizeZ) / 2);
    if (!nearest || MapDistanceSquared(middle, figure) < MapDistanceSquared(*nearest, figure)) nearest = middle;
  }
  if (!nearest) return;
  Vector3 middle = *nearest;
  // The arrows stay inside the bands the HUD's texts keep to.
  const ScreenArea inside{FromLeft(40), FromTop(120), FromRight(760), FromBottom(500)};
  float gx = 0, gy = 0;
  if (OnScreen(middle, gx, gy) && gx > inside.left && gx < inside.right && gy > inside.top && gy < inside.bottom) return;
  Vector3 towards = middle - figure;
  towards.y = 0;
  towards.normalize();
  float fx = 0, fy = 0, dx = 0, dy = 0;
  if (!OnScreen(figure, fx, fy) || !ScreenDirection(towards, dx, dy)) return;
  // Out from the figure to the edge of the inner area.
  float reach = 1e9f;
  if (dx > 0) reach = std::min(reach, (inside.right - fx) / dx);
  if (dx < 0) reach = std::min(reach, (inside.left - fx) / dx);
  if (dy > 0) reach = std::min(reach, (inside.bottom - fy) / dy);
  if (dy < 0) reach = std::min(reach, (inside.top - fy) / dy);
  float tipX = fx + reach * dx, tipY = fy + reach * dy;
  Arrow(tipX, tipY, dx, dy, HudSize(40), 3, gateColour);
  Boxed label("gate");
  float away = HudSize(56), labelX = tipX - away * dx, labelY = tipY - away * dy - HudSize(7);
  ScreenArea a = label.At(labelX, labelY);
  if (!layout.FreeForLabel(a)) return;
  DrawBoxed(label, labelX, labelY);
  layout.Take(a);
}

void DrawGuidedHud(const int people[6]) {
  static std::vector<ScreenArea> taken;
  Layout layout(taken);
  DrawBottomBand(people, layout);
  DrawGuidedMenu(layout);
  layout.KeepClear(FigureArea());
  DrawCompass(layout);
  DrawTopLines(layout);
  DrawBonusLine(layout);
  if (frame.overlayShown) {
    layout.Take(ZoneMapArea());
    DrawZoneMap();
  }
  DrawMessages(layout);
  LabelLocks(layout);
  PointToGate(layout);
}

}  // namespace

void DrawHud(const int people[6]) {
  TLPROFILERNODEPOINTER section("HUD");
  if (settings.guideHud && world.playing)
    DrawGuidedHud(people);
  else
    DrawFirstHud(people);
}
