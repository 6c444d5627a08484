// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The profiler's sections, periods and dump, timed with a counter the tests move by hand
// (1000 ticks a second).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/profiler/TLProfiler_private.h"
#include "tests/profiler/TestCounter.h"
#include "tests/support/TestSupport.h"

namespace {

// Assigning through this reference moves the counter the profiler reads, so each test sets the
// clock by hand; at 1000 ticks a second, 30 ticks are 0.030 seconds.
int64_t& ticks = testTicks;

class ProfilerTest : public testing::Test {
 protected:
  // Members are built before the constructor body runs, so counter and recorder are already in
  // place when the profiler is created. The destructor body deletes the profiler before those
  // members are destroyed.
  ProfilerTest() { profiler = new TLPROFILERPRIVATE; }
  ~ProfilerTest() override { delete profiler; }

  // Start at one time, Stop at another.
  void Section(const char* name, int64_t from, int64_t to) {
    // Start reads the clock at from and Stop reads it at to, so the section gains (to - from) /
    // 1000 seconds; 10 to 30 adds 0.020.
    ticks = from;
    profiler->Start(name);
    ticks = to;
    profiler->Stop();
  }

  std::string Dump() {
    // The capture must live across the Dump call to collect its debug output, then hands back the
    // collected text.
    DebugCapture capture;
    profiler->Dump();
    return capture.Text();
  }

  TestCounter counter;
  ReportRecorder recorder;
  TLPROFILERPRIVATE* profiler = nullptr;
};

std::vector<TLPROFILERNODEPRIVATE*> Children(TLPROFILERNODEPRIVATE& node) {
  std::vector<TLPROFILERNODEPRIVATE*> children;
  // The walk starts from GetNext(nullptr) and ends when it returns null, giving the children in
  // list order; the tests rely on that order being the order each section was first started.
  for (auto* child = node.children.GetNext(nullptr); child; child = node.children.GetNext(child))
    children.push_back(child->object);
  return children;
}

TEST_F(ProfilerTest, CreationPublishesTheProfilerAndDeletionWithdrawsIt) {
  EXPECT_EQ(TLProfiler, profiler);
  EXPECT_EQ(TLProfilerPrivate, profiler);
  EXPECT_STREQ(profiler->root.name, "TLProfiler");
  EXPECT_EQ(profiler->current, &profiler->root);
  EXPECT_FALSE(profiler->IsVisible());
  profiler->SetVisible(true);
  EXPECT_TRUE(profiler->IsVisible());
  EXPECT_NE(TLPROFILERPRIVATE::TLProfilerFont, nullptr);
  EXPECT_NE(TLPROFILERPRIVATE::TLProfilerSprite, nullptr);

  // A second Create takes over both globals, and deleting it clears them even though the first
  // profiler still exists. The shared font is kept for the fixture's profiler.
  TLPROFILER* other = TLPROFILER::Create();
  EXPECT_EQ(TLProfiler, other);
  delete other;
  EXPECT_EQ(TLProfiler, nullptr);
  EXPECT_EQ(TLProfilerPrivate, nullptr);
  EXPECT_NE(TLPROFILERPRIVATE::TLProfilerFont, nullptr);  // still drawn with by the first
}

TEST_F(ProfilerTest, SectionsAreKnownByTheirNamePointer) {
  // The two arrays hold equal text at different addresses; sections are matched by pointer, so
  // they make two children, and first gets both of its calls.
  static const char first[] = "Same";
  static const char second[] = "Same";
  Section(first, 0, 1);
  Section(second, 1, 2);
  Section(first, 2, 3);
  std::vector<TLPROFILERNODEPRIVATE*> children = Children(profiler->root);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->name, first);
  EXPECT_EQ(children[0]->calls, 2);
  EXPECT_EQ(children[1]->name, second);
  EXPECT_EQ(children[1]->calls, 1);
}

TEST_F(ProfilerTest, NestedSectionsFormATree) {
  // Traced: A starts at 0 and B at 10; B stops at 40 (0.030 s), and A stops at 100 (0.100 s).
  // Depth counts from the root, so A is 1 and B is 2.
  ticks = 0;
  profiler->Start("A");
  ticks = 10;
  profiler->Start("B");
  TLPROFILERNODEPRIVATE* b = profiler->current;
  ticks = 40;
  profiler->Stop();
  TLPROFILERNODEPRIVATE* a = profiler->current;
  EXPECT_STREQ(a->name, "A");
  EXPECT_EQ(b->parent, a);
  EXPECT_EQ(a->parent, &profiler->root);
  EXPECT_EQ(a->depth, 1);
  EXPECT_EQ(b->depth, 2);
  EXPECT_FLOAT_EQ(b->total, 0.030f);
  ticks = 100;
  profiler->Stop();
  EXPECT_EQ(profiler->current, &profiler->root);
  EXPECT_FLOAT_EQ(a->total, 0.100f);
  EXPECT_EQ(Children(*a), std::vector<TLPROFILERNODEPRIVATE*>{b});
}

TEST_F(ProfilerTest, RecursionCountsEveryCallAndMeasuresOnce) {
  // Starting a section that is already current only raises its RecursionCounter. The inner Stop
  // lowers it without measuring, and the outer Stop times 100 to 300, which is 0.200 s, over 2
  // calls. No child node is made.
  static const char name[] = "Recursive";
  ticks = 100;
  profiler->Start(name);
  TLPROFILERNODEPRIVATE* node = profiler->current;
  ticks = 150;
  profiler->Start(name);
  EXPECT_EQ(profiler->current, node);
  EXPECT_EQ(node->RecursionCounter, 2);
  ticks = 170;
  profiler->Stop();
  EXPECT_EQ(profiler->current, node);
  EXPECT_EQ(node->total, 0.0f);
  ticks = 300;
  profiler->Stop();
  EXPECT_EQ(profiler->current, &profiler->root);
  EXPECT_EQ(node->calls, 2);
  EXPECT_FLOAT_EQ(node->total, 0.200f);
  EXPECT_EQ(node->children.Count, 0);
}

TEST_F(ProfilerTest, ResetEndsThePeriod) {
  static const char kept[] = "Kept";
  // The two runs add 250 + 50 = 300 ticks. ResetTimer moves calls and total into lastCalls and
  // lastTotal, then zeroes them, so a second reset copies the zeros over.
  Section(kept, 0, 250);
  Section(kept, 300, 350);
  profiler->ResetTimer();
  TLPROFILERNODEPRIVATE* node = Children(profiler->root)[0];
  EXPECT_EQ(node->lastCalls, 2);
  EXPECT_FLOAT_EQ(node->lastTotal, 0.300f);
  EXPECT_EQ(node->calls, 0);
  EXPECT_EQ(node->total, 0.0f);
  profiler->ResetTimer();
  EXPECT_EQ(node->lastCalls, 0);
  EXPECT_EQ(node->lastTotal, 0.0f);
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(ProfilerTest, ResetWhileASectionRunsIsReported) {
  // A reset while a section is open reports it and forces that node's RecursionCounter back to 0.
  profiler->Start("Running");
  TLPROFILERNODEPRIVATE* node = profiler->current;
  profiler->ResetTimer();
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_EQ(recorder.reports[0].condition, "RecursionCounter != 0");
  EXPECT_EQ(recorder.reports[0].message, "[TLProfiler] ResetTimer has a Recursif counter != 0");
  EXPECT_EQ(node->RecursionCounter, 0);
}

TEST_F(ProfilerTest, PeriodLengthAndFrames) {
  // The period runs from the reset at 500 to the query at 2000, which is 1.5 s. frameCount counts
  // NextFrame calls since the last reset.
  ticks = 500;
  profiler->ResetTimer();
  profiler->NextFrame();
  profiler->NextFrame();
  EXPECT_EQ(profiler->frameCount, 2);
  ticks = 2000;
  EXPECT_FLOAT_EQ(profiler->GetTimeSinceReset(), 1.5f);
  profiler->ResetTimer();
  EXPECT_EQ(profiler->frameCount, 0);
  EXPECT_EQ(profiler->GetTimeSinceReset(), 0.0f);
}

TEST_F(ProfilerTest, DumpOfTheRootAlone) {
  // The root is never started itself, so it shows 0 calls and no time.
  EXPECT_EQ(Dump(),
            "\n--------------- TLProfiler DUMP ---------------\n\n"
            "TLProfiler - Calls: 0 TotalTime: 0.00000\n"
            "\n------------------------------------------------\n");
}

TEST_F(ProfilerTest, DumpShowsTheLastPeriodIndentedByDepth) {
  static const char frame[] = "Frame";
  static const char draw[] = "Draw";
  static const char idle[] = "Idle";
  // Frame runs 0 to 100 (0.1 s) and Update runs 10 to 30 (0.02 s). Draw is timed from its outer
  // Start at 30 to its Stop at 60 (0.03 s), and its nested recursive call adds a call but no time.
  // Idle runs 100 to 101 (0.001 s). Dump prints the last period, one tab per depth.
  ticks = 0;
  profiler->Start(frame);
  Section("Update", 10, 30);
  ticks = 30;
  profiler->Start(draw);
  Section(draw, 35, 40);  // recursion: measured from the outer Start
  ticks = 60;
  profiler->Stop();
  ticks = 100;
  profiler->Stop();
  Section(idle, 100, 101);
  profiler->ResetTimer();
  Section(idle, 200, 300);  // the running period is not dumped

  EXPECT_EQ(Dump(),
            "\n--------------- TLProfiler DUMP ---------------\n\n"
            "TLProfiler - Calls: 0 TotalTime: 0.00000\n"
            "\tFrame - Calls: 1 TotalTime: 0.10000\n"
            "\t\tUpdate - Calls: 1 TotalTime: 0.02000\n"
            "\t\tDraw - Calls: 2 TotalTime: 0.03000\n"
            "\tIdle - Calls: 1 TotalTime: 0.00100\n"
            "\n------------------------------------------------\n");

  profiler->ResetTimer();
  // After this reset the last period is the one holding only Idle's second run, so Frame shows
  // zeros.
  EXPECT_NE(Dump().find("\tFrame - Calls: 0 TotalTime: 0.00000\n"), std::string::npos);
}

TEST_F(ProfilerTest, SectionWithoutANameIsReportedOnce) {
  // A null name is reported only the first time. Both calls land on one child named "NULL", so
  // they share a single name pointer.
  Section(nullptr, 0, 10);
  Section(nullptr, 10, 20);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_EQ(recorder.reports[0].condition, "true");
  EXPECT_EQ(recorder.reports[0].message, "[TLProfiler] NULL Name for profiler not allowed");
  std::vector<TLPROFILERNODEPRIVATE*> children = Children(profiler->root);
  ASSERT_EQ(children.size(), 1u);
  EXPECT_STREQ(children[0]->name, "NULL");
  EXPECT_EQ(children[0]->calls, 2);
}

TEST_F(ProfilerTest, StopWithoutStartIsReportedAtTheReset) {
  // Stop at the root does not move current and reports nothing at once. The imbalance is only
  // caught by the next ResetTimer, which reports it and zeroes the root's counter.
  profiler->Stop();
  EXPECT_EQ(profiler->current, &profiler->root);
  EXPECT_TRUE(recorder.reports.empty());
  profiler->ResetTimer();
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].condition, "RecursionCounter != 0");
  EXPECT_EQ(profiler->root.RecursionCounter, 0);
}

TEST_F(ProfilerTest, ScopeGuardTimesItsScope) {
  {
    // The guard starts its section on construction and stops it on destruction. Inner closes at 5
    // (0.005 s) and outer at 8 (0.008 s).
    ticks = 0;
    TLPROFILERNODEPOINTER outer("Outer");
    {
      TLPROFILERNODEPOINTER inner("Inner");
      ticks = 5;
    }
    ticks = 8;
  }
  EXPECT_EQ(profiler->current, &profiler->root);
  TLPROFILERNODEPRIVATE* outer = Children(profiler->root)[0];
  EXPECT_FLOAT_EQ(outer->total, 0.008f);
  EXPECT_FLOAT_EQ(Children(*outer)[0]->total, 0.005f);
}

TEST(ProfilerScopeGuard, DoesNothingWithoutAProfiler) {
  // No fixture profiler exists here, so the guard has no profiler to time with and must construct
  // and destruct quietly.
  ASSERT_EQ(TLProfiler, nullptr);
  TLPROFILERNODEPOINTER section("Nowhere");
}

TEST(ProfilerTickRate, IsTheCounterFrequencyAskedOnce) {
  static int asked;
  asked = 0;
  // The frequency function counts its calls. GetTickRate keeps the first answer, so asked stays 1.
  // Clearing the counter falls back to the platform rate.
  TLPROFILERPRIVATE::SetCounter(TestCounter::Ticks, [] { return ++asked, int64_t{2000}; });
  EXPECT_EQ(TLPROFILERPRIVATE::GetTickRate(), 2000.0f);
  EXPECT_EQ(TLPROFILERPRIVATE::GetTickRate(), 2000.0f);
  EXPECT_EQ(asked, 1);
  TLPROFILERPRIVATE::SetCounter(nullptr, nullptr);
  EXPECT_EQ(TLPROFILERPRIVATE::GetTickRate(), 1e9f);  // the platform's nanosecond counter
}

TEST(ProfilerTickRate, FailedOrZeroFrequencyIsReportedAndNotAskedAgain) {
  struct Case {
    int64_t frequency;
    std::vector<std::string> conditions;
  };
  // With -1, an extra report with condition "bo == FALSE" comes first; with 0, only the
  // zero-frequency report appears. Either way the rate is 0, and the second GetTickRate call adds
  // no reports.
  for (const Case& c : {Case{-1, {"bo == FALSE", "_CPUFrequency == 0.0f"}}, Case{0, {"_CPUFrequency == 0.0f"}}}) {
    SCOPED_TRACE(c.frequency);
    ReportRecorder recorder;
    TestCounter counter;
    testFrequency = c.frequency;
    EXPECT_EQ(TLPROFILERPRIVATE::GetTickRate(), 0.0f);
    EXPECT_EQ(TLPROFILERPRIVATE::GetTickRate(), 0.0f);
    std::vector<std::string> conditions, messages;
    for (const auto& report : recorder.reports) {
      EXPECT_EQ(report.level, 1);
      conditions.push_back(report.condition);
      messages.push_back(report.message);
    }
    EXPECT_EQ(conditions, c.conditions);
    EXPECT_EQ(messages.back(), "[TLProfiler] _CPUFrequency incorrect value of 0");
    if (c.frequency < 0) {
      EXPECT_EQ(messages.front(), "[TLProfiler] _CPUFrequency hardware not supported");
    }
  }
}

}  // namespace
