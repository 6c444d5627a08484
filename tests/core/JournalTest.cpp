// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The journal's file: what is written reads back the same, and anything that is not a whole
// journal of this version is refused with the frame where it stops making sense.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TLJournal.h"
#include "tests/support/TestSupport.h"

namespace {

// A run of 40 steps: key and mouse messages (negative and wide parameters among them), clock
// readings, one step with neither, and a last step that ended the run without a frame.
TLJOURNALRUN SampleRun() {
  TLJOURNALRUN run;
  run.seed = 0xC0FFEE;
  for (uint32_t i = 0; i < 40; ++i) {
    TLJOURNALSTEP step;
    if (i % 3 == 0) step.messages.push_back({0x0102, 'a' + i % 26, 1});
    if (i % 5 == 0) step.messages.push_back({0x0200, 0, static_cast<int64_t>((i * 7) << 16 | i * 11)});
    if (i == 17) step.messages.push_back({0x020A, uint64_t{0xFF88} << 16, -1});
    if (i != 23) step.clock = {1000 + 16 * i, 1001 + 16 * i};
    step.frame = i != 39;
    run.steps.push_back(step);
  }
  run.steps.back().messages.push_back({0x0100, 27, 1});
  return run;
}

std::string Refusal(const std::string& bytes) {
  TLJOURNALRUN run;
  std::string error;
  return TLReadJournal(bytes, &run, &error) ? "accepted" : error;
}

TEST(Journal, WhatIsWrittenReadsBackTheSame) {
  const TLJOURNALRUN empty, sample = SampleRun();
  for (const TLJOURNALRUN* written : {&empty, &sample}) {
    TLJOURNALRUN read;
    std::string error;
    ASSERT_TRUE(TLReadJournal(TLJournalBytes(*written), &read, &error)) << error;
    EXPECT_EQ(read.seed, written->seed);
    EXPECT_EQ(read.steps, written->steps);
  }
}

TEST(Journal, TheWriterWritesAsTheRunGoesWhatTheWholeRunMakes) {
  TemporaryFolder folder;
  const TLJOURNALRUN run = SampleRun();
  std::string path = folder.Path() + "/run.journal";
  TLJOURNALWRITER writer;
  ASSERT_TRUE(writer.Open(path, run.seed));
  for (const TLJOURNALSTEP& step : run.steps) {
    for (const TLJOURNALMESSAGE& message : step.messages) writer.Message(message);
    for (uint32_t reading : step.clock) writer.Reading(reading);
    if (&step != &run.steps.back()) {
      writer.EndStep(step.frame);
      EXPECT_EQ(Refusal(ReadFile(path)), "frame " + std::to_string(&step - run.steps.data() + 2) + ": cut short");
    }
  }
  writer.Close();  // the last step, which ran no frame, is written with the end mark
  EXPECT_EQ(ReadFile(path), TLJournalBytes(run));
  EXPECT_FALSE(writer.Open(folder.Path() + "/no folder/run.journal", 1));
}

TEST(Journal, AJournalCutAtEvery97thByteIsRefusedAtTheFrameWhereItStops) {
  const TLJOURNALRUN run = SampleRun();
  const std::string bytes = TLJournalBytes(run);
  // Where each step starts, to know the frame a cut falls in.
  std::vector<size_t> stepStart;
  TLJOURNALRUN prefix{run.seed, {}};
  for (const TLJOURNALSTEP& step : run.steps) {
    std::string withEnd = TLJournalBytes(prefix);
    stepStart.push_back(withEnd.size() - 5);  // before the end mark
    prefix.steps.push_back(step);
  }
  stepStart.push_back(bytes.size() - 5);
  ASSERT_GT(bytes.size(), 10 * 97u);
  for (size_t cut = 97; cut < bytes.size(); cut += 97) {
    size_t frame = 1;
    while (frame < stepStart.size() && stepStart[frame] <= cut) ++frame;
    std::string expected = cut < stepStart[0] ? "start: cut short" : "frame " + std::to_string(frame) + ": cut short";
    EXPECT_EQ(Refusal(bytes.substr(0, cut)), expected) << "cut at " << cut;
  }
}

TEST(Journal, DamageAndOtherVersionsAreRefusedWithTheFrame) {
  const std::string bytes = TLJournalBytes(SampleRun());
  const size_t header = TLJournalBytes({}).size() - 5;
  const size_t firstStep = TLJournalBytes({0, {SampleRun().steps[0]}}).size() - 5 - header;
  auto changed = [&](size_t at, char byte) {
    std::string copy = bytes;
    copy[at] = byte;
    return copy;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string refusal;
  };
  std::string otherVersion = bytes;
  otherVersion.replace(otherVersion.find(TL_VERSION), 1, "7");
  std::string hugeCount = bytes;
  hugeCount.replace(header + firstStep + 1, 4, "\xff\xff\xff\x7f");
  const Case cases[] = {
      {"not a journal", "hello", "start: not a journal"},
      {"another format", changed(10, 2), "start: made by version " TL_VERSION " (journal format 2), this is " TL_VERSION
                                         " (format 1)"},
      {"another version", otherVersion, "start: made by version 7" + std::string(TL_VERSION).substr(1) +
                                            " (journal format 1), this is " TL_VERSION " (format 1)"},
      {"a reading changed in frame 2", changed(header + firstStep + 10, 'x'), "frame 2: damaged"},
      {"a frame mark of 2 in frame 1", changed(header + firstStep - 5, 2), "frame 1: damaged"},
      {"an unknown tag in frame 2", changed(header + firstStep, 'Q'), "frame 2: damaged"},
      {"a huge count in frame 2", hugeCount, "frame 2: damaged"},
      {"the step count of the end mark", changed(bytes.size() - 4, 1), "frame 41: damaged"},
      {"bytes after the end", bytes + "S", "frame 41: damaged"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.bytes), c.refusal) << c.what;
}

}  // namespace
