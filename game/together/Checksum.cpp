// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/together/Checksum.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "game/world/Random.h"
#include "game/world/World.h"

namespace {

// FNV-1a over the values' bytes; floats by their bits, so that any difference counts.
struct Hash {
  // Starts at the 64-bit FNV offset basis; each byte is xored in, then multiplied by the FNV
  // prime, wrapping modulo 2^64.
  uint64_t value = 14695981039346656037ULL;

  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ULL;
  }
  // Values are hashed by their bytes in the machine's own order, so two computers agree when they
  // share that order and the types' sizes.
  void Add(int v) { Bytes(&v, sizeof v); }
  void Add(uint32_t v) { Bytes(&v, sizeof v); }
  // A bool counts as the int 0 or 1.
  void Add(bool v) { Add(int{v}); }
  void Add(float v) {
    uint32_t bits = 0;
    // Copying the bits makes -0.0 and 0.0 differ and lets any NaN count by its bits.
    std::memcpy(&bits, &v, sizeof bits);
    Add(bits);
  }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Smoother& s) {
    Add(s.GetCurrent());
    Add(s.GetTarget());
  }
};

// What leaders and units share: where they walk, whose they are, their way and their gauges.
template <class Walker>
void AddWalker(Hash& h, Walker& w) {
  for (Vector3 v : {w.position, w.target}) h.Add(v);
  for (int v : {w.owner, w.allegiance, w.waypoint, w.zone}) h.Add(v);
  h.Add(w.conversion);
  h.Add(w.waitTimer);
}

void AddFigures(Hash& h) {
  // Only entries up to the counts are hashed; the counts themselves go in first, in WorldChecksum.
  for (int i = 1; i <= world.playerCount; ++i) {
    Player& p = world.player[i];
    for (Vector3 v : {p.position, p.target, p.direction}) h.Add(v);
    for (int v : {p.id, p.targetUnit, p.targetLeader, world.playerLeaderFlag[i], world.playerLeader[i]}) h.Add(v);
    h.Add(p.computer);
    h.Add(p.thinkTimer);
  }
  for (int i = 1; i <= world.leaderCount; ++i) AddWalker(h, world.leader[i]);
  for (int i = 1; i <= world.unitCount; ++i) AddWalker(h, world.unit[i]);
}

}  // namespace

uint64_t WorldChecksum() {
  Hash h;
  for (int v : {world.playerCount, world.leaderCount, world.unitCount, world.zoneCount, world.status, world.builds})
    h.Add(v);
  h.Add(world.paused);
  h.Add(world.playing);
  h.Add(gameTime.steps);
  h.Add(gameClock);
  AddFigures(h);
  for (int z = 1; z <= world.zoneCount; ++z) {
    h.Add(world.zone[z].owner);
    h.Add(world.zone[z].lock);
  }
  // The random table whole and its two positions, so two worlds at different points of the same
  // stream differ.
  h.Bytes(chance.table, sizeof chance.table);
  h.Add(chance.front);
  h.Add(chance.rear);
  return h.value;
}

uint64_t Fingerprint(const std::string& bytes) {
  Hash h;
  h.Bytes(bytes.data(), bytes.size());
  return h.value;
}

std::string ChecksumLine(uint32_t tick, uint64_t checksum) {
  // 80 bytes hold the longest line: 16 of prefix, 10 digits, 10 more of text and 16 hex digits, 52
  // in all.
  char line[80];
  std::snprintf(line, sizeof line, "[Cantovar] tick %" PRIu32 " checksum %016" PRIx64, tick, checksum);
  return line;
}
