// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Pictures.h"

#include <string>

#include "engine/core/TLFolders.h"
#include "game/screen/Colours.h"
#include "game/screen/Fills.h"
#include "game/world/World.h"

Pictures pictures;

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
  // Stems 1..30 and frames 1..figureFrames; index 0 of either stays null. The file is the stem, a
  // 0, then the frame number, so frame 3 of a stem reads images/<stem>03.tga.
  for (int s = 1; s <= 30; ++s)
    for (int f = 1; f <= figureFrames; ++f) pictures.figureSprite[s][f] = LoadPicture(imageStem[s] + "0" + IntToText(f));
  for (int i = 1; i <= 3; ++i) pictures.triggerSprite[i] = LoadPicture(triggerIcon[i]);
}

// A sprite with no image, tinted; null when the display cannot make it, which is why every caller
// checks before sizing it.
TLSPRITE* MakeRectangle(const TLCOLOR4& colour) {
  TLSPRITE* sprite = TLSPRITE::Create(nullptr);
  if (sprite) sprite->SetColor(colour);
  return sprite;
}

void MakeHudSprites() {
  // Six markers, for the colours 0..5, each 10 high; their widths are not set here.
  for (int p = 0; p <= 5; ++p) {
    pictures.playerMarker[p] = MakeRectangle(playerColourBright[p]);
    if (pictures.playerMarker[p]) pictures.playerMarker[p]->SetHeight(10.0f);
  }
  pictures.panelSprite = MakeRectangle(playerColourBright[0]);
  if (pictures.panelSprite) {
    pictures.panelSprite->SetWidth(10.0f);
    pictures.panelSprite->SetHeight(10.0f);
  }
  pictures.overlaySprite = MakeRectangle(playerColourBright[0]);
  // The box and the band share one translucent black, alpha 170 of 255.
  pictures.boxSprite = MakeRectangle(TLCOLOR4(0, 0, 0, 170));
  pictures.bandSprite = MakeRectangle(TLCOLOR4(0, 0, 0, 170));
  pictures.menuSprite = MakeRectangle(TLCOLOR4(70, 110, 190, 220));
  pictures.headingFont = TLFONT::Create();
  if (pictures.headingFont) pictures.headingFont->SetColor(TLCOLOR4(240, 200, 90, 255));
  pictures.hereSprite = MakeRectangle(playerColourBright[0]);
  if (pictures.hereSprite) {
    pictures.hereSprite->SetWidth(9.0f);
    pictures.hereSprite->SetHeight(9.0f);
  }
  pictures.dotSprite = TLPOINTSPRITE::Create(nullptr);
  // Scaled to 0.02 on Y only.
  if (pictures.dotSprite) pictures.dotSprite->SetScaleY(0.02f);
}

template <class Sprite>
void Release(Sprite*& sprite) {
  // Deleting null does nothing, so pictures that failed to load are released without a check;
  // nulling the pointer makes a second release do nothing.
  delete sprite;
  sprite = nullptr;
}

}  // namespace

void MakePictures() {
  LoadPictures();
  MakeHudSprites();
}

void ReleasePictures() {
  // The loops cover the whole tables, index 0 included, which holds null.
  for (auto& frames : pictures.figureSprite)
    for (TLPOINTSPRITE*& sprite : frames) Release(sprite);
  for (TLPOINTSPRITE*& sprite : pictures.triggerSprite) Release(sprite);
  for (TLSPRITE*& sprite : pictures.playerMarker) Release(sprite);
  Release(pictures.panelSprite);
  Release(pictures.overlaySprite);
  Release(pictures.boxSprite);
  Release(pictures.dotSprite);
  Release(pictures.hereSprite);
  Release(pictures.bandSprite);
  Release(pictures.menuSprite);
  Release(pictures.headingFont);
  ReleaseFills();
}
