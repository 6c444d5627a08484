// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The effects the watch hears from one step to the next: the current player's people won, zones
// taken and lost, the election's course, the victory and the gates it opens; nothing after a new
// world or a change of player, nor when nothing changed.
#include <functional>
#include <vector>

#include "game/sound/Sound.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

using Effects = std::vector<Effect>;

class SoundWatchTest : public PlayFixture {
 protected:
  // A town hall (zone 1) with two workers and a leader, an ordinary zone 2 with one worker; the
  // human (player 1, a worker) and a chairman (player 2) stand outside both.
  void BuildTown() {
    ClearPlay();
    AddPlayer(60, 60);
    AddPlayer(90, 90);
    world.player[2].id = classChairman;
    AddDistrict(districtTownHall, 10, 10);
    AddDistrict(districtOrdinary, 30, 10);
    AddUnit(classWorker, 8.5f, 8.5f, 1);
    AddUnit(classWorker, 9.5f, 8.5f, 1);
    AddLeader(classWorker, 7.5f, 7.5f);
    AddUnit(classWorker, 28.5f, 8.5f, 1);
    BuildWorld();
  }
};

TEST_F(SoundWatchTest, EachChangeOfTheWorldIsHeardAsItsEffectsInTheirOrder) {
  auto nothing = [] {};
  auto electionUnderWay = [] { world.status = statusElection; };
  struct Case {
    const char* what;
    std::function<void()> before, change;
    Effects heard;
  } cases[] = {
      {"a unit won over", nothing, [] { Commit(world.unit[1], 1); }, {Effect::personWon}},
      {"a leader won over", nothing, [] { Commit(world.leader[1], 1); }, {Effect::personWon}},
      {"two people won in one step", nothing, [] { Commit(world.unit[1], 1), Commit(world.unit[2], 1); }, {Effect::personWon}},
      {"a person won by the other side", nothing, [] { Commit(world.unit[1], 2); }, {}},
      {"a zone taken with its last person", [] { Commit(world.unit[1], 1); },
       [] { Commit(world.unit[2], 1), Own(1, 1); }, {Effect::personWon, Effect::zoneTaken}},
      {"a zone taken from the other side", [] { Own(2, 2); }, [] { Own(2, 1); }, {Effect::zoneTaken}},
      {"a zone lost", [] { Own(2, 1); }, [] { Own(2, 2); }, {Effect::zoneLost}},
      {"a zone lost to nobody", [] { Own(2, 1); }, [] { Own(2, 0); }, {Effect::zoneLost}},
      {"one zone taken and another lost", [] { Own(2, 1); }, [] { Own(1, 1), Own(2, 2); },
       {Effect::zoneTaken, Effect::zoneLost}},
      {"the other side taking a free zone", nothing, [] { Own(2, 2); }, {}},
      {"an election called", nothing, electionUnderWay, {Effect::electionCalled}},
      {"an election called again after the victory", [] { world.status = statusVictory; }, electionUnderWay,
       {Effect::electionCalled}},
      {"an election lost", electionUnderWay, [] { world.status = statusRunning; }, {Effect::electionLost}},
      {"an election won on a level without a locked gate", electionUnderWay, [] { world.status = statusVictory; },
       {Effect::electionWon, Effect::victory}},
      {"an election won on a level with a locked gate",
       [&] {
         AddTrigger(triggerLevelAfterVictory, "level2.txt", 50, 50);
         world.status = statusElection;
       },
       [] { world.status = statusVictory; }, {Effect::electionWon, Effect::victory, Effect::gateOpening}},
      {"an open door to another level is no gate opening", [&] { AddTrigger(triggerLevelChange, "level2.txt", 50, 50); },
       [] { world.status = statusElection; }, {Effect::electionCalled}},
      // A new world (a load) or another player is watched afresh: what changed is not heard.
      {"a new world", nothing, [] { Commit(world.unit[1], 1), Own(2, 1), world.status = statusElection, ++world.builds; }, {}},
      {"another player", nothing, [] { Commit(world.unit[1], 2), Own(2, 2), world.currentPlayer = 2; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildTown();
    c.before();
    EXPECT_EQ(WatchForSounds(), Effects{});  // the first watch of a world hears nothing
    c.change();
    EXPECT_EQ(WatchForSounds(), c.heard);
    EXPECT_EQ(WatchForSounds(), Effects{});  // and what was heard is not heard again
  }
}

}  // namespace
