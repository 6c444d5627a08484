// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Level load and world build with every table full: the saved game of such a world has the
// greatest number of fields a level can have (6699).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/TLFolders.h"
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

namespace {

// A 50 x 50 map of 100 districts (ten of them public buildings), with every other table full.
void FillEveryTable() {
  ClearWorld();
  gameClock = {};
  gameClock.SetTarget(86400);
  for (int i = 1; i <= districtCapacity; ++i) {
    District& d = world.district[i];
    d.kind = i % 11 == 1 ? 1 + i % 6 : districtOrdinary;
    d.sizeX = d.sizeZ = 5;
    d.corner = Vector3(5 * ((i - 1) % 10 + 1), 0, 5 * ((i - 1) / 10 + 1));
  }
  for (int i = 1; i <= buildingCapacity; ++i) {
    Building& b = world.building[i];
    b.style = i % 9;
    b.height = 3 + i % 5;
    b.sizeX = b.sizeZ = 2;
    b.corner = world.district[i].corner - Vector3(1, 0, 1);
  }
  for (int i = 1; i <= groundCapacity; ++i) {
    Ground& g = world.ground[i];
    g.kind = 1 + i % 3;
    g.sizeX = g.sizeZ = 2;
    g.corner = world.district[i].corner - Vector3(2, 0, 2);
  }
  for (int i = 1; i <= waypointCapacity; ++i) {
    Waypoint& w = world.waypoint[i];
    w.route = 1 + (i - 1) / 10;
    w.kind = i % 3;
    w.position = Vector3(0.25f * i, 0, 0.2f * i + 0.5f);
  }
  for (int i = 1; i <= leaderCapacity; ++i) {
    Leader& l = world.leader[i];
    l.type = 1 + i % 2;
    l.socialClass = 1 + i % 5;
    l.position = world.waypoint[2 * i].position;
    ReplaceSmoother(l.conversion);
    ReplaceSmoother(l.waitTimer);
  }
  for (int i = 1; i <= unitCapacity; ++i) {
    Unit& u = world.unit[i];
    u.type = 1 + i % 2;
    u.socialClass = 1 + i % 5;
    u.position = i % 2 ? world.waypoint[i].position : Vector3(0.23f * i, 0, 0.21f * i + 1);
    ReplaceSmoother(u.conversion);
    ReplaceSmoother(u.waitTimer);
  }
  for (int i = 1; i <= playerCapacity; ++i) {
    world.player[i].id = i;
    world.player[i].position = world.player[i].target = Vector3(3.0f - i, 0, 0);
  }
  for (int i = 1; i <= triggerCapacity; ++i) {
    Trigger& t = world.trigger[i];
    t.kind = 1 + i % 3;
    t.text = "level" + IntToText(i) + ".txt";
    t.sizeX = t.sizeZ = 3;
    t.corner = Vector3(3 + 2 * i, 0, 40);
  }
  for (int i = 1; i <= zoneCapacity; ++i) ReplaceSmoother(world.zone[i].lock);
  world.buildingCount = buildingCapacity;
  world.waypointCount = waypointCapacity;
  world.leaderCount = leaderCapacity;
  world.unitCount = unitCapacity;
  world.playerCount = playerCapacity;
  world.districtCount = districtCapacity;
  world.groundCount = groundCapacity;
  world.triggerCount = triggerCapacity;
  world.zoneCount = zoneCapacity;
  world.currentPlayer = 1;
}

// Runs the benchmarks in a folder of their own, holding data/full.txt.
class LevelFolder {
 public:
  LevelFolder() {
    std::random_device random;
    folder = std::filesystem::temp_directory_path() / ("cantovar-bench-" + std::to_string(random()));
    std::filesystem::create_directories(folder / "data");
    saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    FillEveryTable();
    FormatLevel(true);
    WriteTextFile(TLUserDataFile("full.txt"), level.levelText);
    fields = static_cast<int>(std::count(level.levelText.begin(), level.levelText.end(), ';'));
  }
  ~LevelFolder() {
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(folder);
  }
  int fields;

 private:
  std::filesystem::path folder, saved;
};

void BM_LoadFullLevel(benchmark::State& state) {
  LevelFolder folder;
  for (auto _ : state) {
    LoadLevel("full.txt");
    FormatLevel(true);
    benchmark::DoNotOptimize(level.levelText.data());
  }
  state.counters["fields"] = folder.fields;
  state.counters["unitsRead"] = world.unitCount;
  state.counters["zones"] = world.zoneCount;
}
BENCHMARK(BM_LoadFullLevel)->Unit(benchmark::kMillisecond);

// The build alone, on a world whose every table is full (the reader cannot take all of them
// from one file: keywords are looked for before field 3418 only).
void BM_RebuildFullWorld(benchmark::State& state) {
  LevelFolder folder;  // leaves every table full
  for (auto _ : state) {
    StopGame();
    ResetWorld();
    BuildWorld();
    FormatLevel(true);
    benchmark::DoNotOptimize(level.levelText.data());
  }
  state.counters["fields"] = static_cast<double>(std::count(level.levelText.begin(), level.levelText.end(), ';'));
  state.counters["zones"] = world.zoneCount;
}
BENCHMARK(BM_RebuildFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace
