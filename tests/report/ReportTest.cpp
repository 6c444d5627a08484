// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "engine/report/TLReport.h"
#include "engine/report/TLReportTesting.h"
#include "tests/report/Sites.h"
#include "tests/support/TestSupport.h"

namespace {

// Answers 1 and 3 go on, 2 ignores the site and lists it, 0 adds the skipped note to the line.
TEST(ReportProcess, DialogAnswersDecideWhatHappens) {
  struct Case {
    int answer;
    bool ignoredAfter;
    bool skippedLine;
  };
  for (Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, false, false}, Case{0, false, true}}) {
    SCOPED_TRACE(c.answer);
    // The recorder keeps each dialog request and beep and answers with c.answer.
    ReportRecorder recorder(c.answer);
    TLREPORT& site = NewSite(1);
    DebugCapture output;
    site.Process("x == 0", "[Test] x is zero");

    std::string expected = std::string("game/site.cpp(") + std::to_string(site.line) + "): [Test] x is zero\n";
    if (c.skippedLine) expected += "* Error Automatically Skipped *\n";
    EXPECT_EQ(output.Text(), expected);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].condition, "x == 0");
    // Each beep is recorded with the report's level, here 1.
    EXPECT_EQ(recorder.beeps, std::vector<int>{1});
    EXPECT_EQ(site.ignored, c.ignoredAfter);
    if (c.ignoredAfter) {
      EXPECT_EQ(TLReportIgnored(0), &site);
    }
  }
}

TEST(ReportProcess, NullTextsAreReportedAndTheReportGoesOnWithout) {
  ReportRecorder recorder;
  TLREPORT& site = NewSite(1);
  // Process given null texts gives three reports: one per null text, then the report itself with
  // both texts empty.
  site.Process(nullptr, nullptr);
  // A site made with no file name adds a fourth report and keeps "" as its file.
  TLREPORT nameless(nullptr, 7, 0);
  ASSERT_EQ(recorder.reports.size(), 4u);
  EXPECT_EQ(recorder.reports[0].condition, "conditionText == NULL");
  EXPECT_EQ(recorder.reports[0].message, "[TLReport] NULL condition given to Process");
  EXPECT_EQ(recorder.reports[1].message, "[TLReport] NULL message given to Process");
  EXPECT_EQ(recorder.reports[2].condition, "");
  EXPECT_EQ(recorder.reports[2].message, "");
  EXPECT_EQ(recorder.reports[2].line, site.line);
  EXPECT_EQ(recorder.reports[3].message, "[TLReport] NULL file name given to a report site");
  EXPECT_STREQ(nameless.file, "");
}

TEST(ReportProcess, IgnoredSiteStaysSilent) {
  ReportRecorder recorder(2);
  TLREPORT& site = NewSite(0);
  // Answer 2 ignores the site after this first report.
  site.Process("true", "first");
  DebugCapture output;
  site.Process("true", "second");
  EXPECT_EQ(output.Text(), "");
  EXPECT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.beeps.size(), 1u);
  // The ignored call still stores its texts, while writing, beeping and asking nothing.
  EXPECT_STREQ(site.message, "second");  // the texts are still stored
}

TEST(ReportWrite, OnlyTheLineIsWrittenWithoutBeepOrDialogAndAnIgnoredSiteWritesNothing) {
  ReportRecorder recorder;
  TLREPORT& site = NewSite(1);
  DebugCapture output;
  // Write stores the texts and writes the report line, with no beep and no dialog.
  site.Write("!usable", "[Test] cannot save x");
  EXPECT_EQ(output.Text(), "game/site.cpp(" + std::to_string(site.line) + "): [Test] cannot save x\n");
  EXPECT_STREQ(site.condition, "!usable");
  EXPECT_TRUE(recorder.reports.empty());
  EXPECT_TRUE(recorder.beeps.empty());

  site.ignored = true;
  DebugCapture later;
  site.Write("!usable", "[Test] cannot save y");
  EXPECT_EQ(later.Text(), "");
  // Clears the flag set above so the site is reported normally again.
  site.ignored = false;
}

// Green silences level 0 and yellow level 1; level 2 is never mass-ignored, even with both set.
TEST(ReportProcess, MassIgnoreFlagsTakeTheirLevelOnly) {
  struct Case {
    bool green, yellow;
    int level;
    bool ignored;
  };
  for (Case c : {Case{true, false, 0, true}, Case{true, false, 1, false}, Case{false, true, 1, true},
                 Case{false, true, 0, false}, Case{true, true, 2, false}}) {
    SCOPED_TRACE(c.level);
    // Answer 3 goes on, so a report that is not mass-ignored shows one dialog and stays enabled.
    ReportRecorder recorder(3);
    TLREPORT::IgnoreAllGreen = c.green;
    TLREPORT::IgnoreAllYellow = c.yellow;
    int listed = TLReportIgnoredCount();
    TLREPORT& site = NewSite(c.level);
    site.Process("true", "message");
    EXPECT_EQ(site.ignored, c.ignored);
    EXPECT_EQ(recorder.beeps.empty(), c.ignored);  // mass-ignored reports do not beep
    EXPECT_EQ(recorder.reports.empty(), c.ignored);
    EXPECT_EQ(TLReportIgnoredCount(), listed + (c.ignored ? 1 : 0));
    if (c.ignored) {
      // A mass-ignored site is placed first in the ignore list.
      EXPECT_EQ(TLReportIgnored(0), &site);  // newest first
    }
  }
}

TEST(ReportProcess, FullscreenBeepsAndWritesOnlyTheCondition) {
  ReportRecorder recorder(3);
  // In fullscreen only the condition is written and the bell rings; no dialog is asked.
  TLREPORT::Fullscreen = true;
  DebugCapture output;
  NewSite(1).Process("buffer == NULL", "[Test] no buffer");
  EXPECT_EQ(output.Text(), "buffer == NULL\n");
  EXPECT_EQ(recorder.beeps, std::vector<int>{1});
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(ReportProcess, LevelZeroBeepsAsWarning) {
  ReportRecorder recorder(3);
  NewSite(0).Process("true", "warning");
  NewSite(2).Process("true", "fatal");
  // The bell gets each report's level: 0 for the warning, 2 for the fatal error.
  EXPECT_EQ(recorder.beeps, (std::vector<int>{0, 2}));
}

TEST(ReportProcess, WithoutADialogEveryReportIsSkipped) {
  // With no recorder answering, the report counts as skipped and the note follows its line.
  DebugCapture output;
  NewSite(2).Process("true", "[Test] nobody answers");
  EXPECT_NE(output.Text().find("* Error Automatically Skipped *\n"), std::string::npos);
}

TEST(ReportProcess, SiteMacroMakesOneObjectPerSite) {
  ReportRecorder recorder(3);
  // Both loop passes go through the one object the macro makes at this line, so both reports share
  // a line; the file is the path as compiled.
  for (int i = 0; i < 2; ++i) TL_REPORT(1, "i >= 0", "[Test] from the macro");
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].line, recorder.reports[1].line);
  EXPECT_EQ(recorder.reports[0].file, "tests/report/ReportTest.cpp");
  EXPECT_EQ(recorder.reports[0].message, "[Test] from the macro");
}

// Restores the default policy when it goes, so that the other tests see the dialog.
struct PolicyScope {
  // Passing an empty callback sets the policy back to Dialog, as checked further down.
  ~PolicyScope() { TLSetReportCallback({}); }
};

TEST(ReportPolicy, EachPolicyReachesItsOwnPlaceOnly) {
  struct Case {
    TLReportPolicy policy;
    bool dialog;  // the dialog is asked (and the bell rings)
    bool line;    // the report's line is written
    bool callback;
  };
  // Dialog rings and asks and writes the line; Line writes only the line; Callback only hands the
  // line to the function.
  for (Case c : {Case{TLReportPolicy::Dialog, true, true, false}, Case{TLReportPolicy::Line, false, true, false},
                 Case{TLReportPolicy::Callback, false, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.policy));
    PolicyScope scope;
    std::vector<std::string> told;
    // Setting a callback also switches the policy to Callback, which TLGetReportPolicy confirms.
    if (c.policy == TLReportPolicy::Callback)
      TLSetReportCallback([&](const TLReportEntry& report) { told.push_back(report.text); });
    else
      TLSetReportPolicy(c.policy);
    EXPECT_EQ(TLGetReportPolicy(), c.policy);
    ReportRecorder recorder(3);
    TLREPORT& site = NewSite(1);
    DebugCapture output;
    site.Process("port busy", "[Test] cannot listen");

    std::string line = "game/site.cpp(" + std::to_string(site.line) + "): [Test] cannot listen";
    EXPECT_EQ(output.Text(), c.line ? line + "\n" : "");
    EXPECT_EQ(recorder.reports.size(), c.dialog ? 1u : 0u);
    EXPECT_EQ(recorder.beeps.size(), c.dialog ? 1u : 0u);
    // report.text is the written line without its newline.
    EXPECT_EQ(told, c.callback ? std::vector<std::string>{line} : std::vector<std::string>{});
  }
}

TEST(ReportPolicy, TheCallbackGetsTheTextsAndTheSeverity) {
  PolicyScope scope;
  std::vector<TLReportEntry> told;
  std::vector<std::string> texts;
  TLSetReportCallback([&](const TLReportEntry& report) {
    told.push_back(report);
    texts.push_back(std::string(report.levelName) + "|" + report.condition + "|" + report.message);
  });
  for (int level : {0, 1, 2}) NewSite(level).Process("x < 0", "[Test] negative");
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(texts, (std::vector<std::string>{"Warning|x < 0|[Test] negative", "Error|x < 0|[Test] negative",
                                             "Fatal Error|x < 0|[Test] negative"}));
  EXPECT_EQ(told[2].level, 2);
  EXPECT_STREQ(told[2].file, "game/site.cpp");
}

TEST(ReportPolicy, AReportMadeInsideTheCallbackIsWrittenInsteadOfWaitingForItsTurn) {
  PolicyScope scope;
  int told = 0;
  TLREPORT& inner = NewSite(1);
  TLSetReportCallback([&](const TLReportEntry&) {
    ++told;
    // This report comes while the callback is still running; instead of calling the callback again
    // it writes its line, so told stays 1 and only the inner line appears.
    inner.Process("true", "[Test] from the callback");
  });
  DebugCapture output;
  NewSite(1).Process("true", "[Test] outer");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(output.Text(), "game/site.cpp(" + std::to_string(inner.line) + "): [Test] from the callback\n");
}

TEST(ReportPolicy, IgnoredAndMassIgnoredSitesStaySilentUnderEveryPolicy) {
  for (TLReportPolicy policy : {TLReportPolicy::Line, TLReportPolicy::Callback}) {
    SCOPED_TRACE(static_cast<int>(policy));
    PolicyScope scope;
    int told = 0;
    // The callback is set first and the policy after it, so each pass runs under the policy chosen
    // for it with a function present.
    TLSetReportCallback([&](const TLReportEntry&) { ++told; });
    TLSetReportPolicy(policy);
    ReportRecorder recorder;
    TLREPORT& site = NewSite(1);
    site.ignored = true;
    TLREPORT::IgnoreAllGreen = true;
    TLREPORT& green = NewSite(0);
    DebugCapture output;
    site.Process("true", "[Test] ignored");
    green.Process("true", "[Test] mass-ignored");
    EXPECT_EQ(output.Text(), "");
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(green.ignored);
    site.ignored = false;
  }
}

TEST(ReportPolicy, CallbackWithoutAFunctionWritesTheLineAndAnEmptyFunctionRestoresTheDialog) {
  PolicyScope scope;
  TLSetReportCallback({});
  EXPECT_EQ(TLGetReportPolicy(), TLReportPolicy::Dialog);
  // The Callback policy with an empty function falls back to writing the line, and no dialog is
  // asked.
  TLSetReportPolicy(TLReportPolicy::Callback);
  ReportRecorder recorder;
  TLREPORT& site = NewSite(2);
  DebugCapture output;
  site.Process("true", "[Test] nobody listens");
  EXPECT_EQ(output.Text(), "game/site.cpp(" + std::to_string(site.line) + "): [Test] nobody listens\n");
  EXPECT_TRUE(recorder.reports.empty());
}

using ReportExitDeathTest = testing::Test;

TEST_F(ReportExitDeathTest, ExitProgramEndsWithCodeOneAndLaterReportsWriteTheirCondition) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Later {
    // A static object's destructor runs while the program exits, after the report below has ended
    // it.
    TLREPORT site{"later.cpp", 1, 1};
    ~Later() { site.Process("written during exit", "never shown"); }
  };
  EXPECT_EXIT(
      {
        static Later later;
        ReportRecorder recorder(4);
        NewSite(1).Process("true", "[Test] the user quits");
      },
      testing::ExitedWithCode(1), "written during exit\n(.|\n)*Viz TLReport Closed Normally");
}

}  // namespace
