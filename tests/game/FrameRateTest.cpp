// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The same game at any frame rate: one seeded level played for 30 game seconds at 20, 60 and 400
// frames per second ends with every person in the same place and every gauge at the same value,
// within 2 % of the distance walked and of a full gauge.
#include <cmath>
#include <vector>

#include "game/play/GamePlay.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

// What the comparison needs of one person: where it ended, how far it walked, its gauge.
struct Person {
  Vector3 position;
  float walked = 0;
  float gauge = 0;
};

class FrameRateTest : public PlayFixture {
 protected:
  // Routes with waits, people starting on them, a player standing among people it converts and
  // a leader it has won walking to its orders; nothing left to chance (no idle walks, no
  // computer players).
  void PlaceLevel() {
    AddPlayer(5, 5);
    AddDistrict(districtOrdinary, 8, 8, 6, 6);
    AddUnit(classChairman, 6, 5);                        // converted by the player
    AddUnit(classTeacher, 5, 6);
    AddLeader(classNoble, 5.4f, 5.4f);                   // converted by the player
    AddWaypoint(1, 0, 20, 20);
    AddWaypoint(1, 1, 23, 20);                           // a wait of 10 seconds
    AddWaypoint(1, 0, 23, 24);
    AddUnit(classWorker, 20, 20);                        // on route 1 from its start
    AddUnit(classEmployee, 23, 24);                      // on route 1 from its last waypoint
    AddWaypoint(2, 0, 40, 40);
    AddWaypoint(2, 0, 44.5f, 41);
    AddLeader(classTeacher, 40, 40);                     // on route 2
    int won = AddLeader(classWorker, 30, 30);
    BuildWorld();
    Commit(leader[won], 1);
    Order(leader[won], Vector3(36, 0, 33));
  }

  // Plays `seconds` of game clock at `fps` frames per second (frames of whole milliseconds,
  // ending as near as they can to k / fps seconds) and returns every unit and leader.
  std::vector<Person> Play(int fps, int seconds) {
    ClearPlay();
    SeedRandom(7);
    PlaceLevel();
    std::vector<Person> people(unitCount + leaderCount);
    auto visit = [&](auto each) {
      for (int u = 1; u <= unitCount; ++u) each(people[u - 1], unit[u]);
      for (int l = 1; l <= leaderCount; ++l) each(people[unitCount + l - 1], leader[l]);
    };
    unsigned elapsed = 0;
    for (int k = 1; k <= fps * seconds; ++k) {
      unsigned end = static_cast<unsigned>(std::lround(k * 1000.0 / fps));
      std::vector<Vector3> before;
      visit([&](Person&, auto& figure) { before.push_back(figure.position); });
      Frame(end - elapsed);
      elapsed = end;
      size_t i = 0;
      visit([&](Person& person, auto& figure) {
        Vector3 step = figure.position - before[i++];
        person.walked += std::hypot(step.x, step.z);
      });
    }
    visit([](Person& person, auto& figure) {
      person.position = figure.position;
      person.gauge = figure.conversion->GetCurrent();
    });
    return people;
  }
};

TEST_F(FrameRateTest, ThirtySecondsAtTwentySixtyAndFourHundredFramesASecondEndAlike) {
  std::vector<Person> reference = Play(60, 30);
  for (int fps : {20, 400}) {
    SCOPED_TRACE(fps);
    std::vector<Person> played = Play(fps, 30);
    ASSERT_EQ(played.size(), reference.size());
    for (size_t i = 0; i < played.size(); ++i) {
      SCOPED_TRACE(i);
      const Person &a = played[i], &b = reference[i];
      EXPECT_NEAR(a.walked, b.walked, 0.02f * b.walked + 1e-4f);
      Vector3 apart = a.position - b.position;
      EXPECT_LE(std::hypot(apart.x, apart.z), 0.02f * b.walked + 1e-4f);
      EXPECT_NEAR(a.gauge, b.gauge, 2);
    }
  }
  // The level is not still: people walked and gauges moved.
  float walked = 0, gauges = 0;
  for (const Person& person : reference) {
    walked += person.walked;
    gauges += person.gauge;
  }
  EXPECT_GT(walked, 20);
  EXPECT_GT(gauges, 100);
}

}  // namespace
