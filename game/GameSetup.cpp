#include "game/GameSetup.h"

#include <string>

#include "engine/core/TLEngine.h"
#include "engine/profiler/TLProfiler.h"
#include "game/Colours.h"
#include "game/ComputerPlayers.h"
#include "game/Draw.h"
#include "game/Editor.h"
#include "game/GamePlay.h"
#include "game/Keyboard.h"
#include "game/Level.h"
#include "game/Menus.h"

TLPOINTSPRITE* figureSprite[31][figureFrames + 1];
TLPOINTSPRITE* triggerSprite[4];
TLSPRITE* playerMarker[6];
TLSPRITE* panelSprite;
TLSPRITE* overlaySprite;
TLPOINTSPRITE* dotSprite;

int mouseScreenX, mouseScreenY;
bool leftDrag, middleDrag;
int dragStartX, dragStartY;
float rotateStep;
float viewAngle = 1.0f;
Vector3 cameraEye;
int mykey;

namespace {

// A picture of the map, standing in the world at half size and hidden behind what is nearer.
TLPOINTSPRITE* LoadPicture(const std::string& name) {
  // The name goes in as a value, never as the format.
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create("%s", ("images/" + name + ".tga").c_str());
  if (sprite) {
    sprite->SetScale(0.5f);
    sprite->SetDepthTest(true);
  }
  return sprite;
}

void LoadPictures() {
  for (int s = 1; s <= 30; ++s)
    for (int f = 1; f <= figureFrames; ++f) figureSprite[s][f] = LoadPicture(imageStem[s] + "0" + IntToText(f));
  for (int i = 1; i <= 3; ++i) triggerSprite[i] = LoadPicture(triggerIcon[i]);
}

TLSPRITE* MakeRectangle(const TLCOLOR4& colour) {
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  if (sprite) sprite->SetColor(colour);
  return sprite;
}

void MakeHudSprites() {
  for (int p = 0; p <= 5; ++p) {
    playerMarker[p] = MakeRectangle(playerColourBright[p]);
    if (playerMarker[p]) playerMarker[p]->SetHeight(10.0f);
  }
  panelSprite = MakeRectangle(playerColourBright[0]);
  if (panelSprite) {
    panelSprite->SetWidth(10.0f);
    panelSprite->SetHeight(10.0f);
  }
  overlaySprite = MakeRectangle(playerColourBright[0]);
  dotSprite = TLPOINTSPRITE::Create(nullptr);
  if (dotSprite) dotSprite->SetScaleY(0.02f);
}

// The five players side by side at the origin, each playing its own class, all human.
void PlacePlayers() {
  playerCount = 1;
  for (int p = 1; p <= playerCapacity; ++p) {
    Player& one = player[p];
    one.position = Vector3(static_cast<float>(3 - p), 0, 0);
    one.target = one.position;
    one.id = p;
    one.computer = false;
    ReplaceSmoother(one.thinkTimer);
    one.thinkDelay = 5.0f;
  }
}

template <class Sprite>
void Release(Sprite*& sprite) {
  delete sprite;
  sprite = nullptr;
}

// Starts a drag with the cursor's position, or during one reads the cursor; true when the
// cursor has left the drag's start.
bool FollowDrag(bool& dragging) {
  ReadMouse();
  if (!dragging) {
    dragStartX = mouseScreenX;
    dragStartY = mouseScreenY;
    dragging = true;
    return false;
  }
  return mouseScreenX != dragStartX || mouseScreenY != dragStartY;
}

// The mouse and one typed character.
void ReadInput() {
  TLPROFILERNODEPOINTER section("Input");
  if (TLMouse->LeftReleased()) {
    EndDrag();
    leftDrag = false;
  }
  if (TLMouse->LeftDown() && FollowDrag(leftDrag)) DragSelection();
  if (TLMouse->LeftPressed()) {
    TLDebugOutput("[Cantovar] left press");
    SelectAtMouse();
  }
  if (TLMouse->MiddleReleased()) {
    StopRotation();
    middleDrag = false;
  }
  if (TLMouse->MiddleDown() && FollowDrag(middleDrag)) RotateView();
  if (TLMouse->RightReleased()) {
    TLDebugOutput("[Cantovar] right release");
    if (pendingCreate != 0) {
      CreateAtMouse(pendingCreate);
      pendingCreate = 0;
    } else {
      OrderMove();
    }
  }
  if (int notches = TLMouse->GetWheel()) ZoomView(notches);
  ReadMouse();
  // Characters are compared as 8-bit codes: 178 is the superscript two.
  if (int key = static_cast<unsigned char>(TLKeyboard->PopChar())) {
    mykey = key;
    // Whole-program tests wait for this line before they send what depends on the key.
    TLDebugOutput(("[Cantovar] key " + IntToText(key)).c_str());
    HandleKey(key);
  }
}

// Says once on the debug output that the first frame of a loaded level is drawn: from then on
// the game takes keys and clicks.
void AnnounceFirstFrame() {
  static bool announced = false;
  if (announced) return;
  announced = true;
  TLDebugOutput("[Cantovar] ready");
}

// The rules of the game for this frame.
void Play() {
  TLPROFILERNODEPOINTER section("GamePlay");
  PlayFrame();
}

}  // namespace

void GameSetup() {
  for (int n = 1; n <= menuCount; ++n) LoadMenu(n);
  currentMenu = startInGame ? 3 : 1;
  LoadPictures();
  PlacePlayers();
  MakeHudSprites();
  currentPlayer = 1;
  UpdatePlayingAsText();
  delete gameClock;
  gameClock = TLSMOOTHER::Create();
  gameClock->SetTarget(86400.0f);
  if (startInGame) LoadLevel("current.txt");
}

bool GameFrame() {
  TLPROFILERNODEPOINTER section("GameFrame");
  ReadInput();
  gameClock->Advance(1.0f);
  // A level is being loaded by a key or a trigger of this frame: nothing to pick or draw yet.
  if (!ready) return !quitRequested;
  MouseToMap();
  Play();
  DrawFrame();
  AnnounceFirstFrame();
  return !quitRequested;
}

void GameTeardown() {
  for (auto& frames : figureSprite)
    for (TLPOINTSPRITE*& sprite : frames) Release(sprite);
  for (TLPOINTSPRITE*& sprite : triggerSprite) Release(sprite);
  for (TLSPRITE*& sprite : playerMarker) Release(sprite);
  Release(panelSprite);
  Release(overlaySprite);
  Release(dotSprite);
  ClearWorld();
}
