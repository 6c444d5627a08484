// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// MeshFlight: a D3U mesh seen from a camera that flies round it along a TLPath, the path drawn
// as white lines. Escape quits.
//   MeshFlight [mesh.d3u]      (meshes/tower.d3u beside the program by default)
#include <cmath>
#include <string>

#include "engine/common/TLCommandLine.h"
#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLProcess/TLProcess.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/path/TLPath.h"
#include "platform/clock/clock.h"

namespace {

std::string meshFile;

constexpr float Pi = 3.14159265f;
constexpr float Speed = 6;  // world units per second
constexpr TLVECTOR3 LookAt = {0, 4, 0};

TLOBJECT3D* mesh = nullptr;
TLPATH* flight = nullptr;
uint32_t start = 0;

// A loop round the origin that rises and falls twice; its last point is its first.
TLPATH* MakeFlight() {
  TLPATH* path = TLPATH::Create(Speed);
  const int points = 12;
  for (int i = 0; i <= points; ++i) {
    float angle = 2 * Pi * static_cast<float>(i % points) / points;
    path->AddPoint({16 * std::cos(angle), 5 + 3 * std::sin(2 * angle), 16 * std::sin(angle)});
  }
  path->FinishSetup();
  return path;
}

}  // namespace

TLMAINPROCESS::TLMAINPROCESS() {
  mesh = TLOBJECT3D::Create();
  mesh->Load(meshFile.c_str());
  flight = MakeFlight();
  // Meshes are drawn lit and the display sets no lights: a white ambient shows their colours.
  if (platform::gpu::Device* device = TLDisplayDevice()) device->SetRenderState(platform::gpu::RenderState::Ambient, 0xFFFFFFFF);
  start = platform::TickCount();
}

TLMAINPROCESS::~TLMAINPROCESS() {
  delete flight;
  delete mesh;
}

bool TLMAINPROCESS::Update() {
  // The camera placed now is used from the next frame's BeginScene on.
  auto time = static_cast<int32_t>((platform::TickCount() - start) % static_cast<uint32_t>(flight->GetDuration()));
  TLVECTOR3 eye = flight->GetPosition(time);
  TLDisplay->Camera->SetPosition(eye.x, eye.y, eye.z);
  TLDisplay->Camera->SetTarget(LookAt.x, LookAt.y, LookAt.z);
  mesh->Draw();
  flight->Draw(8);
  TLDefaultFont->PrintFormat(10, 10, "%s - flight %.1f of %.1f s - Escape quits", meshFile.c_str(), time / 1000.0f,
                             flight->GetDuration() / 1000.0f);
  return true;
}

constexpr const char* help =
    "usage: MeshFlight [--verbose] [mesh.d3u]\n"
    "Shows a D3U mesh (meshes/tower.d3u by default, from the current folder) from a camera that\n"
    "flies round it along a path, drawn as white lines. Escape quits. --verbose writes the\n"
    "engine's debug output to standard error.\n";

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"MeshFlight", TL_VERSION, help, {}, 1});
  if (line.status != TLGoOn) return line.status;
  if (!TLUseFolders("meshflight")) return 1;
  meshFile = line.arguments.empty() ? TLShippedFile("meshes/tower.d3u") : line.arguments[0];
  return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
}
