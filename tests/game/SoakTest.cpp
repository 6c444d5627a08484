// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The soak run: the full level played by five computer players for many frames (20000, or the
// number given: GameSoakTest [frames]), checking after every frame that the world stays sound
// and, at the end, that the live heap has not grown. It earns its keep in the sanitizer build.
// The plain build reads glibc's count, which only holds what the program holds with glibc's
// per-thread cache off: the suite runs it so, and so should a run by hand
// (GLIBC_TUNABLES=glibc.malloc.tcache_count=0).
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "tests/game/FullWorld.h"
#include "tests/game/PlayFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif

#ifdef SOAK_ASAN
// The sanitizer's count of live heap bytes (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

int frames = 20000;

size_t LiveHeapBytes() {
#ifdef SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Gauge(Smoother& s, float top) {
  float v = s.GetCurrent();
  return std::isfinite(v) && v >= 0 && v <= top;
}
bool PlayerIndex(int p) { return p >= 0 && p <= playerCapacity; }

// The first thing wrong with the world, "" when it is sound.
std::string Unsound() {
  if (world.unitCount != unitCapacity || world.leaderCount != leaderCapacity || world.zoneCount != zoneCapacity ||
      world.playerCount != playerCapacity)
    return "a count changed";
  for (int i = 1; i <= world.unitCount; ++i) {
    Unit& u = world.unit[i];
    if (!Finite(u.position) || !Gauge(u.conversion, 100) || !PlayerIndex(u.owner) || !PlayerIndex(u.allegiance))
      return "unit " + std::to_string(i);
  }
  for (int i = 1; i <= world.leaderCount; ++i) {
    Leader& l = world.leader[i];
    if (!Finite(l.position) || !Gauge(l.conversion, 100) || !PlayerIndex(l.owner) || !PlayerIndex(l.allegiance))
      return "leader " + std::to_string(i);
  }
  for (int i = 1; i <= world.playerCount; ++i)
    if (!Finite(world.player[i].position)) return "player " + std::to_string(i);
  for (int z = 1; z <= world.zoneCount; ++z)
    if (!Gauge(world.zone[z].lock, 60) || !PlayerIndex(world.zone[z].owner)) return "zone " + std::to_string(z);
  if (world.status < statusRunning || world.status > statusVictory) return "status";
  return "";
}

class SoakTest : public PlayFixture {};

TEST_F(SoakTest, FiveComputerPlayersPlayTheFullLevel) {
  BuildFullWorld();
  size_t heapAfterWarmUp = 0;
  int mostZonesOwned = 0, committed = 0;
  for (int f = 1; f <= frames; ++f) {
    // Besides the computer players: the w key now and then, a short pause, the figure the
    // current player acts through, and the current player itself in turn.
    if (f % 500 == 0) CallElection(world.currentPlayer);
    if (f % 3000 == 2990 || f % 3000 == 0) TogglePause();
    if (f % 1500 == 0) SwitchFigure(world.currentPlayer);
    if (f % 4000 == 0) world.currentPlayer = world.currentPlayer % world.playerCount + 1;
    Frame(16);
    display.lines.clear();

    std::string fault = Unsound();
    ASSERT_EQ(fault, "") << "frame " << f;
    int owned = 0;
    for (int z = 1; z <= world.zoneCount; ++z) owned += world.zone[z].owner != 0;
    if (owned > mostZonesOwned) mostZonesOwned = owned;
    // By half time every rule has run: the debug menu makes a rule's watch the first time it runs
    // (the first unit a leader converts comes after 6000 frames here).
    if (f == frames / 2) heapAfterWarmUp = LiveHeapBytes();
  }
  for (int i = 1; i <= world.unitCount; ++i) committed += world.unit[i].allegiance != 0;
  size_t heapAtEnd = LiveHeapBytes();
  std::printf("%d frames, %d units committed at the end, at most %d zones owned, live heap %zu -> %zu bytes\n",
              frames, committed, mostZonesOwned, heapAfterWarmUp, heapAtEnd);
  EXPECT_GT(committed, 0);
  EXPECT_GT(mostZonesOwned, 0);
  EXPECT_EQ(heapAtEnd, heapAfterWarmUp);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1) frames = std::atoi(argv[1]);
  return RUN_ALL_TESTS();
}
