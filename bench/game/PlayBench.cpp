// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The simulation of one playing frame (computer players, zone influence, avatars, leaders, units,
// election; no drawing) on the full level: every table full, five computer players.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/TLSmoother.h"
#include "game/play/GamePlay.h"
#include "game/play/Movement.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "tests/game/FullWorld.h"

namespace {

uint32_t now = 1000;
uint32_t BenchClock() { return now; }

// The full level on a clock that moves 16 ms a frame, played `warmUp` frames into the game.
class FullLevel {
 public:
  explicit FullLevel(int warmUp) {
    TLSMOOTHERPRIVATE::SetClock(BenchClock);
    gameClock = TLSMOOTHER::Create();
    gameClock->SetTarget(86400);
    gameClock->Advance(1);
    BuildFullWorld();
    for (int f = 0; f < warmUp; ++f) Frame();
  }
  ~FullLevel() {
    ClearWorld();
    TLSMOOTHERPRIVATE::SetClock(nullptr);
  }
  static void Frame() {
    now += 16;
    gameClock->Advance(1);
    PlayFrame();
  }
};

// A frame of play at three moments: the start (the computer players choose their first
// targets), a minute in (converting), five minutes in (the level mostly won).
void BM_PlayFrame(benchmark::State& state) {
  FullLevel level(static_cast<int>(state.range(0)));
  for (auto _ : state) FullLevel::Frame();
  int committed = 0;
  for (int u = 1; u <= unitCount; ++u) committed += unit[u].allegiance != 0;
  state.counters["unitsCommitted"] = committed;
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(3750)->Arg(18750)->Unit(benchmark::kMicrosecond);

// The dearest frame: all five computer players free and choosing, each scoring every unit and
// leader.
void BM_PlayFrameAllChoosing(benchmark::State& state) {
  FullLevel level(0);
  for (auto _ : state) {
    state.PauseTiming();
    for (int p = 1; p <= playerCount; ++p) {
      player[p].targetUnit = player[p].targetLeader = 0;
      player[p].target = player[p].position;
      player[p].thinkTimer->Init(0, 0);
    }
    state.ResumeTiming();
    FullLevel::Frame();
  }
}
BENCHMARK(BM_PlayFrameAllChoosing)->Unit(benchmark::kMicrosecond);

// A walk order across the world, from beyond one corner of its buildings to beyond the opposite
// one: the shortest way round every building and closed ground between.
void TimeWayAcrossBuildings(benchmark::State& state) {
  Vector3 low(1000, 0, 1000), high(-1000, 0, -1000);
  for (int b = 1; b <= buildingCount; ++b) {
    const Building& one = building[b];
    low = Vector3(std::min(low.x, one.corner.x - one.sizeX), 0, std::min(low.z, one.corner.z - one.sizeZ));
    high = Vector3(std::max(high.x, one.corner.x), 0, std::max(high.z, one.corner.z));
  }
  Player& walker = player[1];
  Vector3 from = low - Vector3(1.5f, 0, 1.5f), to = high + Vector3(0.5f, 0, 0.5f);
  bool reached = false;
  for (auto _ : state) {
    walker.position = from;
    reached = SendTo(walker, to);
  }
  state.counters["reached"] = reached;
  state.counters["cellsAcrossX"] = to.x - from.x;
  state.counters["cellsAcrossZ"] = to.z - from.z;
}

void BM_WayAcrossFullLevel(benchmark::State& state) {
  FullLevel level(0);
  TimeWayAcrossBuildings(state);
}
BENCHMARK(BM_WayAcrossFullLevel)->Unit(benchmark::kMicrosecond);

// The largest shipped level, loaded from a folder of its own.
void BM_WayAcrossLevel3(benchmark::State& state) {
  FullLevel level(0);
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("cantovar-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder / "data");
  std::filesystem::copy_file(std::filesystem::path(TL_LEVEL_DIR) / "level3.txt", folder / "data" / "level3.txt");
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  LoadLevel("level3.txt");
  std::filesystem::current_path(saved);
  std::filesystem::remove_all(folder);
  TimeWayAcrossBuildings(state);
}
BENCHMARK(BM_WayAcrossLevel3)->Unit(benchmark::kMicrosecond);

}  // namespace
