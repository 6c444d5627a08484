// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Frames per second of the display drawing the benchmark scene through its public interface,
// beside a lean hand-written OpenGL program drawing the same scene in the same run;
// and the time to load the game's 243 pictures. Run it on a display (xvfb-run on a machine
// without one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>

#include "bench/display/BatchedGL.h"
#include "bench/display/Scene.h"
#include "engine/display/TLDisplay.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/font/TLFont.h"
#include "platform/window/window.h"
#include "tests/support/TestSupport.h"

namespace {

platform::WindowHandle Window() {
  static platform::WindowHandle window = [] {
    platform::WindowDescription description;
    description.className = description.title = "Display benchmark";
    description.width = Scene::Width;
    description.height = Scene::Height;
    return platform::CreateWindow(description);
  }();
  return window;
}

const TemporaryFolder& Folder() {
  static TemporaryFolder folder;
  return folder;
}

const Scene& TheScene() {
  static Scene scene = MakeScene(Folder().Path());
  return scene;
}

// The scene's lines alone, which weigh most on a display's path per call.
const Scene& LinesAlone() {
  static Scene scene = [] {
    Scene lines = TheScene();
    lines.figures.clear();
    lines.panels.clear();
    lines.texts.clear();
    return lines;
  }();
  return scene;
}

// The scene drawn through the display's public interface, as a game draws: one call per line,
// point sprite, rectangle and text.
class EngineScene {
 public:
  explicit EngineScene(const Scene& drawn) : scene(drawn) {
    display = TLDISPLAY::Create(Window(), platform::CurrentInstance());
    TLDisplay = display;
    for (const std::string& path : scene.pictures) {
      figures.push_back(TLPOINTSPRITE::Create("%s", path.c_str()));
      figures.back()->SetSize(scene.figureSize);
    }
    panel = TLSPRITE::Create(nullptr);
    font.reset(TLFONT::Create());
    font->Setup(Scene::Face, Scene::FontSize);
  }

  ~EngineScene() {
    font.reset();
    delete panel;
    for (TLPOINTSPRITE* sprite : figures) delete sprite;
    delete display;
    TLDisplay = nullptr;
  }

  void DrawFrame(int frame) {
    Vector eye = EyeAt(frame);
    display->Camera->SetPosition(eye.x, eye.y, eye.z);
    display->Camera->SetTarget(0, 0, 0);
    display->Clear();
    display->BeginScene();
    for (const Scene::Line& line : scene.lines) {
      TLCOLOR4 colour(line.colour >> 16, line.colour >> 8, line.colour, line.colour >> 24);
      display->DrawLine3D({line.from.x, line.from.y, line.from.z}, {line.to.x, line.to.y, line.to.z}, colour, colour);
    }
    for (const Scene::Figure& figure : scene.figures) {
      TLPOINTSPRITE* sprite = figures[static_cast<size_t>(figure.picture)];
      sprite->SetPosition({figure.position.x, figure.position.y, figure.position.z});
      sprite->Draw(true);
    }
    for (const Scene::Panel& rectangle : scene.panels) {
      panel->SetWidth(rectangle.width);
      panel->SetHeight(rectangle.height);
      panel->SetColor(TLCOLOR4(rectangle.colour >> 16, rectangle.colour >> 8, rectangle.colour, rectangle.colour >> 24));
      panel->Draw(rectangle.x, rectangle.y);
    }
    for (size_t line = 0; line < scene.texts.size(); ++line)
      font->Print(10, static_cast<float>(Scene::TextTop + Scene::TextStep * static_cast<int>(line)), scene.texts[line].c_str());
    display->EndScene();
    display->Present();
  }

 private:
  const Scene& scene;
  TLDISPLAY* display = nullptr;
  std::vector<TLPOINTSPRITE*> figures;
  TLSPRITE* panel = nullptr;
  std::unique_ptr<TLFONT> font;
};

// Frames per second of the last run of each case, printed at the end.
struct Figures {
  const char* name;
  double engineFps = 0, batchedFps = 0;
  double engineProcessorMs = 0, batchedProcessorMs = 0;  // per frame
};
Figures wholeScene{"whole scene"}, linesAlone{"lines alone"};

// Both renderers, each with its own context on the one window, take turns of ten frames, so
// that whatever else the machine does weighs on both alike.
void EngineBesideBatchedOpenGL(benchmark::State& state, const Scene& (*drawn)(), Figures* figures) {
  auto* window = static_cast<SDL_Window*>(platform::NativeWindow(Window()));
  EngineScene engine(drawn());
  SDL_GLContext engineContext = SDL_GL_GetCurrentContext();
  BatchedGL batched(Window(), drawn());
  SDL_GLContext batchedContext = SDL_GL_GetCurrentContext();
  if (!engineContext || !batched.Ready()) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  constexpr int Turn = 10;
  // Wall time, and processor time of the whole process (the software renderer's threads too),
  // which a busy machine disturbs less.
  struct Spent {
    double seconds = 0, processorSeconds = 0;
  } engineSpent, batchedSpent;
  auto turn = [&](SDL_GLContext context, Spent& spent, auto&& drawFrame) {
    SDL_GL_MakeCurrent(window, context);
    auto start = std::chrono::steady_clock::now();
    std::clock_t processorStart = std::clock();
    drawFrame();
    spent.processorSeconds += static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    spent.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // A turn of each first, untimed: both compile shaders on their first frames (the engine a
  // program per stage combination, the software renderer its own code for each state), which
  // is no part of what a frame costs.
  turn(engineContext, engineSpent, [&] { for (int i = 0; i < Turn; ++i) engine.DrawFrame(i); });
  turn(batchedContext, batchedSpent, [&] { for (int i = 0; i < Turn; ++i) batched.DrawFrame(i); });
  engineSpent = batchedSpent = {};
  platform::gpu::Statistics warmUp = TLDisplayDevice() ? TLDisplayDevice()->GetStatistics() : platform::gpu::Statistics{};
  int frames = 0;
  for (auto _ : state) {
    turn(engineContext, engineSpent, [&] { for (int i = 0; i < Turn; ++i) engine.DrawFrame(frames + i); });
    turn(batchedContext, batchedSpent, [&] { for (int i = 0; i < Turn; ++i) batched.DrawFrame(frames + i); });
    frames += Turn;
  }
  double engineFps = frames / engineSpent.seconds, batchedFps = frames / batchedSpent.seconds;
  *figures = {figures->name, engineFps, batchedFps, 1000 * engineSpent.processorSeconds / frames,
              1000 * batchedSpent.processorSeconds / frames};
  state.counters["engine cpu ms/frame"] = figures->engineProcessorMs;
  state.counters["batched cpu ms/frame"] = figures->batchedProcessorMs;
  state.counters["engine fps"] = engineFps;
  state.counters["batched fps"] = batchedFps;
  state.counters["engine %"] = 100 * engineFps / batchedFps;
  if (platform::gpu::Device* device = TLDisplayDevice()) {
    platform::gpu::Statistics statistics = device->GetStatistics();
    state.counters["draws/frame"] = static_cast<double>(statistics.draws - warmUp.draws) / frames;
    state.counters["gpu draws/frame"] = static_cast<double>(statistics.gpuDraws - warmUp.gpuDraws) / frames;
  }
}

// The game's pictures: 30 figure stems x 8 frames and 3 icons, each loaded by a point sprite.
void LoadGamePictures(benchmark::State& state) {
  static const bool written = [] {
    for (int i = 0; i < 243; ++i) WritePicture(Folder().Path() + "/picture" + std::to_string(i) + ".tga", 128, 128, 0xFF808080u);
    return true;
  }();
  (void)written;
  TLDISPLAY* display = TLDISPLAY::Create(Window(), platform::CurrentInstance());
  std::vector<TLPOINTSPRITE*> sprites;
  for (auto _ : state) {
    for (int i = 0; i < 243; ++i) sprites.push_back(TLPOINTSPRITE::Create("%s/picture%d.tga", Folder().Path().c_str(), i));
    state.PauseTiming();
    for (TLPOINTSPRITE* sprite : sprites) delete sprite;
    sprites.clear();
    state.ResumeTiming();
  }
  delete display;
}

}  // namespace

BENCHMARK_CAPTURE(EngineBesideBatchedOpenGL, scene, TheScene, &wholeScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
BENCHMARK_CAPTURE(EngineBesideBatchedOpenGL, lines, LinesAlone, &linesAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
BENCHMARK(LoadGamePictures)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Figures* figures : {&wholeScene, &linesAlone})
    if (figures->engineFps > 0 && figures->batchedFps > 0)
      std::printf(
          "\nDisplay at %dx%d on %s, %s: engine %.1f frames/s, batched OpenGL %.1f frames/s: the engine reaches %.1f%%;"
          " processor time per frame (all threads): engine %.2f ms, batched OpenGL %.2f ms\n",
          Scene::Width, Scene::Height, platform::VideoDriver(), figures->name, figures->engineFps, figures->batchedFps,
          100 * figures->engineFps / figures->batchedFps, figures->engineProcessorMs, figures->batchedProcessorMs);
  return 0;
}
