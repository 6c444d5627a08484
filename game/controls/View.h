// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The view and the mouse: the middle drag turns the view round the figure the player acts
// through, the wheel zooms, the right button sends that figure to the map point under the cursor,
// which every frame finds through the eye of the last one.
//
// Which frame's camera is where: DrawFrame, at the end of a frame, works out the next frame's
// camera; it stores the eye in cameraEye as it starts and places TLDisplay->Camera as it ends.
// The next BeginScene installs that camera, and the display then shows the frame through it
// (TLDisplay->GetFrameView()). So from BeginScene until DrawFrame starts, cameraEye,
// TLDisplay->Camera and the frame view all hold the camera of the frame being drawn; while
// DrawFrame draws, cameraEye already holds the next frame's eye, and after it TLDisplay->Camera
// does too. Only the frame view always holds the frame being drawn.
#pragma once
#include "game/world/World.h"

// The cursor, the drags, the map under the cursor and the view; a fresh value is the view at
// program start.
struct View {
  // The cursor and the drags.
  int mouseScreenX = 0, mouseScreenY = 0;  // cursor in client pixels, read by ReadMouse
  bool leftDrag = false, middleDrag = false;  // a drag with that button is under way
  int dragStartX = 0, dragStartY = 0;      // cursor where the drag started (one pair for both)
  float rotateStep = 0;                    // radians a frame of the current middle drag, 0 when none

  // The map under the cursor.
  int xmousemap = 0, ymousemap = 0;                  // cell under the mouse
  float xmousemapprecise = 0, ymousemapprecise = 0;  // map point under the mouse
  int mouseZone = 0;        // the zone under the cursor and its lock, for the debug menu's watches
  float mouseZoneLock = 0;

  // The view.
  float viewAngle = 1.0f;   // turn of the view round the followed figure, radians
  // The eye the drawing placed last: the next frame's camera, while the display's camera is still
  // the one this frame was drawn with.
  Vector3 cameraEye;
  int zoom = 15;            // pixels per map unit = 720 / zoom
  int gridSpacing = 5;      // spacing of the drawn map grid, 1..10
  int cellScaleX = 1, cellScaleZ = 1;  // map units per cell in the drawing of buildings (1)
};
extern View view;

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
// Orders the figure the current player acts through towards the map point under the cursor.
void OrderMove();
