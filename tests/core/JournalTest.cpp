// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The journal's file: what is written reads back the same; a journal cut short keeps its whole
// steps; anything that is not a journal of this version, or is damaged, is refused with the frame
// where it stops making sense.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TLJournal.h"
#include "tests/support/TestSupport.h"

namespace {

// A run of 40 steps: key and mouse messages (negative and wide parameters among them), clock
// readings, one step with neither, the clock at each frame's start, and a last step that ended the
// run without a frame.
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
    if (step.frame) step.frameClock = 990 + 16 * i;
    run.steps.push_back(step);
  }
  run.steps.back().messages.push_back({0x0100, 27, 1});
  run.startData = {{"current.txt", 0x0123456789ABCDEF}, {"settings", 0}, {"pictures", 42}};
  return run;
}

// What the reader makes of the bytes: "accepted", "N whole steps, frame M: cut short" for a
// journal without its end, or the refusal.
std::string Reading(const std::string& bytes) {
  TLJOURNALRUN run;
  std::string error;
  if (!TLReadJournal(bytes, &run, &error)) return error;
  if (run.complete) return "accepted";
  return std::to_string(run.steps.size()) + " whole steps, " + error;
}

TEST(Journal, WhatIsWrittenReadsBackTheSame) {
  TLJOURNALRUN empty, sample = SampleRun(), cut = SampleRun();
  cut.complete = false;
  for (const TLJOURNALRUN* written : {&empty, &sample, &cut}) {
    TLJOURNALRUN read;
    std::string error;
    ASSERT_TRUE(TLReadJournal(TLJournalBytes(*written), &read, &error)) << error;
    EXPECT_EQ(read.seed, written->seed);
    EXPECT_EQ(read.startData, written->startData);
    EXPECT_EQ(read.steps, written->steps);
    EXPECT_EQ(read.complete, written->complete);
  }
}

TEST(Journal, TheWriterWritesAsTheRunGoesWhatTheWholeRunMakes) {
  TemporaryFolder folder;
  const TLJOURNALRUN run = SampleRun();
  std::string path = folder.Path() + "/run.journal";
  TLJOURNALWRITER writer;
  ASSERT_FALSE(writer.Open(path, run.seed));
  EXPECT_EQ(Reading(ReadFile(path)), "start: cut short");
  ASSERT_FALSE(writer.StartData(run.startData));
  for (const TLJOURNALSTEP& step : run.steps) {
    for (const TLJOURNALMESSAGE& message : step.messages) writer.Message(message);
    for (uint32_t reading : step.clock) writer.Reading(reading);
    if (step.frame) writer.FrameClock(step.frameClock);
    if (&step != &run.steps.back()) {
      ASSERT_FALSE(writer.EndStep(step.frame));
      // A run killed now leaves a journal of the steps so far.
      size_t steps = &step - run.steps.data() + 1;
      EXPECT_EQ(Reading(ReadFile(path)), std::to_string(steps) + " whole steps, frame " + std::to_string(steps + 1) + ": cut short");
    }
  }
  EXPECT_FALSE(writer.Close());  // the last step, which ran no frame, is written with the end mark
  EXPECT_EQ(ReadFile(path), TLJournalBytes(run));
  std::string blocked = folder.Write("file", "");
  EXPECT_EQ(writer.Open(blocked + "/run.journal", 1), std::errc::not_a_directory);
}

// A disk that fills while the journal is written: a file-size limit stands in for it.
TEST(Journal, AWriterWhoseDiskIsFullSaysSoAndLeavesTheWholeStepsBefore) {
  TemporaryFolder folder;
  const TLJOURNALRUN run = SampleRun();
  std::string path = folder.Path() + "/run.journal";
  std::string whole = TLJournalBytes({run.seed, run.startData, {run.steps.begin(), run.steps.begin() + 5}, false});
  FileSizeLimit limit(whole.size() + 10);  // the sixth step is cut
  TLJOURNALWRITER writer;
  ASSERT_FALSE(writer.Open(path, run.seed));
  ASSERT_FALSE(writer.StartData(run.startData));
  std::error_code error;
  size_t written = 0;
  for (const TLJOURNALSTEP& step : run.steps) {
    for (const TLJOURNALMESSAGE& message : step.messages) writer.Message(message);
    for (uint32_t reading : step.clock) writer.Reading(reading);
    if (step.frame) writer.FrameClock(step.frameClock);
    if ((error = writer.EndStep(step.frame))) break;
    ++written;
  }
  EXPECT_EQ(written, 5u);
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(writer.EndStep(true), std::errc::file_too_large);  // it takes nothing more
  EXPECT_EQ(writer.Close(), std::errc::file_too_large);
  EXPECT_EQ(Reading(ReadFile(path)), "5 whole steps, frame 6: cut short");
}

TEST(Journal, AJournalCutAtEvery97thByteKeepsTheStepsBeforeTheCut) {
  const TLJOURNALRUN run = SampleRun();
  const std::string bytes = TLJournalBytes(run);
  // Where each step starts, to know the frame a cut falls in.
  std::vector<size_t> stepStart;
  TLJOURNALRUN prefix{run.seed, run.startData, {}, false};
  for (const TLJOURNALSTEP& step : run.steps) {
    stepStart.push_back(TLJournalBytes(prefix).size());
    prefix.steps.push_back(step);
  }
  stepStart.push_back(bytes.size() - 5);  // the end mark
  ASSERT_GT(bytes.size(), 10 * 97u);
  for (size_t cut = 97; cut < bytes.size(); cut += 97) {
    size_t whole = 0;
    while (whole + 1 < stepStart.size() && stepStart[whole + 1] <= cut) ++whole;
    std::string expected = cut < stepStart[0] ? "start: cut short"
                                              : std::to_string(whole) + " whole steps, frame " + std::to_string(whole + 1) + ": cut short";
    EXPECT_EQ(Reading(bytes.substr(0, cut)), expected) << "cut at " << cut;
  }
}

TEST(Journal, DamageAndOtherVersionsAreRefusedWithTheFrame) {
  const std::string bytes = TLJournalBytes(SampleRun());
  const size_t header = TLJournalBytes({0, SampleRun().startData, {}, false}).size();
  const size_t firstStep = TLJournalBytes({0, SampleRun().startData, {SampleRun().steps[0]}, false}).size() - header;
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
  const size_t startData = bytes.find("current.txt") - 7;
  const Case cases[] = {
      {"not a journal", "hello", "start: not a journal"},
      {"a later format", changed(10, 4), "start: made by version " TL_VERSION " (journal format 4), this is " TL_VERSION
                                         " (format 3)"},
      {"an earlier format than 2", changed(10, 1), "start: made by version " TL_VERSION " (journal format 1), this is " TL_VERSION
                                         " (format 3)"},
      {"another version", otherVersion, "start: made by version 7" + std::string(TL_VERSION).substr(1) +
                                            " (journal format 3), this is " TL_VERSION " (format 3)"},
      {"no start data", changed(startData, 'S'), "start: damaged"},
      {"a reading changed in frame 2", changed(header + firstStep + 10, 'x'), "frame 2: damaged"},
      {"a frame mark of 2 in frame 1", changed(header + firstStep - 9, 2), "frame 1: damaged"},
      {"an unknown tag in frame 2", changed(header + firstStep, 'Q'), "frame 2: damaged"},
      {"a huge count in frame 2", hugeCount, "frame 2: damaged"},
      {"the step count of the end mark", changed(bytes.size() - 4, 1), "frame 41: damaged"},
      {"bytes after the end", bytes + "S", "frame 41: damaged"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reading(c.bytes), c.refusal) << c.what;
}

TEST(Journal, AFormat2JournalIsReadWithTheFrameClocksItsReadingsGive) {
  TLJOURNALRUN run = SampleRun();
  run.format = 2;
  const std::string bytes = TLJournalBytes(run);
  run.format = 3;
  EXPECT_EQ(bytes.size() + 4 * run.steps.size(), TLJournalBytes(run).size());  // no frame clocks
  TLJOURNALRUN read;
  std::string error;
  ASSERT_TRUE(TLReadJournal(bytes, &read, &error)) << error;
  EXPECT_EQ(read.format, 2u);
  ASSERT_EQ(read.steps.size(), run.steps.size());
  // A step's first reading; step 23 read the clock not at all and keeps the one before.
  for (size_t i : {0, 1, 22, 23, 24, 39}) {
    uint32_t expected = i == 23 ? read.steps[22].frameClock : run.steps[i].clock.front();
    EXPECT_EQ(read.steps[i].frameClock, expected) << "step " << i;
    EXPECT_EQ(read.steps[i].clock, run.steps[i].clock);
    EXPECT_EQ(read.steps[i].messages, run.steps[i].messages);
  }
  EXPECT_TRUE(read.complete);
  EXPECT_EQ(TLJournalBytes(read), bytes);  // read back as it was written
  EXPECT_EQ(Reading(bytes.substr(0, bytes.size() - 3)), "40 whole steps, frame 41: cut short");
}

}  // namespace
