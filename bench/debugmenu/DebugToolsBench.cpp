// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The cost of the debugging tools in a frame: a profiler Start/Stop pair (alone and nested as a
// game frame would be) and a 50-row debug menu drawn by OpenGL, each with the number of memory
// allocations made while measuring (0 once a section's node exists). The menu is drawn in a
// window: run it on a display (xvfb-run, or SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/display/TLDisplay.h"
#include "engine/profiler/TLProfiler_private.h"
#include "tests/display/DisplayTestSupport.h"

// Every allocation of the program and its libraries passes here and is counted, except under
// the address sanitizer, which keeps operator new to itself.
#if defined(__SANITIZE_ADDRESS__)
#define TL_BENCH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_BENCH_ASAN 1
#endif
#endif

static uint64_t allocations = 0;

// The counting operators below pair malloc with free themselves; g++ cannot see that once they
// are inlined and warns about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#ifndef TL_BENCH_ASAN
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace {

void ReportAllocations(benchmark::State& state, uint64_t before) {
#ifndef TL_BENCH_ASAN
  state.counters["allocations"] = static_cast<double>(allocations - before);
#endif
}

void ProfilerStartStop(benchmark::State& state) {
  TLPROFILERPRIVATE profiler;
  static const char section[] = "Section";
  profiler.Start(section);  // makes the section's node
  profiler.Stop();
  uint64_t before = allocations;
  for (auto _ : state) {
    profiler.Start(section);
    profiler.Stop();
  }
  ReportAllocations(state, before);
}
BENCHMARK(ProfilerStartStop);

// A game frame's worth of sections: Frame { Update { Play, Pick }, Draw { Map, HUD } }, seven
// Start/Stop pairs at most three deep among siblings.
void ProfilerGameFrame(benchmark::State& state) {
  TLPROFILERPRIVATE profiler;
  auto frame = [] {
    TLPROFILERNODEPOINTER frame("Frame");
    {
      TLPROFILERNODEPOINTER update("Update");
      { TLPROFILERNODEPOINTER play("Play"); }
      { TLPROFILERNODEPOINTER pick("Pick"); }
    }
    TLPROFILERNODEPOINTER draw("Draw");
    { TLPROFILERNODEPOINTER map("Map"); }
    { TLPROFILERNODEPOINTER hud("HUD"); }
  };
  frame();
  uint64_t before = allocations;
  for (auto _ : state) frame();
  ReportAllocations(state, before);
}
BENCHMARK(ProfilerGameFrame);

// The root, one node and 48 watches of every kind: 50 rows, drawn in full each frame.
class MenuOf50Rows {
 public:
  MenuOf50Rows() {
    display = TLDISPLAY::Create(TestWindow(), platform::CurrentInstance());
    TLDisplay = display;
    menu = TLDEBUGMENU::Create();
    menu->SetVisible(true);
    TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Bench");
    for (int i = 0; i < 6; ++i) {
      names.push_back(std::to_string(i));
      node->Register(("bool " + names.back()).c_str(), &values[i].b);
      node->Register(("char " + names.back()).c_str(), &values[i].c);
      node->Register(("short " + names.back()).c_str(), &values[i].s);
      node->Register(("int " + names.back()).c_str(), &values[i].i);
      node->Register(("long " + names.back()).c_str(), &values[i].l);
      node->Register(("float " + names.back()).c_str(), &values[i].f);
      node->Register(("double " + names.back()).c_str(), &values[i].d);
      node->Register(("address " + names.back()).c_str(), static_cast<void*>(&values[i]));
    }
  }
  ~MenuOf50Rows() {
    delete menu;
    delete display;
    TLDisplay = nullptr;
  }

  void DrawFrame() {
    display->Clear();
    display->BeginScene();
    menu->Draw();
    display->EndScene();
    display->Present();
  }

  TLDEBUGMENU* menu = nullptr;

 private:
  struct Values {
    bool b = true;
    char c = 1;
    short s = 2;
    int i = 3;
    long l = 4;
    float f = 5;
    double d = 6;
  } values[6];
  std::vector<std::string> names;
  TLDISPLAY* display = nullptr;
};

void DebugMenuDraw50Rows(benchmark::State& state) {
  MenuOf50Rows menu;
  menu.DrawFrame();
  uint64_t before = allocations;
  for (auto _ : state) menu.DrawFrame();
  ReportAllocations(state, before);
}
BENCHMARK(DebugMenuDraw50Rows)->Unit(benchmark::kMicrosecond);

// The same frame with the menu hidden: what the frame costs without it.
void EmptyFrame(benchmark::State& state) {
  MenuOf50Rows menu;
  menu.menu->SetVisible(false);
  menu.DrawFrame();
  for (auto _ : state) menu.DrawFrame();
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
