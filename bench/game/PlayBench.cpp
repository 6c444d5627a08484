// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The simulation of one step of play (computer players, zone influence, avatars, leaders, units,
// election; no drawing) on the full level: every table full, five computer players; and what a
// game played together adds to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TLSmoother.h"
#include "game/play/GamePlay.h"
#include "game/play/Movement.h"
#include "game/together/Checksum.h"
#include "game/together/Lockstep.h"
#include "game/together/Message.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"
#include "tests/game/FullWorld.h"

namespace {

// The full level, played `warmUp` steps into the game.
class FullLevel {
 public:
  explicit FullLevel(int warmUp) {
    gameClock = {};
    gameClock.SetTarget(86400);
    gameClock.Advance(1);
    BuildFullWorld();
    for (int f = 0; f < warmUp; ++f) PlayStep();
  }
  ~FullLevel() { ClearWorld(); }
};

// A step of play at three moments: the start (the computer players choose their first
// targets), a minute in (converting), five minutes in (the level mostly won).
void BM_PlayStep(benchmark::State& state) {
  FullLevel level(static_cast<int>(state.range(0)));
  for (auto _ : state) PlayStep();
  int committed = 0;
  for (int u = 1; u <= world.unitCount; ++u) committed += world.unit[u].allegiance != 0;
  state.counters["unitsCommitted"] = committed;
}
BENCHMARK(BM_PlayStep)->Arg(0)->Arg(3600)->Arg(18000)->Unit(benchmark::kMicrosecond);

// The dearest step: all five computer players free and choosing, each scoring every unit and
// leader.
void BM_PlayStepAllChoosing(benchmark::State& state) {
  FullLevel level(0);
  for (auto _ : state) {
    state.PauseTiming();
    for (int p = 1; p <= world.playerCount; ++p) {
      world.player[p].targetUnit = world.player[p].targetLeader = 0;
      world.player[p].target = world.player[p].position;
      world.player[p].thinkTimer.Init(0, 0);
    }
    state.ResumeTiming();
    PlayStep();
  }
}
BENCHMARK(BM_PlayStepAllChoosing)->Unit(benchmark::kMicrosecond);

// A walk order across the world, from beyond one corner of its buildings to beyond the opposite
// one: the shortest way round every building and closed ground between.
void TimeWayAcrossBuildings(benchmark::State& state) {
  Vector3 low(1000, 0, 1000), high(-1000, 0, -1000);
  for (int b = 1; b <= world.buildingCount; ++b) {
    const Building& one = world.building[b];
    low = Vector3(std::min(low.x, one.corner.x - one.sizeX), 0, std::min(low.z, one.corner.z - one.sizeZ));
    high = Vector3(std::max(high.x, one.corner.x), 0, std::max(high.z, one.corner.z));
  }
  Player& walker = world.player[1];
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

// A shipped level, loaded from a folder of its own.
void LoadShippedLevel(const std::string& name) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("cantovar-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder / "data");
  std::filesystem::copy_file(std::filesystem::path(TL_LEVEL_DIR) / name, folder / "data" / name);
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  LoadLevel(name);
  std::filesystem::current_path(saved);
  std::filesystem::remove_all(folder);
}

// The largest shipped level.
void BM_WayAcrossLevel3(benchmark::State& state) {
  FullLevel level(0);
  LoadShippedLevel("level3.txt");
  TimeWayAcrossBuildings(state);
}
BENCHMARK(BM_WayAcrossLevel3)->Unit(benchmark::kMicrosecond);

// Processor time of one walk order, in milliseconds.
double OrderMilliseconds(Player& walker, Vector3 from, Vector3 to) {
  walker.position = from;
  std::clock_t start = std::clock();
  SendTo(walker, to);
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Order {
  Vector3 from, to;
};

// Every walk order that may cost the most on the level loaded: from beyond each corner of the
// map its buildings and grounds span to every cell of that span, open, closed or walled in.
std::vector<Order> HardOrders() {
  Vector3 low(1e9f, 0, 1e9f), high(-1e9f, 0, -1e9f);
  auto take = [&](Vector3 corner, int sizeX, int sizeZ) {
    low = Vector3(std::min(low.x, corner.x - sizeX), 0, std::min(low.z, corner.z - sizeZ));
    high = Vector3(std::max(high.x, corner.x), 0, std::max(high.z, corner.z));
  };
  for (int b = 1; b <= world.buildingCount; ++b) take(world.building[b].corner, world.building[b].sizeX, world.building[b].sizeZ);
  for (int g = 1; g <= world.groundCount; ++g) take(world.ground[g].corner, world.ground[g].sizeX, world.ground[g].sizeZ);
  std::vector<Order> orders;
  for (float fromX : {low.x - 1.5f, high.x + 1.5f})
    for (float fromZ : {low.z - 1.5f, high.z + 1.5f})
      for (float z = low.z + 0.5f; z < high.z; z += 1)
        for (float x = low.x + 0.5f; x < high.x; x += 1) orders.push_back({Vector3(fromX, 0, fromZ), Vector3(x, 0, z)});
  return orders;
}

// The dearest walk order on each shipped level: every hard order timed once, then the ten
// dearest timed nine times more each; the figure is the highest of their medians.
void BM_WorstWay(benchmark::State& state) {
  FullLevel level(0);
  LoadShippedLevel("level" + std::to_string(state.range(0)) + ".txt");
  Player& walker = world.player[1];
  std::vector<Order> orders = HardOrders();
  std::vector<std::pair<double, size_t>> times;
  for (auto _ : state)
    for (size_t i = 0; i < orders.size(); ++i) times.emplace_back(OrderMilliseconds(walker, orders[i].from, orders[i].to), i);
  size_t dearestCount = std::min<size_t>(10, times.size());
  std::partial_sort(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(dearestCount), times.end(), std::greater<>());
  double worst = 0;
  Order dearest{};
  for (size_t k = 0; k < dearestCount; ++k) {
    const Order& order = orders[times[k].second];
    std::vector<double> again;
    for (int i = 0; i < 9; ++i) again.push_back(OrderMilliseconds(walker, order.from, order.to));
    std::nth_element(again.begin(), again.begin() + 4, again.end());
    if (again[4] < worst) continue;
    worst = again[4];
    dearest = order;
  }
  state.counters["orders"] = static_cast<double>(orders.size());
  state.counters["worstMs"] = worst;
  state.counters["worstFromX"] = dearest.from.x;
  state.counters["worstFromZ"] = dearest.from.z;
  state.counters["worstToX"] = dearest.to.x;
  state.counters["worstToZ"] = dearest.to.z;
}
BENCHMARK(BM_WorstWay)->ArgName("level")->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

// What no shipped level holds: an order into a cell walled in on all sides, in the middle of the
// largest shipped level. No way leads there, so the search covers every cell it can reach: the
// most any order can cost on that level.
void BM_WayIntoWalledInCell(benchmark::State& state) {
  FullLevel level(0);
  LoadShippedLevel("level3.txt");
  Vector3 low(1e9f, 0, 1e9f), high(-1e9f, 0, -1e9f);
  for (int b = 1; b <= world.buildingCount; ++b) {
    low = Vector3(std::min(low.x, world.building[b].corner.x - world.building[b].sizeX), 0, std::min(low.z, world.building[b].corner.z - world.building[b].sizeZ));
    high = Vector3(std::max(high.x, world.building[b].corner.x), 0, std::max(high.z, world.building[b].corner.z));
  }
  Vector3 walledIn(std::floor((low.x + high.x) / 2) + 0.5f, 0, std::floor((low.z + high.z) / 2) + 0.5f);
  while (!CanStand(walledIn)) walledIn.x += 1;
  // Closed ground round it: three cells above, three below, one on each side.
  auto wall = [](float cornerX, float cornerZ, int sizeX, int sizeZ) {
    Ground& g = world.ground[++world.groundCount];
    g = {2, sizeX, sizeZ, Vector3(cornerX, 0, cornerZ)};
  };
  float x = std::floor(walledIn.x), z = std::floor(walledIn.z);
  wall(x + 2, z, 3, 1);
  wall(x + 2, z + 2, 3, 1);
  wall(x, z + 1, 1, 1);
  wall(x + 2, z + 1, 1, 1);
  BuildGroundGrid();
  Player& walker = world.player[1];
  Vector3 from = low - Vector3(1.5f, 0, 1.5f);
  bool reached = true;
  for (auto _ : state) {
    walker.position = from;
    reached = SendTo(walker, walledIn);
  }
  state.counters["reached"] = reached;
}
BENCHMARK(BM_WayIntoWalledInCell)->Unit(benchmark::kMicrosecond);

}  // namespace

// What a game played together by five adds to each step, at the host: its own orders sent, the
// four others' read, taken in and relayed, the step's orders taken out; and once a second the
// world's checksum, on the full level.
void BM_TogetherStepAtTheHost(benchmark::State& state) {
  Lockstep lockstep;
  lockstep.present = 0x3e;
  MessageReader readers[peerCapacity + 1];
  std::string relayed;
  for (auto _ : state) {
    for (const Message& m : OrdersToSend(lockstep, hostPeer, 1)) relayed = EncodeMessage(m);
    for (int peer = 2; peer <= peerCapacity; ++peer) {
      Message sent;
      sent.type = MessageType::orders;
      sent.peer = peer;
      sent.tick = lockstep.in[peer];
      std::string bytes = EncodeMessage(sent);
      readers[peer].speaksFor = 1u << peer;
      Reading reading = readers[peer].Read(bytes.data(), static_cast<int>(bytes.size()));
      Arrived(lockstep, peer, reading.message.tick, reading.message.orders);
      relayed = EncodeMessage(reading.message);
    }
    benchmark::DoNotOptimize(RunNext(lockstep));
  }
}
BENCHMARK(BM_TogetherStepAtTheHost)->Unit(benchmark::kMicrosecond);

void BM_WorldChecksum(benchmark::State& state) {
  FullLevel level(3600);
  for (auto _ : state) benchmark::DoNotOptimize(WorldChecksum());
}
BENCHMARK(BM_WorldChecksum)->Unit(benchmark::kMicrosecond);
