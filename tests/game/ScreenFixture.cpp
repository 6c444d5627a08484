// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/game/ScreenFixture.h"

#include <fstream>

#include "engine/core/TLEngine.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/screen/Frame.h"
#include "game/screen/Keyboard.h"
#include "game/screen/Pictures.h"
#include "game/world/SaveLoad.h"

namespace {

// Joins a three-channel colour with an opacity before packing, so SetColor with a TLCOLOR3 records
// an opaque colour. In the 0xAARRGGBB form, pure red at opacity 255 gives 0xFFFF0000.
uint32_t Packed(TLCOLOR3 colour, uint8_t opacity) { return TLCOLOR4(colour.r, colour.g, colour.b, opacity).Packed(); }

// What both recording pictures keep: a name, a colour, and the log their draws go to.
struct Recording {
  // Used as the draw's name, so tests find draws by what the picture shows.
  std::string name;
  // Points at the fixture's draws vector, which must outlive the picture.
  std::vector<PictureDraw>* log;
  // Opaque white until a SetColor call changes it.
  uint32_t colour = 0xFFFFFFFF;
};

// A point sprite whose Draw appends one entry with its world position and scale, leaving width and
// height 0. Opacity, depth and texture settings are accepted and ignored, so they never show in a
// recorded draw.
class RecordingPointSprite final : public TLPOINTSPRITE {
 public:
  RecordingPointSprite(std::string name, std::vector<PictureDraw>* log) : record{std::move(name), log} {}
  void SetPosition(const TLVECTOR3& at) override { position = at; }
  TLVECTOR3 GetPosition() override { return position; }
  void Draw(bool) override {
    record.log->push_back({record.name, position.x, position.y, position.z, scaleX, scaleY, 0, 0, record.colour});
  }
  void Unload() override {}
  void SetDepthTest(bool) override {}
  void SetDepthWrite(bool) override {}
  float GetTextureOffsetU() override { return 0; }
  void SetTextureOffsetU(float) override {}
  float GetTextureOffsetV() override { return 0; }
  void SetTextureOffsetV(float) override {}
  float GetImageWidth() override { return 64; }
  float GetImageHeight() override { return 64; }
  float GetScaleX() override { return scaleX; }
  void SetScaleX(float scale) override { scaleX = scale; }
  float GetScaleY() override { return scaleY; }
  void SetScaleY(float scale) override { scaleY = scale; }
  void SetScale(float scale) override { scaleX = scaleY = scale; }
  void SetSize(float) override {}
  float GetSize() override { return 1; }
  void SetOpacity(uint8_t) override {}
  void SetColor(TLCOLOR4 colour) override { record.colour = colour.Packed(); }
  void SetColor(TLCOLOR3 colour) override { record.colour = Packed(colour, 255); }
  void SetCornerOpacity(int32_t, uint8_t) override {}
  void SetCornerColor(int32_t, TLCOLOR3) override {}
  void SetCornerColor(int32_t, TLCOLOR4) override {}

 private:
  Recording record;
  TLVECTOR3 position;
  float scaleX = 1, scaleY = 1;
};

// A screen sprite whose Draw appends one entry with the screen x and y and its width and height,
// leaving z and the scales 0.
class RecordingSprite final : public TLSPRITE {
 public:
  RecordingSprite(std::string name, std::vector<PictureDraw>* log) : record{std::move(name), log} {}
  bool IsLoaded() override { return false; }
  void Draw(float x, float y) override { record.log->push_back({record.name, x, y, 0, 0, 0, width, height, record.colour}); }
  void Unload() override {}
  float GetTextureOffsetU() override { return 0; }
  void SetTextureOffsetU(float) override {}
  float GetTextureOffsetV() override { return 0; }
  void SetTextureOffsetV(float) override {}
  float GetImageWidth() override { return 1; }
  float GetImageHeight() override { return 1; }
  float GetWidth() override { return width; }
  float GetHeight() override { return height; }
  void SetWidth(float value) override { width = value; }
  void SetHeight(float value) override { height = value; }
  void SetOpacity(uint8_t) override {}
  void SetColor(TLCOLOR4 colour) override { record.colour = colour.Packed(); }
  void SetColor(TLCOLOR3 colour) override { record.colour = Packed(colour, 255); }
  void SetCornerOpacity(int32_t, uint8_t) override {}
  void SetCornerColor(int32_t, TLCOLOR3) override {}
  void SetCornerColor(int32_t, TLCOLOR4) override {}

 private:
  Recording record;
  float width = 1, height = 1;
};

}  // namespace

// Installs this fixture's display, mouse, keyboard and font in the engine globals and starts on
// menu 3. The config file is written in the working directory, replacing any already there.
ScreenFixture::ScreenFixture() {
  TLDisplay = &screen;
  TLMouse = &mouse;
  TLKeyboard = &keyboard;
  TLDefaultFont = &font;
  menus.currentMenu = 3;
  // The set-up starts straight in the start level, as the game did before it had a title screen;
  // the menus' tests open them themselves.
  std::ofstream("TLConfig.ini") << "[Game]\nTitleScreen=0\n";
}

// The game is torn down while the globals still reach these devices; then they are cleared so
// nothing reaches a destroyed fixture.
ScreenFixture::~ScreenFixture() {
  GameTeardown();
  TLDisplay = nullptr;
  TLMouse = nullptr;
  TLKeyboard = nullptr;
  TLDefaultFont = nullptr;
}

// Figure pictures are named from the image stem, a '0' and the frame number, so stem
// "bourgeoisred" with frame 3 gives "bourgeoisred03".
void ScreenFixture::UseRecordingPictures() {
  for (int s = 1; s <= 30; ++s)
    for (int f = 1; f <= figureFrames; ++f)
      pictures.figureSprite[s][f] = new RecordingPointSprite(imageStem[s] + "0" + IntToText(f), &draws);
  // Trigger pictures take their icon's name; the three slots are indexed from 1.
  for (int i = 1; i <= 3; ++i) pictures.triggerSprite[i] = new RecordingPointSprite(triggerIcon[i], &draws);
  pictures.dotSprite = new RecordingPointSprite("dot", &draws);
  // Player markers run from index 0 to 5, named "marker0" to "marker5".
  for (int p = 0; p <= 5; ++p) pictures.playerMarker[p] = new RecordingSprite("marker" + IntToText(p), &draws);
  pictures.panelSprite = new RecordingSprite("panel", &draws);
  pictures.overlaySprite = new RecordingSprite("overlay", &draws);
  pictures.boxSprite = new RecordingSprite("box", &draws);
  pictures.hereSprite = new RecordingSprite("here", &draws);
  pictures.bandSprite = new RecordingSprite("band", &draws);
  pictures.menuSprite = new RecordingSprite("menu", &draws);
}

// The draws come back in the order they were made; an empty name matches every draw.
std::vector<PictureDraw> ScreenFixture::Draws(const std::string& name) const {
  std::vector<PictureDraw> found;
  for (const PictureDraw& draw : draws)
    if (name.empty() || draw.name == name) found.push_back(draw);
  return found;
}

// Positions must match exactly, since they are compared as floats with ==.
std::vector<std::string> ScreenFixture::PrintedAt(float x, float y) const {
  std::vector<std::string> texts;
  for (const PrintedText& printed : font.printed)
    if (printed.x == x && printed.y == y) texts.push_back(printed.text);
  return texts;
}

// The whole packed value is compared, so the alpha must match too.
std::vector<ScreenRecorder::Line> ScreenFixture::LinesOf(uint32_t colour) const {
  std::vector<ScreenRecorder::Line> found;
  for (const ScreenRecorder::Line& line : screen.lines)
    if (line.colour == colour) found.push_back(line);
  return found;
}

// The camera keeps its last position and target.
void ScreenFixture::Forget() {
  screen.lines.clear();
  screen.screenLines.clear();
  draws.clear();
  font.printed.clear();
}

// The cursor is packed as a mouse-move message packs it, with y in the high 16 bits and x in the
// low ones: (100, 50) gives (50 << 16) | 100 = 3276900.
void ScreenFixture::MoveMouse(int x, int y) {
  mouse.HandleMessage(nullptr, WM_MOUSEMOVE, 0, (static_cast<intptr_t>(y) << 16) | x);
}

// Rows are indexed by button (0 left, 1 right, 2 middle) and columns by up then down, so button
// must be 0, 1 or 2.
void ScreenFixture::Button(int button, bool down) {
  static const uint32_t messages[3][2] = {{WM_LBUTTONUP, WM_LBUTTONDOWN},
                                          {WM_RBUTTONUP, WM_RBUTTONDOWN},
                                          {WM_MBUTTONUP, WM_MBUTTONDOWN}};
  mouse.HandleMessage(nullptr, messages[button][down ? 1 : 0], 0, 0);
}

void ScreenFixture::Wheel(int notches) {
  // Each notch is 120 units, the standard wheel step, kept as a 16-bit two's complement in the
  // high word: -1 notch gives -120, or 0xFF88.
  mouse.HandleMessage(nullptr, WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(notches * 120)) << 16, 0);
}

// The characters are queued in order, control characters such as '\b' and '\r' included.
void ScreenFixture::Type(const std::string& keys) {
  for (char key : keys) keyboard.PushChar(key);
}

// The mouse edges and queued keys are cleared only after the game frame, so each press or typed
// character is seen by exactly one frame.
bool ScreenFixture::Frame() {
  bool result = GameFrame();
  mouse.EndFrame();
  keyboard.Clear();
  return result;
}
