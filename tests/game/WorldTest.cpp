// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "game/controls/View.h"
#include "game/play/ComputerPlayers.h"
#include "game/screen/Colours.h"
#include "game/screen/Frame.h"
#include "game/world/HudText.h"
#include "game/world/World.h"
#include "tests/game/GameFixture.h"

namespace {

using WorldTest = GameFixture;

// A zero vector's normalize returns 0 and leaves it unchanged, while (3, 0, 4) returns its length
// 5 and becomes (0.6, 0, 0.8), each part divided by 5.
TEST(Vector3Test, NormalizeGivesTheLengthAndLeavesZeroAlone) {
  Vector3 zero;
  EXPECT_EQ(zero.normalize(), 0);
  EXPECT_EQ(zero, Vector3(0, 0, 0));

  Vector3 v(3, 0, 4);
  EXPECT_FLOAT_EQ(v.normalize(), 5);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_EQ(v.y, 0);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(Vector3Test, ArithmeticAndComparison) {
  Vector3 a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a + b, Vector3(5, 7, 9));
  EXPECT_EQ(b - a, Vector3(3, 3, 3));
  EXPECT_EQ(a * 2, Vector3(2, 4, 6));
  EXPECT_EQ(cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
  // Worked cross product of (1, 2, 3) and (4, 5, 6): (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6,
  // −3).
  EXPECT_EQ(cross(a, b), Vector3(-3, 6, -3));
  // Inequality has no tolerance: a difference of 0.0001 in z already makes the vectors differ.
  EXPECT_TRUE(a != Vector3(1, 2, 3.0001f));
  EXPECT_FALSE(a != Vector3(1, 2, 3));
}

// heading(x, z) measures the angle from +z towards +x, so (1, 0) gives a quarter turn and (0, −1)
// a half turn.
TEST(NumericTest, HeadingRunsFromPlusZ) {
  EXPECT_EQ(heading(0, 1), 0);
  EXPECT_FLOAT_EQ(heading(1, 0), 3.14159265f / 2);
  EXPECT_FLOAT_EQ(heading(0, -1), 3.14159265f);
}

TEST(NumericTest, RandomValuesStayInTheirRanges) {
  // The fixed seed makes the 2000 draws repeat identically on every run.
  SeedRandom(7);
  std::set<int> ints;
  std::set<float> shares;
  for (int i = 0; i < 2000; ++i) {
    ints.insert(randomInt(5));
    shares.insert(randomShare(2));
    float h = randomHeading();
    // Each heading is a whole number minus 3.14159, so adding 3.14159 back must land on an
    // integer.
    EXPECT_FLOAT_EQ(h + 3.14159f, std::round(h + 3.14159f));
  }
  // Over 2000 draws randomInt(5) yields each of 1 to 5 and nothing outside that range.
  EXPECT_EQ(ints, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(*shares.begin(), 0);
  // randomShare(2) steps by 0.02 from 0 up to 1.98, which is exactly 100 distinct values.
  EXPECT_FLOAT_EQ(*shares.rbegin(), 1.98f);
  EXPECT_EQ(shares.size(), 100u);
}

TEST(NumericTest, TextToIntReadsLikeAtoiWithinTheIntRange) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"12", 12},          {"-3", -3},       {"  7x", 7},
               {"+5", 5},           {"x7", 0},        {"", 0},
               {"-", 0},            {"0042", 42},     {"2147483647", INT_MAX},
               {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN}};
  // Parsing follows atoi for leading spaces, signs and trailing junk, and text with no leading
  // digits gives 0. Values past the int range saturate, so 2147483648 gives INT_MAX and the
  // twenty-digit negative gives INT_MIN. The streamed text names the failing case.
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  EXPECT_EQ(IntToText(-120), "-120");
}

// Fractions are cut towards zero, so −0.5 gives 0 and −12.7 gives −12. Floats beyond the int range
// clamp to INT_MAX or INT_MIN, and NaN gives 0.
TEST(NumericTest, TruncateToIntCutsTowardsZeroAndAtTheEnds) {
  EXPECT_EQ(TruncateToInt(7.99f), 7);
  EXPECT_EQ(TruncateToInt(-0.5f), 0);
  EXPECT_EQ(TruncateToInt(-12.7f), -12);
  EXPECT_EQ(TruncateToInt(3e9f), INT_MAX);
  EXPECT_EQ(TruncateToInt(-3e9f), INT_MIN);
  EXPECT_EQ(TruncateToInt(NAN), 0);
}

// Entry 0 is empty, then five classes follow per colour, so index = colour × 5 + class: 6 is class
// 1 in colour 1, 13 is class 3 in colour 2, and 30 is class 5 in colour 5.
TEST(TextTablesTest, ImageStemsNameEveryClassInEveryColour) {
  EXPECT_EQ(imageStem[0], "");
  EXPECT_EQ(imageStem[1], "worker");
  EXPECT_EQ(imageStem[5], "patron");
  EXPECT_EQ(imageStem[6], "workerblue");
  EXPECT_EQ(imageStem[9], "bourgeoisblue");
  EXPECT_EQ(imageStem[5 * 2 + 3], "salariered");
  EXPECT_EQ(imageStem[16], "workergreen");
  EXPECT_EQ(imageStem[22], "fonctionviol");
  EXPECT_EQ(imageStem[30], "patronyell");
  // Entries 1 to 30 must all differ, so no two class and colour pairs share an image stem.
  EXPECT_EQ(std::set<std::string>(imageStem.begin() + 1, imageStem.end()).size(), 30u);
}

// Entry 0 of the class table is empty, and the other tables are read directly at their kind, icon,
// status or bonus numbers.
TEST(TextTablesTest, NamesAreIndexedFromOne) {
  EXPECT_EQ(className[0], "");
  EXPECT_EQ(className[5], "chairman");
  EXPECT_EQ(districtKindName[1], "town hall");
  EXPECT_EQ(districtKindName[6], "council");
  EXPECT_EQ(triggerIcon[3], "file");
  EXPECT_EQ(hudText[statusVictory], "VICTORY !");
  EXPECT_EQ(bonusText[6], "You have a 50% bonus over chairmen");
}

TEST(ColourTablesTest, PlayersHaveAPlainAndABrightColour) {
  struct Case {
    const TLCOLOR4& colour;
    uint8_t r, g, b;
  } cases[] = {{playerColour[0], 200, 200, 200}, {playerColour[1], 150, 150, 200},
               {playerColour[5], 200, 200, 50},  {playerColourBright[2], 240, 100, 100},
               {playerColourBright[4], 240, 100, 240}, {baseColour[0], 0, 0, 0},
               {baseColour[3], 50, 200, 50}};
  // Besides the listed red, green and blue, every colour must be fully opaque.
  for (const Case& c : cases) {
    EXPECT_EQ(c.colour.r, c.r);
    EXPECT_EQ(c.colour.g, c.g);
    EXPECT_EQ(c.colour.b, c.b);
    EXPECT_EQ(c.colour.a, 255);
  }
}

// The four point queries share the rectangle rule; each is checked on its own table.
struct PointQuery {
  const char* name;
  // The query under test: it returns the index of the record holding the point, or 0 when none
  // does.
  int (*at)(float, float);
  // Writes a rectangle into the given record of the table this query searches.
  void (*place)(int index, float cornerX, float cornerZ, int sizeX, int sizeZ);
  // The table's record count; only records 1 to this count are searched, so setting it to 0 hides
  // records still in the table.
  int* count;
};

// Sets a record's corner, with y at 0, and its two sizes; any record type with these fields fits.
template <class Record>
void Place(Record* table, int index, float cornerX, float cornerZ, int sizeX, int sizeZ) {
  table[index].corner = Vector3(cornerX, 0, cornerZ);
  table[index].sizeX = sizeX;
  table[index].sizeZ = sizeZ;
}

// Each entry pairs a query with a placer into the table it searches and with that table's count,
// so one test body covers all four tables.
const PointQuery pointQueries[] = {
    {"BuildingAt", BuildingAt, [](int i, float x, float z, int sx, int sz) { Place(world.building, i, x, z, sx, sz); }, &world.buildingCount},
    {"DistrictAt", DistrictAt, [](int i, float x, float z, int sx, int sz) { Place(world.district, i, x, z, sx, sz); }, &world.districtCount},
    {"GroundAt", GroundAt, [](int i, float x, float z, int sx, int sz) { Place(world.ground, i, x, z, sx, sz); }, &world.groundCount},
    {"TriggerAt", TriggerAt, [](int i, float x, float z, int sx, int sz) { Place(world.trigger, i, x, z, sx, sz); }, &world.triggerCount},
};

// A record with corner (x, z) and sizes (sx, sz) covers x − sx to x and z − sz to z, both edges
// included: record 1 spans x 7 to 10 and z 18 to 20.
TEST_F(WorldTest, PointQueriesIncludeBothEdgesAndPreferTheLowestIndex) {
  for (const PointQuery& q : pointQueries) {
    SCOPED_TRACE(q.name);
    q.place(1, 10, 20, 3, 2);  // cells x 7..9, z 18..19
    q.place(2, 13, 20, 3, 2);  // the neighbour along x, sharing the edge x = 10
    q.place(3, 12, 22, 3, 3);  // x 9..12, z 19..22: overlaps both
    *q.count = 3;
    EXPECT_EQ(q.at(10, 20), 1);  // the maximum corner
    EXPECT_EQ(q.at(7, 18), 1);   // the minimum corner
    EXPECT_EQ(q.at(10, 19), 1);  // the shared edge goes to the lower index
    // (11.5, 19.5) lies in records 2 and 3 but not in 1, whose x stops at 10.
    EXPECT_EQ(q.at(11.5f, 19.5f), 2);
    EXPECT_EQ(q.at(12, 22), 3);
    // z 21 is past record 1's top edge of 20, which leaves record 3 with z 19 to 22.
    EXPECT_EQ(q.at(9.5f, 21), 3);
    // Just below record 1's lowest x edge, no record holds the point.
    EXPECT_EQ(q.at(7 - 0.001f, 18), 0);
    *q.count = 0;
    EXPECT_EQ(q.at(10, 20), 0);  // whatever the table still holds
  }
}

// Both coordinates must lie strictly between 0 and 1000: 0 and 1000 themselves are outside.
TEST(PlayfieldTest, InsideIsStrictOnBothEnds) {
  EXPECT_TRUE(insidePlayfield(0.001f, 999.9f));
  EXPECT_FALSE(insidePlayfield(0, 500));
  EXPECT_FALSE(insidePlayfield(500, 1000));
  EXPECT_FALSE(insidePlayfield(-1, 500));
}

// Every field is first moved off its start value, so the reset is seen restoring each one.
TEST_F(WorldTest, ResetGameRestoresTheStartState) {
  world.unitCount = 3;
  world.unit[2].conversion.SetCurrent(50);
  gameClock.SetCurrent(5);
  world.unit[2].position = Vector3(1, 2, 3);
  world.trigger[4].text = "left over";
  view.zoom = 7;
  world.ready = false;
  world.playing = true;
  world.currentPlayer = 4;
  world.zoneGrid[10][10] = 3;

  ResetGame();

  EXPECT_EQ(world.unitCount, 0);
  EXPECT_EQ(world.unit[2].conversion.GetCurrent(), 0);
  EXPECT_EQ(world.unit[2].position, Vector3());
  EXPECT_EQ(world.trigger[4].text, "");
  EXPECT_EQ(gameClock.GetCurrent(), 0);
  // The view comes back at zoom 15, with grid spacing 5 and cell scale 1.
  EXPECT_EQ(view.zoom, 15);
  EXPECT_EQ(view.gridSpacing, 5);
  EXPECT_EQ(view.cellScaleX, 1);
  EXPECT_TRUE(world.ready);
  EXPECT_FALSE(world.playing);
  EXPECT_EQ(world.currentPlayer, 0);
  EXPECT_EQ(world.zoneGrid[10][10], 0);
  EXPECT_TRUE(startInGame);  // the tests are built as Cantovar
}

// The text names the current player's class and appends " (ia)" only once that player is marked as
// a computer.
TEST_F(WorldTest, PlayingAsNamesTheClassAndTheComputer) {
  world.currentPlayer = 2;
  world.player[2].id = classNoble;
  UpdatePlayingAsText();
  EXPECT_EQ(hud.playingAsText, "Playing as noble");
  world.player[2].computer = true;
  UpdatePlayingAsText();
  EXPECT_EQ(hud.playingAsText, "Playing as noble (ia)");
}

}  // namespace
