// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The same game at any frame rate: every shipped level played for five minutes of game time with
// no window, as if drawn at 15, 60, 144 and 1000 frames a second, saves the same file byte for
// byte; and the options of --simulate are read or refused as they should be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screen/Simulate.h"
#include "game/world/World.h"
#include "tests/game/GameFixture.h"

namespace {

class SimulationTest : public GameFixture {};

// Four levels are each played at four frame rates. The first save of a level becomes the reference
// for the other three.
TEST_F(SimulationTest, EveryLevelSavesTheSameGameAtEveryFrameRate) {
  for (const char* level : {"current.txt", "level1.txt", "level2.txt", "level3.txt"}) {
    SCOPED_TRACE(level);
    std::string first;
    // Whatever the frame rate, the check on the step count expects exactly 300 × stepsPerSecond
    // steps. Game time therefore advances in fixed steps, not by the length of a drawn frame.
    for (int fps : {15, 60, 144, 1000}) {
      SimulationOptions options;
      options.seconds = 300;
      options.framesPerSecond = fps;
      // The seed stays fixed across frame rates, so the frame rate is the only thing that changes
      // between passes.
      options.seed = 11;
      options.level = std::string(ASSETS_DATA) + "/" + level;
      // Every pass overwrites the same save file, which is read back straight after its own
      // Simulate call.
      options.save = "simulated.sav";
      std::string error;
      ASSERT_TRUE(Simulate(options, error)) << error;
      EXPECT_EQ(gameTime.steps, 300u * stepsPerSecond) << fps;
      std::string saved = ReadFile("simulated.sav");
      // An empty first save would leave first empty, but it cannot reach the comparisons: it lacks
      // "complete;", so the ASSERT below ends the test.
      if (first.empty()) {
        first = saved;
        ASSERT_NE(first.find("complete;"), std::string::npos);
      } else {
        EXPECT_EQ(saved, first) << "at " << fps << " frames a second";
      }
    }
  }
}

// Only the seed changes, and the frame rate is left at its default. If seeds 1 and 2 gave equal
// saves after 120 seconds, the seed would not be reaching the game.
TEST_F(SimulationTest, AnotherSeedPlaysAnotherGame) {
  std::string saved[2];
  for (unsigned seed : {1u, 2u}) {
    SimulationOptions options;
    options.seconds = 120;
    options.seed = seed;
    options.level = std::string(ASSETS_DATA) + "/level1.txt";
    options.save = "simulated.sav";
    std::string error;
    ASSERT_TRUE(Simulate(options, error)) << error;
    // Seeds 1 and 2 land in slots 0 and 1.
    saved[seed - 1] = ReadFile("simulated.sav");
  }
  EXPECT_NE(saved[0], saved[1]);
}

TEST_F(SimulationTest, OptionsAreReadOrRefusedWithTheirReason) {
  struct Case {
    std::vector<const char*> arguments;
    // The error text must match exactly, and an accepted case must leave the error string empty.
    const char* error;  // "" when they are read
  } cases[] = {
      {{"--simulate", "60", "--save", "a.sav"}, ""},
      {{"--simulate", "2.5", "--fps", "144", "--seed", "7", "--level", "l.txt", "--difficulty", "hard", "--save", "a.sav"}, ""},
      {{"--simulate"}, "--simulate needs a value"},
      {{"--fps", "30", "--save", "a.sav"}, "--simulate needs the seconds of game time to play, more than 0 and at most 86400"},
      {{"--verbose", "--simulate", "60", "--save", "a.sav"}, ""},
      {{"--simulate", "ten", "--save", "a.sav"}, "--simulate needs the seconds of game time to play, more than 0 and at most 86400"},
      {{"--simulate", "0", "--save", "a.sav"}, "--simulate needs the seconds of game time to play, more than 0 and at most 86400"},
      {{"--simulate", "100000", "--save", "a.sav"}, "--simulate needs the seconds of game time to play, more than 0 and at most 86400"},
      {{"--simulate", "60"}, "--simulate needs --save FILE"},
      {{"--simulate", "60", "--fps", "0", "--save", "a.sav"}, "--fps takes a whole number from 1 to 100000"},
      {{"--simulate", "60", "--fps", "12x", "--save", "a.sav"}, "--fps takes a whole number from 1 to 100000"},
      {{"--simulate", "60", "--seed", "-1", "--save", "a.sav"}, "--seed takes a whole number from 0 to 4294967295"},
      {{"--simulate", "60", "--save"}, "--save needs a value"},
      {{"--simulate", "60", "--replay", "run.journal", "--save", "a.sav"}, "unknown option for --simulate: --replay"},
  };
  for (const Case& c : cases) {
    // The program name takes argv[0], so the options start at index 1, as they do in main. The
    // const_cast only fits the char** parameter type.
    std::vector<char*> argv = {const_cast<char*>("Cantovar")};
    for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
    SimulationOptions options;
    std::string error;
    bool read = ReadSimulationOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    // The argument count is printed to tell apart which case failed.
    EXPECT_EQ(read, std::string(c.error).empty()) << c.arguments.size();
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(SimulationTest, AMissingLevelOrAnUnknownDifficultySaysWhy) {
  SimulationOptions options;
  options.seconds = 1;
  options.level = "no-such-level.txt";
  options.save = "simulated.sav";
  std::string error;
  EXPECT_FALSE(Simulate(options, error));
  EXPECT_EQ(error, "cannot read the level no-such-level.txt");
  // The second call reuses the error string, and the exact match shows that Simulate replaces the
  // message rather than appending to it.
  options.level = std::string(ASSETS_DATA) + "/level1.txt";
  options.difficulty = "impossible";
  EXPECT_FALSE(Simulate(options, error));
  EXPECT_EQ(error, "unknown difficulty impossible: easy, normal, hard or classic");
}

}  // namespace
