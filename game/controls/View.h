// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The view and the mouse: the middle drag turns the view round the figure the player acts
// through, the wheel zooms, the right button sends that figure to the map point under the cursor,
// which every frame finds through the eye of the last one.
#pragma once
#include "game/world/World.h"

// The cursor and the drags.
extern int mouseScreenX, mouseScreenY;  // cursor in client pixels, read by ReadMouse
extern bool leftDrag, middleDrag;       // a drag with that button is under way
extern int dragStartX, dragStartY;      // cursor where the drag started (one pair for both)
extern float rotateStep;                // radians a frame of the current middle drag, 0 when none

// The map under the cursor.
extern int xmousemap, ymousemap;                  // cell under the mouse
extern float xmousemapprecise, ymousemapprecise;  // map point under the mouse

// The view.
extern float viewAngle;               // turn of the view round the followed figure, radians
extern Vector3 cameraEye;             // the eye the drawing placed last frame
extern int zoom;                      // pixels per map unit = 720 / zoom
extern int gridSpacing;               // spacing of the drawn map grid, 1..10
extern int cellScaleX, cellScaleZ;    // map units per cell in the drawing of buildings (1)

// The position of the figure the current player acts through: its leader in leader mode, else
// its own avatar.
Vector3 CurrentFigurePosition();

// mouseScreenX/Y from the mouse, truncated.
void ReadMouse();
// The map point and cell under the cursor (xmousemapprecise, ymousemapprecise, xmousemap,
// ymousemap), through the eye of the last frame. A ray that never meets the ground keeps the
// last point.
void MouseToMap();
// Turns the view by one step when the cursor has moved left or right during a middle drag; the
// step is fixed at the drag's first move, smaller the farther it starts from the screen centre.
void RotateView();
// Ends the middle drag's step.
void StopRotation();
// One zoom step a frame: wheel away from the user zooms in (zoom down to 5), towards it out (up
// to 30).
void ZoomView(int notches);
// Sends the figure the current player acts through towards the map point under the cursor.
void OrderMove();

// Puts the cursor, the drags, the map point and the view back as at program start.
void ResetView();
