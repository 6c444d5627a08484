// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Frames per second of the whole game frame, as the engine runs it: the set-up done, the
// richest level shipped in the run-time folder loaded and playing, the map, the figures and the
// HUD drawn, the profiler timing its sections, with and without the profiler's trace written (its
// cost per frame is the difference), and the memory the process then holds; and the time the
// set-up takes (menus, the 243 pictures, the start level). Run it on a display (xvfb-run on a
// machine without one); it works on a copy of the run-time folder's data, so the shipped start
// level stays as it is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/TLEngine.h"
#include "engine/display/TLDisplay.h"
#include "engine/profiler/TLProfilerTrace.h"
#include "engine/profiler/TLProfiler_private.h"
#include "game/screen/Frame.h"
#include "game/world/Level.h"
#include "game/world/World.h"
#include "platform/window/window.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Level {
  std::string name;
  int records = 0;
};

// The level of the data folder with the most placed records.
Level RichestLevel(const fs::path& data) {
  Level richest;
  for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
    if (entry.path().extension() != ".txt") continue;
    ReadTextFile(entry.path().string());
    SplitFields();
    ParseLevel();
    int records = world.buildingCount + world.waypointCount + world.leaderCount + world.unitCount + world.districtCount + world.groundCount + world.triggerCount;
    if (records > richest.records) richest = {entry.path().filename().string(), records};
  }
  ClearWorld();
  return richest;
}

// The engine's services around the game, on an 800 x 600 window, in a copy of the run-time
// folder whose start level is the richest one.
class Engine {
 public:
  Engine() {
    fs::copy(fs::path(TL_RUN_DIR) / "data", fs::path(folder.Path()) / "data");
    fs::create_directory_symlink(fs::path(TL_RUN_DIR) / "images", fs::path(folder.Path()) / "images");
    level = RichestLevel(fs::path(folder.Path()) / "data");
    if (!level.name.empty() && level.name != "current.txt")
      fs::copy_file(fs::path(folder.Path()) / "data" / level.name, fs::path(folder.Path()) / "data/current.txt",
                    fs::copy_options::overwrite_existing);
    platform::WindowDescription description;
    description.className = description.title = "Game frame benchmark";
    description.width = 800;
    description.height = 600;
    window = platform::CreateWindow(description);
    TLDisplay = TLDISPLAY::Create(window, platform::CurrentInstance());
    TLDefaultFont = TLFONT::Create();
    TLDefaultFont->Setup("Verdana", 10);
    new TLPROFILERPRIVATE;
    TLMouse = &mouse;
    TLKeyboard = &keyboard;
  }

  ~Engine() {
    TLMouse = nullptr;
    TLKeyboard = nullptr;
    delete TLProfilerPrivate;
    delete TLDefaultFont;
    TLDefaultFont = nullptr;
    delete TLDisplay;
    TLDisplay = nullptr;
  }

  // One frame as the engine's loop runs it, without the debug menu.
  void Frame() {
    TLDisplay->Clear();
    TLDisplay->BeginScene();
    GameFrame();
    TLProfilerPrivate->Draw();
    TLDisplay->EndScene();
    TLDisplay->Present();
    TLProfilerPrivate->NextFrame();
    if (TLProfilerPrivate->GetTimeSinceReset() > 1.0f) TLProfilerPrivate->ResetTimer();
    mouse.EndFrame();
    keyboard.Clear();
  }

  TemporaryFolder folder;
  CurrentFolder inFolder{folder.Path()};
  Level level;

 private:
  platform::WindowHandle window = nullptr;
  TLMOUSEPRIVATE mouse;
  TLKEYBOARDPRIVATE keyboard;
};

Engine* engine = nullptr;  // made by main before the benchmarks run

double framesPerSecond[2] = {0, 0};  // without and with the trace
double processorTime[2] = {0, 0};    // of the benchmark's thread a frame, in milliseconds

// The memory the process holds (VmRSS), in megabytes; 0 where /proc cannot tell.
double HeldMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kilobytes = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmRSS: %ld", &kilobytes) == 1) break;
  std::fclose(status);
  return static_cast<double>(kilobytes) / 1024;
}

// Argument 1: the profiler's trace is written to a file of the working folder meanwhile.
void GameFrameDrawn(benchmark::State& state) {
  GameSetup();
  if (!world.playing) state.SkipWithError("the start level did not load");
  if (state.range(0) && !TLStartProfilerTrace(engine->folder.Path() + "/trace.json").error.empty())
    state.SkipWithError("the trace file could not be made");
  for (int i = 0; i < 10; ++i) engine->Frame();  // the first frames place the camera
  for (auto _ : state) engine->Frame();
  TLStopProfilerTrace();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["units"] = world.unitCount;
  state.counters["leaders"] = world.leaderCount;
  state.counters["buildings"] = world.buildingCount;
  state.counters["MB held"] = HeldMegabytes();
  GameTeardown();
}

void GameSetupWithPictures(benchmark::State& state) {
  for (auto _ : state) {
    GameSetup();
    state.PauseTiming();
    GameTeardown();
    state.ResumeTiming();
  }
}

// Keeps the rate of the frame benchmark for the summary line.
class Reporter : public benchmark::ConsoleReporter {
 public:
  // The one run, or with repetitions their median.
  static bool IsSummary(const Run& run) {
    return run.run_type == Run::RT_Iteration ? run.repetitions <= 1 : run.aggregate_name == "median";
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.benchmark_name();
      bool traced = name.starts_with("GameFrameDrawn/trace:1");
      if (name.starts_with("GameFrameDrawn") && run.counters.count("frames/s") && IsSummary(run)) {
        framesPerSecond[traced] = run.counters.at("frames/s");
        processorTime[traced] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(GameFrameDrawn)->ArgName("trace")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(GameSetupWithPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine = new Engine;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (framesPerSecond[0] > 0)
    std::printf("\nGame frame at 800x600 on %s, level %s (%d records): %.1f frames/s\n", platform::VideoDriver(),
                engine->level.name.c_str(), engine->level.records, framesPerSecond[0]);
  if (framesPerSecond[0] > 0 && framesPerSecond[1] > 0)
    std::printf(
        "With the profiler's trace written: %.1f frames/s, the trace costing %.2f %% of a frame's time; "
        "processor time of the game's thread %.3f ms a frame without, %.3f ms with (%.2f %%)\n",
        framesPerSecond[1], 100.0 * (framesPerSecond[0] / framesPerSecond[1] - 1.0), processorTime[0], processorTime[1],
        100.0 * (processorTime[1] / processorTime[0] - 1.0));
  delete engine;
  return 0;
}
