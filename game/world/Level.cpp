// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Level.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "engine/report/TLReport.h"
#include "game/world/HudText.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

// Shared by the reader and the writer: ParseLevel reads levelFields and clears levelText, and
// FormatLevel refills levelText.
LevelTexts level;

namespace {

// Field positions where the level reader looks for keywords end before this one.
constexpr int keywordLimit = 3418;

}  // namespace

void ReadTextFile(const std::string& path) { level.fileText = ReadText(path); }

int SplitFields() { return level.levelFields.Split(level.fileText); }

const std::string& Field(int line, int field) { return level.levelFields.Field(line, field); }

namespace {

// Reads fields of line 1 one after the other; `position` is the field read last. Positions stop
// just past the table, where every field is empty.
class LevelReader {
 public:
  // Read by the section templates through if constexpr: only a reader resets a slot's runtime
  // state before its fields arrive.
  static constexpr bool reading = true;

  const std::string& Current() const { return Field(1, static_cast<int>(position)); }
  // Clamped at one past the table so that skipping a surplus (Records may pass billions of records
  // times their field count) lands on empty fields; the position is 64-bit to hold that product.
  void Advance(int64_t fields) { position = std::min<int64_t>(position + fields, fieldTableFields + 1); }
  const std::string& Next() {
    Advance(1);
    return Current();
  }

  void Int(int& value) { value = TextToInt(Next()); }
  // An index of a table whose last slot is `last`; out of range reads as 0 (none).
  void Index(int& value, int last) {
    // An owner of 7 with last = colourLast (5), or -1, reads as 0, neutral.
    int read = TextToInt(Next());
    value = read >= 0 && read <= last ? read : 0;
  }
  void Flag(bool& value) { value = TextToInt(Next()) == 1; }
  // Positions stored times ten come back divided: the field 125 gives 12.5.
  void Scaled(float& value) { value = TextToInt(Next()) / 10.0f; }
  void Unscaled(float& value) { value = static_cast<float>(TextToInt(Next())); }
  void Text(std::string& value) { value = Next(); }
  void Gauge(Smoother& smoother) { smoother.SetCurrent(static_cast<float>(TextToInt(Next()))); }

  // Field 1 is where ParseLevel looks first: the "complete" marker or the first keyword.
  int64_t position = 1;
};

// Appends fields to levelText.
class LevelWriter {
 public:
  static constexpr bool reading = false;

  void Put(int value) {
    level.levelText += IntToText(value);
    level.levelText += ';';
  }
  void Int(int& value) { Put(value); }
  void Index(int& value, int) { Put(value); }
  void Flag(bool& value) { Put(value ? 1 : 0); }
  // Truncated after scaling: 12.57 writes 125 and reads back as 12.5, and -0.35 writes -3, so only
  // one decimal survives a save.
  void Scaled(float& value) { Put(TruncateToInt(value * 10)); }
  void Unscaled(float& value) { Put(TruncateToInt(value)); }
  void Text(std::string& value) {
    level.levelText += value;
    level.levelText += ';';
  }
  void Gauge(Smoother& smoother) { Put(TruncateToInt(smoother.GetCurrent())); }
};

// Counts the fields of a record without touching it.
class FieldCounter {
 public:
  // False, so the visitors' reset steps stay off when Records runs one on slot 0 just to count;
  // nothing of that slot is written.
  static constexpr bool reading = false;

  void Int(int&) { ++fields; }
  void Index(int&, int) { ++fields; }
  void Flag(bool&) { ++fields; }
  void Scaled(float&) { ++fields; }
  void Unscaled(float&) { ++fields; }
  void Text(std::string&) { ++fields; }
  void Gauge(Smoother&) { ++fields; }

  int fields = 0;
};

// The count and the records 1..count of a section. A count beyond the capacity keeps the first
// records; the fields of the others are read and dropped.
template <class Io, class Visit>
void Records(Io& io, int& count, int capacity, Visit visit) {
  if constexpr (Io::reading) {
    int wanted = TextToInt(io.Next());
    count = std::clamp(wanted, 0, capacity);
    for (int r = 1; r <= count; ++r) visit(io, r);
    if (wanted > capacity) {
      FieldCounter counter;
      // Record 0 only gives the visitor a slot to name; the counter touches none of it.
      visit(counter, 0);
      // With 105 buildings in a complete level, 100 are read and the counter finds 8 fields a
      // record (complete is captured by the visitor), so 5 * 8 = 40 fields are skipped to reach
      // the next keyword; the product is taken in 64 bits.
      io.Advance(int64_t{wanted - capacity} * counter.fields);
      TL_REPORT(0, "count > capacity",
                "[Cantovar] The level holds more records than a table can: the surplus is dropped");
    }
  } else {
    io.Put(count);
    for (int r = 1; r <= count; ++r) visit(io, r);
  }
}

template <class Io>
void Position(Io& io, Vector3& position) {
  io.Scaled(position.x);
  io.Scaled(position.y);
  io.Scaled(position.z);
}

template <class Io>
void BuildingSection(Io& io, bool complete) {
  // complete is captured so the zone and owner fields are read or written only in the complete
  // form, and the counter counts them too.
  Records(io, world.buildingCount, buildingCapacity, [complete](auto& io, int i) {
    Building& b = world.building[i];
    io.Int(b.style);
    io.Int(b.height);
    io.Unscaled(b.corner.x);
    io.Unscaled(b.corner.z);
    io.Int(b.sizeX);
    io.Int(b.sizeZ);
    // An editor level holds no zone or owner, so a reader zeroes both rather than keep the
    // previous level's values in this slot.
    if constexpr (std::decay_t<decltype(io)>::reading) b.zone = b.owner = 0;
    if (complete) {
      io.Index(b.zone, zoneCapacity);
      io.Index(b.owner, colourLast);
    }
  });
}

template <class Io>
void WaypointSection(Io& io, bool) {
  Records(io, world.waypointCount, waypointCapacity, [](auto& io, int i) {
    Waypoint& w = world.waypoint[i];
    io.Int(w.route);
    io.Index(w.kind, waypointKindLast);
    Position(io, w.position);
  });
}

template <class Io>
void LeaderSection(Io& io, bool complete) {
  Records(io, world.leaderCount, leaderCapacity, [complete](auto& io, int i) {
    Leader& l = world.leader[i];
    io.Int(l.type);
    io.Index(l.socialClass, classLast);
    Position(io, l.position);
    // Runtime state is reset before the complete fields; a complete level then overwrites owner,
    // the gauges, waiting and waypoint, while heading, standing and target keep these values.
    if constexpr (std::decay_t<decltype(io)>::reading) {
      l.heading = randomHeading();
      l.owner = 0;
      ReplaceSmoother(l.conversion);
      ReplaceSmoother(l.waitTimer);
      // Left as they were, the slot's last leader would stand and wait on in this one.
      l.standing = l.waiting = false;
      l.waypoint = 0;
      l.target = l.position;
    }
    if (complete) {
      io.Index(l.owner, colourLast);
      io.Index(l.allegiance, colourLast);
      io.Gauge(l.conversion);
      io.Gauge(l.waitTimer);
      io.Flag(l.waiting);
      io.Index(l.waypoint, waypointCapacity);
    }
  });
}

template <class Io>
void UnitSection(Io& io, bool complete) {
  Records(io, world.unitCount, unitCapacity, [complete](auto& io, int i) {
    Unit& u = world.unit[i];
    io.Int(u.type);
    io.Index(u.socialClass, classLast);
    Position(io, u.position);
    if constexpr (std::decay_t<decltype(io)>::reading) {
      u.home = u.target = u.position;
      u.heading = randomHeading();
      u.zone = u.owner = 0;
      ReplaceSmoother(u.conversion);
      ReplaceSmoother(u.waitTimer);
      u.waiting = false;
      u.waypoint = 0;
    }
    if (complete) {
      io.Index(u.zone, zoneCapacity);
      io.Index(u.owner, colourLast);
      io.Index(u.allegiance, colourLast);
      io.Gauge(u.conversion);
      io.Gauge(u.waitTimer);
      io.Flag(u.waiting);
      io.Index(u.waypoint, waypointCapacity);
    }
  });
}

template <class Io>
void PlayerSection(Io& io, bool) {
  Records(io, world.playerCount, playerCapacity, [](auto& io, int i) {
    Player& p = world.player[i];
    // The id is bounded by colourLast; HudText also uses it to index className, which runs to the
    // same 5.
    io.Index(p.id, colourLast);
    io.Flag(p.computer);
    Position(io, p.position);
    if constexpr (std::decay_t<decltype(io)>::reading) {
      p.heading = randomHeading();
      p.target = p.position;
    }
  });
}

template <class Io>
void DistrictSection(Io& io, bool complete) {
  Records(io, world.districtCount, districtCapacity, [complete](auto& io, int i) {
    District& d = world.district[i];
    io.Index(d.kind, districtKindLast);
    io.Int(d.sizeX);
    io.Int(d.sizeZ);
    io.Unscaled(d.corner.x);
    io.Unscaled(d.corner.z);
    if constexpr (std::decay_t<decltype(io)>::reading) d.zone = 0;
    if (complete) io.Index(d.zone, zoneCapacity);
  });
}

template <class Io>
void GroundSection(Io& io, bool) {
  Records(io, world.groundCount, groundCapacity, [](auto& io, int i) {
    Ground& g = world.ground[i];
    io.Index(g.kind, groundKindLast);
    io.Int(g.sizeX);
    io.Int(g.sizeZ);
    io.Unscaled(g.corner.x);
    io.Unscaled(g.corner.z);
  });
}

template <class Io>
void TriggerSection(Io& io, bool) {
  Records(io, world.triggerCount, triggerCapacity, [](auto& io, int i) {
    Trigger& t = world.trigger[i];
    io.Index(t.kind, triggerKindLast);
    io.Text(t.text);
    io.Int(t.sizeX);
    io.Int(t.sizeZ);
    io.Unscaled(t.corner.x);
    io.Unscaled(t.corner.z);
  });
}

template <class Io>
void ZoneSection(Io& io, bool) {
  Records(io, world.zoneCount, zoneCapacity, [](auto& io, int i) {
    Zone& z = world.zone[i];
    io.Index(z.owner, colourLast);
    io.Index(z.kind, districtKindLast);
    io.Int(z.nbunit);
    // The zone's lock gets a fresh smoother before its gauge field is read into it.
    if constexpr (std::decay_t<decltype(io)>::reading) ReplaceSmoother(z.lock);
    io.Gauge(z.lock);
    io.Unscaled(z.centre.x);
    io.Unscaled(z.centre.z);
  });
}

template <class Io>
void CurrentSection(Io& io, bool) {
  // Index maps an out-of-range player to 0, and a reader then turns 0 into 1: "9" and "0" both
  // make player 1 current.
  io.Index(world.currentPlayer, playerCapacity);
  if constexpr (Io::reading)
    if (world.currentPlayer == 0) world.currentPlayer = 1;
  // Counted by playerCount, so there is one flag and leader pair for each player slot from 1;
  // reading it sets playerCount from this section's count.
  Records(io, world.playerCount, playerCapacity, [](auto& io, int p) {
    io.Int(world.playerLeaderFlag[p]);
    io.Index(world.playerLeader[p], leaderCapacity);
  });
}

template <class Io>
void StatusSection(Io& io, bool) {
  // A status beyond statusVictory, or a negative one, loads as statusRunning (0).
  io.Index(world.status, statusLast);
}

// One entry per keyword; both function pointers come from the same section template, so what the
// writer emits is what the reader expects.
struct Section {
  const char* keyword;
  bool completeOnly;  // present in complete levels only
  void (*read)(LevelReader&, bool complete);
  void (*write)(LevelWriter&, bool complete);
};

#define LEVEL_SECTION(keyword, completeOnly, visit) \
  { keyword, completeOnly, visit<LevelReader>, visit<LevelWriter> }

// In the order the writer emits them and the reader tries them.
const Section sections[] = {
    LEVEL_SECTION("building", false, BuildingSection),
    LEVEL_SECTION("waypoint", false, WaypointSection),
    LEVEL_SECTION("leader", false, LeaderSection),
    LEVEL_SECTION("unit", false, UnitSection),
    LEVEL_SECTION("player", false, PlayerSection),
    LEVEL_SECTION("district", false, DistrictSection),
    LEVEL_SECTION("ground", false, GroundSection),
    LEVEL_SECTION("trigger", false, TriggerSection),
    LEVEL_SECTION("zone", true, ZoneSection),
    LEVEL_SECTION("current", true, CurrentSection),
    LEVEL_SECTION("status", true, StatusSection),
};

#undef LEVEL_SECTION

}  // namespace

bool ParseLevel() {
  // Set to 0 first so that each of these tables stays empty when its section is absent, rather
  // than holding the previous world's records.
  world.unitCount = world.leaderCount = world.playerCount = world.buildingCount = world.waypointCount = world.districtCount =
      world.groundCount = world.triggerCount = 0;
  // Player 1 is current unless a current section says otherwise.
  world.currentPlayer = 1;
  level.levelText.clear();
  bool complete = Field(1, 1) == "complete";

  // Every keyword is tried in turn at the current field; a section read moves the position to
  // its last field, so the later keywords of the same pass see that field.
  LevelReader in;
  // Example: "building;0;waypoint;0;" reads building at field 1, its count moves to field 2,
  // Advance reaches "waypoint" at 3, its count is field 4, and field 5 is empty, which ends the
  // loop.
  do {
    for (const Section& section : sections)
      if ((complete || !section.completeOnly) && in.Current() == section.keyword)
        section.read(in, complete);
    in.Advance(1);
  } while (in.position < keywordLimit && !in.Current().empty());

  // After the loop, so the label sees the current player and its class as loaded.
  UpdatePlayingAsText();
  if (complete) {
    BuildGroundGrid();
    BuildZoneGrid();
  }
  return complete;
}

// An empty world in editor form gives
// "building;0;waypoint;0;leader;0;unit;0;player;0;district;0;ground;0;trigger;0;"; the complete
// form puts "complete;" first and adds zone, current and status.
void FormatLevel(bool complete) {
  level.levelText.clear();
  if (complete) level.levelText += "complete;";
  LevelWriter out;
  for (const Section& section : sections) {
    if (section.completeOnly && !complete) continue;
    level.levelText += section.keyword;
    level.levelText += ';';
    section.write(out, complete);
  }
}

// Each step feeds the next through the shared level texts, so they must run in this order.
bool ReadLevel(const std::string& path) {
  ReadTextFile(path);
  SplitFields();
  return ParseLevel();
}

std::error_code WriteLevel(const std::string& path, bool complete) {
  FormatLevel(complete);
  return WriteTextFile(path, level.levelText);
}
