// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What the player sees, drawn once a frame: the map in 3D as coloured lines (grid, buildings,
// districts, grounds, triggers, routes, markers) with the figures as pictures facing the camera,
// then the HUD in screen pixels, laid out against the frame's edges and centre at the UI scale.
// The camera follows the figure the current player acts through.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/TLDisplay.h"
#include "game/world/World.h"

// The view's constant tilt: the camera looks down from sin(viewTilt) above the horizontal.
constexpr float viewTilt = 1.0f;
// Width in pixels of the people bar, all units and leaders together.
constexpr float barWidth = 200;

// The whole frame: map, figures, HUD, and the camera for the next frame.
void DrawFrame();
// The frame without the HUD: what the title screen shows behind its menu.
void DrawWorld();
// The title, pause or options menu over the frame, when one is shown.
void DrawScreens();

// Line helpers, all at the given world points. DrawRect draws p1-p2, p1-p3, p2-p4, p3-p4.
void DrawRect(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, const TLCOLOR4& colour);
// A circle of 32 chords round (cx, 0, cz).
void DrawCircle(float cx, float cz, float r, const TLCOLOR4& colour);
// The outline of the map cell whose lowest corner is corner.
void DrawCell(Vector3 corner, uint8_t r, uint8_t g, uint8_t b);
void DrawWaypoint(int w);
void DrawTrigger(int t);
void DrawGround(int g);
// Walls, base and the roof of its style (0 flat, 1-2 ridges, 3-4 broken ridges, 5-8 sheds).
void DrawBuilding(int b);

// Where the lock icon over protected zone z stands this frame: over the zone's centre, bobbing,
// higher in its last ten seconds.
Vector3 LockPosition(int z);

// The picture (1..8) of a figure with this heading seen from the view direction
// (atan2 of the eye's offset, plus 0.4): 1 faces the camera, 5 turns its back.
int FigureFrame(float viewDirection, float heading);

// The lines of a text box: a line ends at the first space once it holds more than maxChars
// characters (the space is dropped); a word longer than that stays whole.
std::vector<std::string> WrapText(const std::string& text, int maxChars);
// Draws the wrapped text from (x, y), 15 pixels a line; centred lines are centred on x, as wide
// as the default font draws them.
void DrawTextBox(const std::string& text, int maxChars, float x, float y, bool centred);

// The HUD's places, given as on an 800 x 600 frame, on the frame being drawn: the distance to the
// edge or the centre named is kept, at the UI scale (TLUiScale). On an 800 x 600 frame at scale 1
// each place is itself.
float HudSize(float pixels);  // a length at the UI scale
float FromLeft(float x);
float FromRight(float x);
float FromCentreX(float x);
float FromTop(float y);
float FromBottom(float y);
float FromCentreY(float y);

// A rectangle of the screen in pixels, y downwards.
struct ScreenArea {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Overlaps(const ScreenArea& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The parts of the frame, in drawing order. people[i] counts the units and leaders drawn in
// player i's colour (0: uncommitted).
void DrawMap(Vector3 focus);
void DrawFigures(Vector3 focus, Vector3 eye, int people[6]);
void DrawHud(const int people[6]);

// The lobby of a game played together: its lines, centred, in the middle of the screen.
void DrawLobby(const std::vector<std::string>& lines);

// The zone map (the game menu's "o"), bottom left: the zone grid seen from above, 5 pixels a
// cell; with the guiding HUD the level with north up, its zones named, the gates and the figure.
void DrawZoneMap();
// Where the guiding HUD's zone map lies, its backdrop and title row included.
ScreenArea ZoneMapArea();
