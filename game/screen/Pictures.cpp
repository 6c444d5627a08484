#include "game/screen/Pictures.h"

#include <string>

#include "engine/core/TLFolders.h"
#include "game/screen/Colours.h"
#include "game/screen/Draw.h"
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

// Passes everything on to the rectangle it holds, but a colour at the zone map's opacity.
class SeeThroughSprite final : public TLSPRITE {
 public:
  explicit SeeThroughSprite(TLSPRITE* cell) : cell(cell) {}
  ~SeeThroughSprite() override { delete cell; }
  bool IsLoaded() override { return cell->IsLoaded(); }
  void Draw(float x, float y) override { cell->Draw(x, y); }
  void Unload() override { cell->Unload(); }
  float GetTextureOffsetU() override { return cell->GetTextureOffsetU(); }
  void SetTextureOffsetU(float u) override { cell->SetTextureOffsetU(u); }
  float GetTextureOffsetV() override { return cell->GetTextureOffsetV(); }
  void SetTextureOffsetV(float v) override { cell->SetTextureOffsetV(v); }
  float GetImageWidth() override { return cell->GetImageWidth(); }
  float GetImageHeight() override { return cell->GetImageHeight(); }
  float GetWidth() override { return cell->GetWidth(); }
  float GetHeight() override { return cell->GetHeight(); }
  void SetWidth(float width) override { cell->SetWidth(width); }
  void SetHeight(float height) override { cell->SetHeight(height); }
  void SetOpacity(uint8_t a) override { cell->SetOpacity(a); }
  void SetColor(TLCOLOR4 color) override { cell->SetColor(readableMap ? WithOpacity(color, zoneMapOpacity) : color); }
  void SetColor(TLCOLOR3 color) override { cell->SetColor(color); }
  void SetCornerOpacity(int32_t corner, uint8_t a) override { cell->SetCornerOpacity(corner, a); }
  void SetCornerColor(int32_t corner, TLCOLOR3 color) override { cell->SetCornerColor(corner, color); }
  void SetCornerColor(int32_t corner, TLCOLOR4 color) override { cell->SetCornerColor(corner, color); }

 private:
  TLSPRITE* cell;
};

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
  if (TLSPRITE* cell = MakeRectangle(playerColourBright[0])) overlaySprite = SeeThroughCell(cell);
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

TLSPRITE* SeeThroughCell(TLSPRITE* cell) { return new SeeThroughSprite(cell); }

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
