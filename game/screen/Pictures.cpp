// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Pictures.h"

#include <string>

#include "engine/core/TLFolders.h"
#include "game/screen/Colours.h"
#include "game/screen/Fills.h"
#include "game/world/World.h"

TLPOINTSPRITE* figureSprite[31][figureFrames + 1];
TLPOINTSPRITE* triggerSprite[4];
TLSPRITE* playerMarker[6];
TLSPRITE* panelSprite;
TLSPRITE* overlaySprite;
TLSPRITE* boxSprite;
TLPOINTSPRITE* dotSprite;
TLSPRITE* hereSprite;

namespace {

// A picture of the map, standing in the world at half size and hidden behind what is nearer.
TLPOINTSPRITE* LoadPicture(const std::string& name) {
  // The name goes in as a value, never as the format.
  TLPOINTSPRITE* sprite = TLPOINTSPRITE::Create("%s", TLShippedFile("images/" + name + ".tga").c_str());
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
  boxSprite = MakeRectangle(TLCOLOR4(0, 0, 0, 170));
  hereSprite = MakeRectangle(playerColourBright[0]);
  if (hereSprite) {
    hereSprite->SetWidth(9.0f);
    hereSprite->SetHeight(9.0f);
  }
  dotSprite = TLPOINTSPRITE::Create(nullptr);
  if (dotSprite) dotSprite->SetScaleY(0.02f);
}

template <class Sprite>
void Release(Sprite*& sprite) {
  delete sprite;
  sprite = nullptr;
}

}  // namespace

void MakePictures() {
  LoadPictures();
  MakeHudSprites();
}

void ReleasePictures() {
  for (auto& frames : figureSprite)
    for (TLPOINTSPRITE*& sprite : frames) Release(sprite);
  for (TLPOINTSPRITE*& sprite : triggerSprite) Release(sprite);
  for (TLSPRITE*& sprite : playerMarker) Release(sprite);
  Release(panelSprite);
  Release(overlaySprite);
  Release(boxSprite);
  Release(dotSprite);
  Release(hereSprite);
  ReleaseFills();
}
