// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The starting point of the tests of the game on screen: the game fixture with a mouse, a
// keyboard queue and a font that keeps what it prints, a display that keeps the world lines and
// the camera, and pictures that keep their draws instead of drawing.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/TLKeyboard.h"
#include "engine/core/TLMouse.h"
#include "engine/display/TLDisplay.h"
#include "game/world/World.h"
#include "tests/debugmenu/DrawRecording.h"
#include "tests/game/GameFixture.h"

// One draw of a picture or a rectangle, with the settings it was drawn with.
struct PictureDraw {
  std::string name;
  float x, y, z;            // world position of a point sprite; screen x and y of a sprite
  float scaleX, scaleY;     // point sprites
  float width, height;      // sprites
  uint32_t colour;          // 0xAARRGGBB of the last colour set
};

// The camera's position and target as last set.
class CameraRecorder final : public TLCAMERA {
 public:
  TLVECTOR3 position, target;
  void Update(float, float, float) override {}
  void SetPosition(float x, float y, float z) override { position = {x, y, z}; }
  void SetTarget(float x, float y, float z) override { target = {x, y, z}; }
  TLVECTOR3 GetPosition() override { return position; }
  TLVECTOR3 GetTarget() override { return target; }
};

// A display of 800 x 600 pixels that keeps the world lines drawn through it.
class ScreenRecorder final : public TLDISPLAY {
 public:
  struct Line {
    Vector3 from, to;
    uint32_t colour;  // 0xAARRGGBB
  };
  std::vector<Line> lines;
  CameraRecorder camera;
  int width = 800, height = 600;

  ScreenRecorder() { Camera = &camera; }
  void Clear() override {}
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override {}
  void DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, const TLCOLOR4& colour, const TLCOLOR4&) override {
    lines.push_back({{from.x, from.y, from.z}, {to.x, to.y, to.z}, colour.Packed()});
  }
  void DrawLine3D(TLVECTOR3 from, TLVECTOR3 to, uint8_t r, uint8_t g, uint8_t b, uint8_t a) override {
    DrawLine3D(from, to, TLCOLOR4(r, g, b, a), TLCOLOR4(r, g, b, a));
  }
  // Lines on the screen, as x1, y1, x2, y2.
  std::vector<std::array<float, 4>> screenLines;
  void DrawLine2D(float x1, float y1, float x2, float y2, uint8_t, uint8_t, uint8_t, uint8_t) override {
    screenLines.push_back({x1, y1, x2, y2});
  }
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  // The camera as last placed: these tests begin no frames.
  TLFRAMEVIEW GetFrameView() override {
    return {camera.position, camera.target, static_cast<float>(width), static_cast<float>(height)};
  }
};

class ScreenFixture : public GameFixture {
 protected:
  ScreenFixture();
  ~ScreenFixture() override;

  // Fills the picture tables with recording pictures named after what they show
  // ("bourgeoisred03", "lock", "dot", "marker2", "panel", "overlay", "box", "here", "band", "menu"); the overlay's
  // cells see through as the game's do.
  void UseRecordingPictures();
  // The draws of the pictures named so (all of them for "").
  std::vector<PictureDraw> Draws(const std::string& name = "") const;
  // The texts printed at (x, y).
  std::vector<std::string> PrintedAt(float x, float y) const;
  // The world lines of that colour (0xAARRGGBB).
  std::vector<ScreenRecorder::Line> LinesOf(uint32_t colour) const;
  // Forgets every line, draw and text so far.
  void Forget();

  // Mouse messages: the cursor moves to (x, y); a button (0 left, 1 right, 2 middle) goes down
  // or up; the wheel turns by notches.
  void MoveMouse(int x, int y);
  void Button(int button, bool down);
  void Wheel(int notches);
  // Characters for the keyboard queue.
  void Type(const std::string& keys);
  // One game frame as the engine runs it: the frame, then the mouse edges and the queue are
  // cleared. Returns the frame's result.
  bool Frame();

  ScreenRecorder screen;
  RecordingFont font;
  TLMOUSEPRIVATE mouse;
  TLKEYBOARDPRIVATE keyboard;
  ReportRecorder recorder;
  std::vector<PictureDraw> draws;
};
