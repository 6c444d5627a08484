// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// HelloTessaloom: the smallest game on the engine. A ring of coloured points in the world, a
// camera turning round it and a line of text; Escape (or the window's close button) quits. It is
// built like any game outside this tree: find_package(Tessaloom) and Tessaloom::Core (see
// CMakeLists.txt), or pkg-config's tessaloom.
#include <cmath>

#include "engine/common/TLCommandLine.h"
#include "engine/core/TLEngine.h"
#include "engine/core/TLProcess/TLProcess.h"
#include "engine/display/TLDisplay.h"

namespace {

constexpr int Points = 12;
constexpr float Pi = 3.14159265f;

TLPOINTSPRITE* point[Points];
int frame = 0;

}  // namespace

TLMAINPROCESS::TLMAINPROCESS() {
  for (int i = 0; i < Points; ++i) {
    float angle = 2 * Pi * static_cast<float>(i) / Points;
    point[i] = TLPOINTSPRITE::Create(nullptr);
    point[i]->SetPosition({6 * std::cos(angle), 0, 6 * std::sin(angle)});
    point[i]->SetColor(TLCOLOR3(static_cast<uint8_t>(255 - 20 * i), static_cast<uint8_t>(20 * i), 200));
  }
}

TLMAINPROCESS::~TLMAINPROCESS() {
  for (TLPOINTSPRITE* p : point) delete p;
}

bool TLMAINPROCESS::Update() {
  // The camera placed now is used from the next frame on.
  float turn = static_cast<float>(frame++) / 200;
  TLDisplay->Camera->SetPosition(16 * std::cos(turn), 8, 16 * std::sin(turn));
  TLDisplay->Camera->SetTarget(0, 0, 0);
  for (TLPOINTSPRITE* p : point) p->Draw(true);
  TLDefaultFont->Print(10, 10, "Hello from Tessaloom - Escape quits");
  if (frame == 2) TLDebugOutput("[Hello] drawn");  // the camera is in place from this frame on
  return true;
}

constexpr const char* help =
    "usage: HelloTessaloom [-h | --help] [--version] [--verbose]\n"
    "The smallest game on the Tessaloom engine: a ring of points, a camera turning round it and a\n"
    "line of text. Escape quits. --verbose writes the engine's debug output to standard error.\n";

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"HelloTessaloom", "1.0.0", help, {}, 0});
  if (line.status != TLGoOn) return line.status;
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
