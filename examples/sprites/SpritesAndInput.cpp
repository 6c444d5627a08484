// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// SpritesAndInput: spots that flee the mouse and a marker the arrow keys move. It shows what a 2D
// game needs from the engine: the input state (keys held and pressed, mouse buttons, the wheel),
// the frame time and rules run in fixed steps, sprites that share one picture, and text. The
// game's state lives in one object that the main process makes and deletes.
//
//   arrow keys   move the marker             left button   the spots gather at the mouse
//   wheel        widens or narrows the flight  Space       scatters them again
//   Escape       quits
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/common/TLCommandLine.h"
#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLFrameTime.h"
#include "engine/core/TLInput.h"
#include "engine/core/TLProcess/TLProcess.h"
#include "engine/display/TLDisplay.h"

namespace {

constexpr int SpotSide = 24;  // pixels
constexpr int Spots = 40;

// A white disc fading out towards its edge, as the bytes of a TGA file (uncompressed, 32 bits, top
// row first): the program makes its picture rather than shipping one.
std::string SpotPicture(int side) {
  std::string bytes(18, '\0');
  bytes[2] = 2;  // uncompressed true colour
  bytes[12] = static_cast<char>(side & 0xFF);
  bytes[13] = static_cast<char>(side >> 8);
  bytes[14] = bytes[12];
  bytes[15] = bytes[13];
  bytes[16] = 32;    // bits a pixel
  bytes[17] = 0x28;  // 8 bits of alpha, top row first
  float middle = static_cast<float>(side - 1) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      float away = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle) / middle;
      auto alpha = static_cast<char>(static_cast<uint8_t>(std::clamp(1.5f - 1.5f * away, 0.0f, 1.0f) * 255));
      bytes += {'\xFF', '\xFF', '\xFF', alpha};  // blue, green, red, alpha
    }
  }
  return bytes;
}

struct Spot {
  std::unique_ptr<TLSPRITE> sprite;
  float x = 0, y = 0;    // top-left corner, in pixels
  float vx = 0, vy = 0;  // pixels a second
};

// The whole game. Made in the main process's constructor, when the display, the default font and
// the input state exist.
class Game {
 public:
  Game() {
    // Every spot names the same file: the display loads it once and the sprites share it.
    std::string picture = TLUserDataFile("spot.tga");
    std::error_code written = TLWriteFile(picture, SpotPicture(SpotSide));
    if (written) TLDebugOutput(("[Sprites] cannot write " + picture + ": " + written.message()).c_str());
    for (int i = 0; i < Spots; ++i) {
      Spot spot;
      spot.sprite.reset(TLSPRITE::CreateFromFile(picture.c_str()));
      spot.sprite->SetColor(TLCOLOR3(static_cast<uint8_t>(100 + 3 * i), 180, static_cast<uint8_t>(255 - 4 * i)));
      spots.push_back(std::move(spot));
    }
    Scatter();
    // A sprite without a picture is a rectangle in its corner colours.
    marker.reset(TLSPRITE::Create(nullptr));
    marker->SetWidth(16);
    marker->SetHeight(16);
    marker->SetColor(TLCOLOR3(255, 200, 0));
    markerX = Width() / 2;
    markerY = Height() / 2;
  }

  // One frame: input, the steps of the rules the frame's time owes, drawing. False ends the game.
  bool Frame() {
    ReadInput();
    for (int n = tick.Advance(TLFrameSeconds()); n > 0; --n) Step(static_cast<float>(tick.StepSeconds()));
    Draw();
    return true;
  }

 private:
  static float Width() { return static_cast<float>(TLDisplay->GetWidth()); }
  static float Height() { return static_cast<float>(TLDisplay->GetHeight()); }

  void Scatter() {
    for (size_t i = 0; i < spots.size(); ++i) {
      float angle = static_cast<float>(i) * 2.4f;  // the golden angle spreads them evenly
      float distance = 0.4f * std::sqrt(static_cast<float>(i + 1) / Spots);
      spots[i].x = Width() * (0.5f + distance * std::cos(angle));
      spots[i].y = Height() * (0.5f + distance * std::sin(angle));
      spots[i].vx = spots[i].vy = 0;
    }
  }

  // Keys held move the marker by the frame's time, so its speed does not depend on the frame rate;
  // a press acts once.
  void ReadInput() {
    auto seconds = static_cast<float>(TLFrameSeconds());
    float step = MarkerSpeed * seconds;
    if (TLKeyHeld(TLKey::Left)) markerX -= step;
    if (TLKeyHeld(TLKey::Right)) markerX += step;
    if (TLKeyHeld(TLKey::Up)) markerY -= step;
    if (TLKeyHeld(TLKey::Down)) markerY += step;
    markerX = std::clamp(markerX, 0.0f, Width() - marker->GetWidth());
    markerY = std::clamp(markerY, 0.0f, Height() - marker->GetHeight());
    if (TLKeyPressed(TLKey::Space)) Scatter();
    gathering = TLMouseHeld(TLMouseButton::Left);
    reach = std::clamp(reach + 20 * TLWheel(), 40.0f, 400.0f);
  }

  // A step of fixed length: every spot is pushed away from the mouse and the marker while they are
  // within reach (drawn towards the mouse while the left button is held), slowed, and kept on the
  // screen.
  void Step(float seconds) {
    for (Spot& spot : spots) {
      float cx = spot.x + SpotSide / 2, cy = spot.y + SpotSide / 2;
      Push(spot, cx - TLMouse->GetX(), cy - TLMouse->GetY(), gathering ? -1.0f : 1.0f, seconds);
      Push(spot, cx - markerX, cy - markerY, 1.0f, seconds);
      float slowing = 1 - 2 * seconds;
      spot.vx *= slowing;
      spot.vy *= slowing;
      spot.x = std::clamp(spot.x + spot.vx * seconds, 0.0f, Width() - SpotSide);
      spot.y = std::clamp(spot.y + spot.vy * seconds, 0.0f, Height() - SpotSide);
    }
  }

  void Push(Spot& spot, float dx, float dy, float direction, float seconds) const {
    float distance = std::hypot(dx, dy);
    if (distance < 1 || distance > reach) return;
    float strength = direction * 2000 * (1 - distance / reach) * seconds;
    spot.vx += strength * dx / distance;
    spot.vy += strength * dy / distance;
  }

  // 2D drawing is in pixels over the world: no camera, and nothing to begin or end (the engine does).
  void Draw() {
    for (Spot& spot : spots) spot.sprite->Draw(spot.x, spot.y);
    marker->Draw(markerX, markerY);
    TLDefaultFont->PrintFormat(10, 10, "reach %.0f px (wheel)   %.0f frames a second", static_cast<double>(reach),
                               TLFrameSeconds() > 0 ? 1 / TLFrameSeconds() : 0.0);
    TLDefaultFont->PrintUTF8(10, 26, "\u2190 \u2191 \u2192 \u2193 move the square, the left button gathers the spots, Space scatters them");
  }

  static constexpr float MarkerSpeed = 300;  // pixels a second

  std::vector<Spot> spots;
  std::unique_ptr<TLSPRITE> marker;
  float markerX = 0, markerY = 0;
  float reach = 120;  // pixels within which the spots feel the mouse and the marker
  bool gathering = false;
  TLFIXEDSTEP tick{60};
};

// The one game, from the main process's constructor to its destructor.
std::optional<Game> game;

}  // namespace

TLMAINPROCESS::TLMAINPROCESS() { game.emplace(); }
TLMAINPROCESS::~TLMAINPROCESS() { game.reset(); }
bool TLMAINPROCESS::Update() { return game->Frame(); }

constexpr const char* help =
    "usage: SpritesAndInput [-h | --help] [--version] [--verbose]\n"
    "Spots that flee the mouse and a marker: the arrow keys move the marker, the left button\n"
    "gathers the spots, the wheel sets how far they feel the mouse, Space scatters them, Escape\n"
    "quits. The spots' picture is written to the program's data folder.\n";

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"SpritesAndInput", "1.0.0", help, {}, 0});
  if (line.status != TLGoOn) return line.status;
  if (!TLUseFolders("tessaloom-sprites")) return 1;
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
