// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/common/TLCommandLine.h"

namespace {

// Checks how TLReadCommandLine splits a program's words into option values, plain arguments and a
// status, using one table of cases. Every case uses one program description in which --port takes
// a value and --server takes none. Read points argv into the strings it was given, so those
// strings must outlive the call.
TLCOMMANDLINE Read(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  TLPROGRAM program{"Game", "1.0", "help\n", {{"--port", true}, {"--server", false}}, 1};
  return TLReadCommandLine(static_cast<int>(argv.size()), argv.data(), program);
}

}  // namespace

// A repeated option keeps its last value, and an option without a value maps to an empty string. A
// word after -- counts as an argument even when it looks like an option. A missing value, an
// unknown option or a second argument all give status 2, with nothing handed back.
TEST(CommandLine, HandsBackTheOptionsWithTheirValuesAndTheArguments) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> values;
  } cases[] = {
      {{"game"}, TLGoOn, {}, {}},
      {{"game", "--server", "--port", "0"}, TLGoOn, {}, {{"--server", ""}, {"--port", "0"}}},
      {{"game", "host", "--port", "7", "--port", "8"}, TLGoOn, {"host"}, {{"--port", "8"}}},
      {{"game", "--verbose", "--", "--port"}, TLGoOn, {"--port"}, {}},
      {{"game", "--port"}, 2, {}, {}},
      {{"game", "--client"}, 2, {}, {}},
      {{"game", "one", "two"}, 2, {}, {}},
  };
  for (const Case& c : cases) {
    // Labels each case's failures by its second word, because the first word is the same in every
    // case.
    SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : "no words");
    TLCOMMANDLINE line = Read(c.words);
    EXPECT_EQ(line.status, c.status);
    EXPECT_EQ(line.arguments, c.arguments);
    EXPECT_EQ(line.values, c.values);
  }
}
