// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The frame's order, the figures and the rings under the leaders.
#include <algorithm>
#include <cmath>

#include "engine/profiler/TLProfiler.h"
#include "game/controls/View.h"
#include "game/screen/Colours.h"
#include "game/screen/Draw.h"
#include "game/screen/Fills.h"
#include "game/screen/Frame.h"
#include "game/screen/Pictures.h"
#include "game/world/Settings.h"


namespace {

// s = class for an uncommitted figure, class + 5 x player for one in a player's colour.
int Stem(int socialClass, int colour) { return socialClass + 5 * colour; }

// The conversion disc under a figure whose gauge is not full: as wide as the gauge, in the
// colour of the player it leans to.
void DrawDisc(float conversion, int owner, Vector3 position) {
  if (conversion >= 100 || !pictures.dotSprite) return;
  pictures.dotSprite->SetScaleX(conversion * 0.005f);
  pictures.dotSprite->SetColor(playerColourBright[owner]);
  pictures.dotSprite->SetPosition({position.x, -0.3f, position.z});
  pictures.dotSprite->Draw(true);
}

// How far a figure's picture is brought towards the eye: lines of the map within that distance
// in front of where it stands pass behind it instead of across it.
constexpr float figureLift = 1.0f;

// The picture of a figure at position, raised by lift. On the readable map it is brought towards
// the eye and shrunk by as much, so that it looks the same size at the same place on the screen.
void DrawFigure(int stem, int frame, float scale, Vector3 position, float lift, Vector3 eye) {
  if (stem < 1 || stem > 30) return;  // a figure of no class has no picture
  TLPOINTSPRITE* sprite = pictures.figureSprite[stem][frame];
  if (!sprite) return;
  Vector3 at(position.x, position.y + lift, position.z);
  Vector3 toEye = eye - at;
  float distance = toEye.normalize();
  if (settings.readableMap && distance > 2 * figureLift) {
    at = at + toEye * figureLift;
    scale *= (distance - figureLift) / distance;
  }
  sprite->SetScale(scale);
  sprite->SetPosition({at.x, at.y, at.z});
  sprite->Draw(true);
}

// The ring under a leader, in the colour of the player it is committed to (white: nobody's
// yet), so that leaders are found at a glance.
void MarkLeader(const Leader& one) {
  FillRing(one.position.x, one.position.z, 0.3f, 0.45f, 0.01f, WithOpacity(playerColourBright[one.allegiance], leaderRingOpacity));
}

// A unit or a leader: counted for the people bar by the colour it shows, its disc, its picture.
template <class Person>
void DrawPerson(Person& person, float viewDirection, float scale, Vector3 eye, int people[6]) {
  int stem = person.socialClass;
  if (person.allegiance != 0) {
    stem = Stem(person.socialClass, person.allegiance);
    people[person.owner] += 1;
  } else {
    people[0] += 1;
  }
  DrawDisc(person.conversion.GetCurrent(), person.owner, person.position);
  DrawFigure(stem, FigureFrame(viewDirection, person.heading), scale, person.position, 0.4f, eye);
}

}  // namespace

int FigureFrame(float viewDirection, float heading) {
  float a = viewDirection - heading;
  if (a < 0) a += 6.28318f;
  int frame = TruncateToInt(a / 6.28f * 8 + 1);
  return std::clamp(frame, 1, figureFrames);
}

void DrawFigures(Vector3 focus, Vector3 eye, int people[6]) {
  TLPROFILERNODEPOINTER section("Figures");
  float viewDirection = std::atan2(eye.x - focus.x, eye.z - focus.z) + 0.4f;
  if (settings.readableMap) {
    for (int l = 1; l <= world.leaderCount; ++l) MarkLeader(world.leader[l]);
    DrawFills();
  }
  for (int l = 1; l <= world.leaderCount; ++l) DrawPerson(world.leader[l], viewDirection, 0.6f, eye, people);
  for (int u = 1; u <= world.unitCount; ++u) DrawPerson(world.unit[u], viewDirection, 0.5f, eye, people);
  for (int p = 1; p <= world.playerCount; ++p)
    DrawFigure(Stem(world.player[p].id, p), FigureFrame(viewDirection, world.player[p].heading), 0.8f, world.player[p].position, 0.75f, eye);
}

namespace {

// Map and figures seen from the view round the followed figure; the camera for the next frame.
void DrawScene(bool withHud) {
  Vector3 focus = CurrentFigurePosition();
  Vector3 direction(std::cos(view.viewAngle), std::sin(viewTilt), std::sin(view.viewAngle));
  direction.normalize();
  Vector3 eye = focus + direction * static_cast<float>(view.zoom);
  view.cameraEye = eye;

  DrawMap(focus);
  int people[6] = {};
  DrawFigures(focus, eye, people);
  if (withHud) DrawHud(people);

  // The display places the camera at the next frame's start.
  TLDisplay->Camera->SetTarget(focus.x, focus.y, focus.z);
  TLDisplay->Camera->SetPosition(eye.x, eye.y, eye.z);
}

}  // namespace

void DrawFrame() {
  TLPROFILERNODEPOINTER section("DrawFrame");
  DrawScene(true);
}

void DrawWorld() {
  TLPROFILERNODEPOINTER section("DrawFrame");
  DrawScene(false);
}
