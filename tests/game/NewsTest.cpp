// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The message line's news and the zone line: what play tells the player, and when it stops.
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/WorldBuild.h"
#include "platform/debug/debug.h"
#include "tests/game/PlayFixture.h"

namespace {

class NewsTest : public PlayFixture {
 protected:
  // A school quarter (zone 1) with three teachers and, east of it, an ordinary zone 2 (the east
  // quarter); the human (player 1, a worker) and a chairman (player 2) stand outside both. The
  // first frame has been played.
  void BuildQuarter() {
    AddPlayer(60, 60);
    AddPlayer(90, 90);
    world.player[2].id = classChairman;
    AddDistrict(districtRectorat, 10, 10);
    AddDistrict(districtOrdinary, 30, 10);
    for (float x : {7.5f, 8.5f, 9.5f}) AddUnit(classTeacher, x, 7.5f, 1);
    BuildWorld();
    Frame();
  }

  // The last message told, whether or not the line shows it yet.
  static std::string LastTold() { return news.told.recent.Empty() ? "" : news.told.recent.Last(); }

  // The line after `seconds` more of game time, played in frames of 100 ms.
  std::string LineAfter(float seconds) {
    Frames(static_cast<int>(seconds * 10 + 0.5f), 100);
    return NewsLine();
  }
};

using Texts = std::vector<std::string>;

TEST_F(NewsTest, ZonesChangingHandsAreToldWithWhoAndWhich) {
  BuildQuarter();
  EXPECT_EQ(NewsLine(), "");
  struct Step {
    int zone, owner;
    const char* told;
  } steps[] = {
      {1, 2, "The chairman took the school quarter"},
      {1, 0, "The chairman lost the school quarter"},
      {2, 1, "You took the east quarter"},
      {2, 0, "You lost the east quarter"},
  };
  for (const Step& s : steps) {
    Own(s.zone, s.owner);
    Frame();
    EXPECT_EQ(LastTold(), s.told);
  }
  // The first is still on the line: the others wait for it.
  EXPECT_EQ(NewsLine(), steps[0].told);
  // Two changes in one frame are told together.
  Own(1, 1);
  Own(2, 2);
  Frame();
  EXPECT_EQ(LastTold(), "You took the school quarter; The chairman took the east quarter");
}

// A message stays as long as it takes to read: 2 s and 60 ms a character; without the readable
// messages, 4 s whatever its length.
TEST_F(NewsTest, AMessageStaysForTheSecondsItTakesToReadInGameTime) {
  const std::string shortText = "hello", longText(100, 'x');
  struct Case {
    bool readable;
    std::string text;
    float seconds;
  } cases[] = {
      {true, shortText, 2.3f},
      {true, longText, 8},
      {false, shortText, 4},
      {false, longText, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    ClearPlay();
    settings.readableMessages = c.readable;
    BuildQuarter();
    EXPECT_EQ(NewsDuration(c.text), c.seconds);
    Tell(c.text);
    EXPECT_EQ(LineAfter(c.seconds - 0.1f), c.text);
    EXPECT_EQ(LineAfter(0.2f), "");
  }
}

// Messages told while the line is taken wait for it, each shown for its own time right after the
// one before, whether the line is looked at every frame or seconds later; once all are over, the
// next is shown at once.
TEST_F(NewsTest, MessagesToldTogetherAreShownOneAfterTheOther) {
  const std::string a(10, 'a'), b(20, 'b'), c(50, 'c');  // 2.6 s, 3.2 s and 5 s
  struct Look {
    float after;  // seconds since the last look
    std::string line;
  };
  const std::vector<Look> everyFrame = {{2.5f, a}, {0.2f, b}, {2.9f, b}, {0.3f, c}, {4.8f, c}, {0.2f, ""}},
                          late = {{5.9f, c}, {4.8f, c}, {0.2f, ""}},
                          once = {{11, ""}};
  for (const std::vector<Look>* looks : {&everyFrame, &late, &once}) {
    SCOPED_TRACE(looks->size());
    ClearPlay();
    BuildQuarter();
    for (const std::string& text : {a, b, c}) Tell(text);
    for (const Look& look : *looks) EXPECT_EQ(LineAfter(look.after), look.line) << look.after;
    Tell("next");
    EXPECT_EQ(NewsLine(), "next");
  }
}

// Without the readable messages the next message takes the line at once, for its 4 s.
TEST_F(NewsTest, PlainMessagesReplaceEachOther) {
  settings.readableMessages = false;
  BuildQuarter();
  Tell("first");
  Frames(10, 100);
  Tell("second");
  EXPECT_EQ(NewsLine(), "second");
  EXPECT_EQ(LineAfter(3.9f), "second");
  EXPECT_EQ(LineAfter(0.2f), "");
}

// However much is told, at most four messages wait: the line drops those that waited longest and
// is never more than a few messages behind; the last five told can still be shown again.
TEST_F(NewsTest, AtMostFourMessagesWaitTheOldestWaitingAreDropped) {
  BuildQuarter();
  Texts told;
  for (int i = 0; i <= 8; ++i) {
    told.push_back("message " + std::to_string(i));
    Tell(told.back());
  }
  Texts shown = {NewsLine()};
  while (PlayUntil([&] { return NewsLine() != shown.back(); }, 200, 100) && !NewsLine().empty())
    shown.push_back(NewsLine());
  EXPECT_EQ(shown, (Texts{told[0], told[5], told[6], told[7], told[8]}));
  RecallNews();
  EXPECT_EQ(NewsShown(), (Texts{told[4], told[5], told[6], told[7], told[8]}));
}

// The same message told again (w pressed again outside the town hall) is not queued twice: on the
// line, its time starts again. Each telling is still written to the debug output.
TEST_F(NewsTest, AMessageToldAgainIsShownLongerNotTwice) {
  BuildQuarter();
  bool debugOutput = platform::DebugOutputOn();
  platform::SetDebugOutput(true);
  DebugCapture output;
  Tell("Stand in your own town hall");  // 3.62 s
  Frames(30, 100);
  Tell("Stand in your own town hall");
  EXPECT_EQ(LineAfter(3.5f), "Stand in your own town hall");
  Tell("You took zone 2");
  Tell("Press w");
  Tell("Press w");
  EXPECT_EQ(LineAfter(0.3f), "You took zone 2");
  EXPECT_EQ(LineAfter(2.9f), "Press w");
  EXPECT_EQ(LineAfter(2.5f), "");
  RecallNews();
  EXPECT_EQ(NewsShown(), (Texts{"Stand in your own town hall", "You took zone 2", "Press w"}));
  std::string text = output.Text();
  size_t lines = 0;
  for (size_t at = text.find("[Cantovar] news: "); at != std::string::npos; at = text.find("[Cantovar] news: ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 5u);
  platform::SetDebugOutput(debugOutput);
}

// The recall shows the last five messages told, oldest first, in place of the line, for the time
// it takes to read them, or until it is asked for again.
TEST_F(NewsTest, TheLastFiveMessagesCanBeShownAgain) {
  BuildQuarter();
  RecallNews();
  EXPECT_EQ(NewsShown(), Texts{"No news yet"});
  RecallNews();
  EXPECT_EQ(NewsShown(), Texts{});

  Texts told;
  for (int i = 1; i <= 7; ++i) {
    told.push_back("News number " + std::to_string(i));  // 13 characters each
    Tell(told.back());
  }
  EXPECT_EQ(NewsShown(), Texts{told[0]});
  RecallNews();
  Texts lastFive(told.end() - 5, told.end());
  EXPECT_EQ(NewsShown(), lastFive);
  RecallNews();
  EXPECT_EQ(NewsShown(), Texts{told[0]});

  // Five of 13 characters: 2 + 65 x 0.06 = 5.9 s; the line goes on meanwhile.
  RecallNews();
  Frames(58, 100);
  EXPECT_EQ(NewsShown(), lastFive);
  Frames(2, 100);
  EXPECT_EQ(NewsShown(), Texts{NewsLine()});
  EXPECT_EQ(NewsLine(), told[4]);  // told[1] and told[2] were dropped, told[3] has had its time
}

TEST_F(NewsTest, ElectionsCalledWonAndLostAreTold) {
  BuildQuarter();
  Own(2, 1);  // zone 2 of 2 is not a majority
  Frame();
  Own(1, 1);
  Frame();
  world.player[1].position = world.player[1].target = Vector3(8.5f, 0, 8.5f);
  // A school quarter is no town hall.
  CallElection(world.currentPlayer);
  EXPECT_EQ(LastTold(), "Stand in your own town hall");
  world.player[1].position = world.player[1].target = Vector3(60, 0, 60);

  struct Case {
    Status from, to;
    const char* told;
  } cases[] = {
      {statusRunning, statusElection, "Election called: hold the majority for 30 seconds"},
      {statusElection, statusVictory, "You won the election"},
      {statusElection, statusRunning, "The election ended without a victory"},
  };
  for (const Case& c : cases) {
    news = {};
    world.status = c.from;
    Frame();
    world.status = c.to;
    Frame();
    EXPECT_EQ(NewsLine(), c.told);
  }
}

TEST_F(NewsTest, ALoadedLevelIsNotTakenForNews) {
  BuildQuarter();
  Own(1, 1);
  Frame();
  news = {};
  Frame();
  WriteData("next.txt", "player;1;1;0;50;0;50;district;1;0;3;3;10;10;");
  LoadLevel("next.txt");
  Frame();
  EXPECT_EQ(NewsLine(), "");
  Own(1, 1);
  Frame();
  EXPECT_EQ(NewsLine(), "You took the central quarter");  // its only zone
}

// The editor stops, resets and builds the world it plays: the news starts afresh each time, with
// no message from before and nothing told of what the build itself changed.
TEST_F(NewsTest, BuildingOrResettingTheWorldStartsTheNewsAfresh) {
  struct Case {
    const char* what;
    void (*change)();
    bool built;
  } cases[] = {
      {"build", [] { BuildWorld(); }, true},
      {"stop and build", [] { StopGame(); BuildWorld(); }, true},
      {"stop, reset and build", [] { StopGame(); ResetWorld(); BuildWorld(); }, true},
      {"reset", [] { ResetWorld(); }, false},
      {"stop and reset", [] { StopGame(); ResetWorld(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPlay();
    BuildQuarter();
    Own(1, 1);
    world.status = statusElection;
    Frame();
    ASSERT_EQ(NewsLine(), "You took the school quarter; Election called: hold the majority for 30 seconds");
    Tell("waiting");
    c.change();
    EXPECT_EQ(NewsLine(), "");
    Frames(60, 100);  // past the first message's time: what waited is gone too
    EXPECT_EQ(NewsLine(), "");
    RecallNews();
    EXPECT_EQ(NewsShown(), Texts{"No news yet"});
    RecallNews();
    if (!c.built) continue;
    Own(2, 2);
    Frame();
    EXPECT_EQ(NewsLine(), "The chairman took the east quarter");
  }
}

TEST_F(NewsTest, TheZoneLineCountsThePeopleStillToWin) {
  BuildQuarter();
  Vector3 inQuarter(8.5f, 0, 8.5f), outside(50, 0, 50);
  EXPECT_EQ(ZonePeopleLine(inQuarter), "The school quarter: 3 people still to win");
  Commit(world.unit[1], 1);
  Commit(world.unit[2], 1);
  EXPECT_EQ(ZonePeopleLine(inQuarter), "The school quarter: 1 person still to win");
  Commit(world.unit[3], 1);
  EXPECT_EQ(ZonePeopleLine(inQuarter), "");
  EXPECT_EQ(ZonePeopleLine(outside), "");
}

TEST_F(NewsTest, SwitchingFiguresWithNoLeaderWonIsExplained) {
  BuildQuarter();
  SwitchFigure(world.currentPlayer);
  EXPECT_EQ(NewsLine(), "You have won no leader yet: win one over to walk as it");
  EXPECT_EQ(world.playerLeader[1], 0);
}

}  // namespace
