// The game inside the engine: the set-up that makes the pictures and the players and loads the
// start level, the frame that reads the mouse and one key and runs play and drawing in a fixed
// order, and the teardown. The view controls live here too: the middle drag turns the view
// round the figure the player acts through, the wheel zooms, the right button sends that figure
// to the map point under the cursor.
#pragma once
#include "engine/display/TLDisplay.h"
#include "game/World.h"

// The pictures. figureSprite[s][f]: figure stem s (1..30, see imageStem) seen from view
// direction f (1..8); triggerSprite[1..3]: the lock, text and file icons. An entry stays null
// when the display could not make it; the drawing then skips it.
constexpr int figureFrames = 8;
extern TLPOINTSPRITE* figureSprite[31][figureFrames + 1];
extern TLPOINTSPRITE* triggerSprite[4];
// Untextured rectangles and discs of the drawing: the people-bar segments in each player's
// colour, the zone marks, the cells of the zone overlay, the conversion discs.
extern TLSPRITE* playerMarker[6];
extern TLSPRITE* panelSprite;
extern TLSPRITE* overlaySprite;
extern TLPOINTSPRITE* dotSprite;

// Input and view state.
extern int mouseScreenX, mouseScreenY;  // cursor in client pixels, read by ReadMouse
extern bool leftDrag, middleDrag;       // a drag with that button is under way
extern int dragStartX, dragStartY;      // cursor where the drag started (one pair for both)
extern float rotateStep;                // radians a frame of the current middle drag, 0 when none
extern float viewAngle;                 // turn of the view round the followed figure, radians
extern Vector3 cameraEye;               // the eye the drawing placed last frame
extern int mykey;                       // last key taken from the keyboard queue

// Loads the menus, makes the pictures and the five players, starts the game clock and, in the
// game (startInGame), loads the start level "current.txt".
void GameSetup();
// One game frame: mouse, one key, the clock, then, once a level is ready, the map point under
// the cursor, game play unless paused, and the drawing. False once the player asked to quit.
bool GameFrame();
// Gives back the pictures and everything else the set-up and the world hold.
void GameTeardown();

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
