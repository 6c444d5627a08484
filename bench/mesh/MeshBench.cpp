// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Loading and drawing a mesh of one sub-object at the largest size the shared buffers take:
// 10000 vertices and 20000 indices, as a triangle list (version 9.0) and as a strip (10.0).
// Prints the load time and the draws per second, each draw a frame of its own on the OpenGL
// device (run it on a display, or with SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/display/TLDisplay.h"
#include "engine/display/TLDisplayDevice.h"
#include "platform/window/window.h"
#include "tests/support/TestSupport.h"
#include "tools/d3u/D3UWriter.h"

namespace {

constexpr int Vertices = 10000, Indices = 20000;

const TemporaryFolder& Folder() {
  static TemporaryFolder folder;
  return folder;
}

// A 100 x 100 grid of vertices rippled in y, its indices running over it in rows of triangles.
std::string MeshFile(float version) {
  std::string path = Folder().Path() + "/grid" + std::to_string(static_cast<int>(version)) + ".d3u";
  D3USubObject grid;
  grid.red = 200;
  grid.green = 160;
  grid.blue = 90;
  for (int i = 0; i < Vertices; ++i) {
    float x = static_cast<float>(i % 100) / 10 - 5, z = static_cast<float>(i / 100) / 10 - 5;
    grid.vertices.push_back({x, std::sin(x) * std::cos(z), z, x / 10, z / 10, 0, 1, 0});
  }
  for (int i = 0; grid.indices.size() < Indices; ++i) {
    int cell = i % (99 * 99), x = cell % 99, z = cell / 99, corner = z * 100 + x;
    for (int index : {corner, corner + 100, corner + 1, corner + 1, corner + 100, corner + 101})
      if (grid.indices.size() < Indices) grid.indices.push_back(static_cast<uint16_t>(index));
  }
  D3UWriter writer(version);
  writer.SubObject(grid);
  writer.End();
  writer.Save(path);
  return path;
}

TLDISPLAY* Display() {
  static TLDISPLAY* display = [] {
    platform::WindowDescription description;
    description.className = description.title = "Mesh benchmark";
    description.width = 800;
    description.height = 600;
    TLDisplay = TLDISPLAY::Create(platform::CreateWindow(description), platform::CurrentInstance());
    TLDisplay->Camera->SetPosition(0, 8, -10);
    if (platform::gpu::Device* device = TLDisplayDevice())
      device->SetRenderState(platform::gpu::RenderState::Ambient, 0xFFFFFFFF);
    return TLDisplay;
  }();
  return display;
}

void Load(benchmark::State& state) {
  Display();
  std::string path = MeshFile(static_cast<float>(state.range(0)) / 10);
  for (auto _ : state) {
    TLOBJECT3D* object = TLOBJECT3D::Create();
    object->Load(path.c_str());
    delete object;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ReadFile(path).size()));
}

void Draw(benchmark::State& state) {
  TLDISPLAY* display = Display();
  if (!TLDisplayDevice()) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  TLOBJECT3D* object = TLOBJECT3D::Create();
  object->Load(MeshFile(static_cast<float>(state.range(0)) / 10).c_str());
  float angle = 0;
  for (auto _ : state) {
    object->SetRotation(0, angle += 0.01f, 0);  // a new world matrix every draw
    display->Clear();
    display->BeginScene();
    object->Draw();
    display->EndScene();
    display->Present();
  }
  state.counters["draws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  delete object;
}

// The argument is ten times the version: 90 draws a list of 6666 triangles, 100 a strip of 19998.
BENCHMARK(Load)->Arg(90)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Draw)->Arg(90)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
