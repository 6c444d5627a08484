// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The report dialog's logic with a scripted user: what it shows, what its controls change, and
// the texts it hands to the clipboard and to the mail program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/report/TLReport.h"
#include "engine/report/TLReportDesktop.h"
#include "engine/report/TLReportTesting.h"
#include "engine/reportdialog/TLReportDialog.h"
#include "tests/report/Sites.h"
#include "tests/support/TestSupport.h"

namespace {

using Shown = platform::ReportDialogContent;
using Controls = platform::ReportDialogOwner;
using Rows = std::vector<std::string>;

// The user in front of each dialog: runs the next step given, or presses "Continue".
class ScriptedUser {
 public:
  using Step = std::function<int(const Shown&, Controls&)>;

  // Each ScriptedUser resets the three shared mass-ignore and fullscreen flags, silences the beep
  // and installs itself as the dialog, so a test starts from the same state whatever ran before
  // it.
  ScriptedUser() {
    ClearFlags();
    TLReportSetBeep([](int) {});
    TLReportSetScriptedDialog([this](const Shown& shown, Controls& controls) {
      ++dialogs;
      // The step is taken out before it runs, so it answers one dialog only; any later dialog,
      // including one raised while the step runs, finds no step and gets 3, the Continue of the
      // class comment.
      Step step = std::move(next);
      // A moved-from std::function holds no guaranteed value, so it is cleared explicitly for the
      // next dialog to see no step.
      next = nullptr;
      return step ? step(shown, controls) : 3;
    });
  }
  // Removes the hooks and clears the flags again, so that tests running after this one get no
  // scripted answers and see no flags left set by it.
  ~ScriptedUser() {
    TLReportSetScriptedDialog(nullptr);
    TLReportSetBeep(nullptr);
    ClearFlags();
  }
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // Processes site with the step as the user's part in its dialog.
  void Report(TLREPORT& site, Step step, const char* condition = "x == 0", const char* message = "[Test] message") {
    next = std::move(step);
    // The site also writes its report line; capturing it here keeps that line out of the test's
    // output.
    DebugCapture quiet;
    site.Process(condition, message);
  }

  int dialogs = 0;

 private:
  // These flags are static members of TLREPORT, shared by every site, so one test's checkbox
  // clicks would otherwise reach every later report.
  static void ClearFlags() { TLREPORT::IgnoreAllGreen = TLREPORT::IgnoreAllYellow = TLREPORT::Fullscreen = false; }
  Step next;
};

// An ignore-list row as the dialog shows it: the file, a colon, a tab and the line, e.g.
// "game/site.cpp: \t42".
std::string Row(const TLREPORT& site) { return std::string(site.file) + ": \t" + std::to_string(site.line); }

TEST(ReportDialog, ShowsTheReportWithItsLevel) {
  struct Case {
    int level, colour;
    const char* name;
  };
  // Level 7 checks that a level above 2 keeps colour 2 but is named "Priority" rather than "Fatal
  // Error".
  for (Case c : {Case{0, 0, "Warning"}, Case{1, 1, "Error"}, Case{2, 2, "Fatal Error"}, Case{7, 2, "Priority"}}) {
    SCOPED_TRACE(c.level);
    ScriptedUser user;
    TLREPORT& site = NewSite(c.level);
    Shown shown;
    user.Report(site, [&](const Shown& s, Controls&) { shown = s; return platform::kReportContinue; }, "count > 0", "[Test] too many");
    EXPECT_EQ(shown.colour, c.colour);
    EXPECT_EQ(shown.levelName, c.name);
    EXPECT_EQ(shown.message, "[Test] too many");
    // The detail texts come with their labels, "Test: ", "File: " and "Line: ", already prefixed.
    EXPECT_EQ(shown.test, "Test: count > 0");
    EXPECT_EQ(shown.file, "File: game/site.cpp");
    EXPECT_EQ(shown.line, "Line: " + std::to_string(site.line));
  }
}

TEST(ReportDialog, IgnoreListShowsIgnoredSitesNewestFirstAndDoubleClickReEnablesOne) {
  ScriptedUser user;
  // The ignore list is global and may still hold sites from earlier tests, so counts here are
  // taken relative to its size now.
  int listed = TLReportIgnoredCount();
  TLREPORT& older = NewSite(1);
  TLREPORT& newer = NewSite(1);
  user.Report(older, [](const Shown&, Controls&) { return platform::kReportIgnoreAndContinue; });
  user.Report(newer, [](const Shown&, Controls&) { return platform::kReportIgnoreAndContinue; });

  Rows shown, afterBadClicks, afterFirstRow;
  user.Report(NewSite(0), [&](const Shown& s, Controls& controls) {
    shown = s.ignoreList;
    // Row -1 and row size() both lie outside the list; the dialog ignores such clicks and just
    // returns the list unchanged.
    controls.ReEnableIgnored(-1);
    afterBadClicks = controls.ReEnableIgnored(static_cast<int>(s.ignoreList.size()));
    // Row 0 is the newest ignored site, so this click re-enables newer and drops it from the list.
    afterFirstRow = controls.ReEnableIgnored(0);
    return platform::kReportContinue;
  });
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(Rows(shown.begin(), shown.begin() + 2), (Rows{Row(newer), Row(older)}));
  EXPECT_EQ(afterBadClicks, shown);  // a click on no row only refills the list
  EXPECT_EQ(afterFirstRow, Rows(shown.begin() + 1, shown.end()));
  EXPECT_FALSE(newer.ignored);
  EXPECT_TRUE(older.ignored);
  EXPECT_EQ(TLReportIgnoredCount(), listed + 1);

  int before = user.dialogs;
  user.Report(newer, nullptr);
  user.Report(older, nullptr);
  // newer shows its dialog again, while older stays ignored and is passed over silently, so the
  // count grows by one.
  EXPECT_EQ(user.dialogs, before + 1);  // only the re-enabled site shows its dialog again
}

TEST(ReportDialog, CheckBoxesShowTheFlagsAndAffectOnlyTheFollowingReports) {
  ScriptedUser user;
  TLREPORT& current = NewSite(0);
  user.Report(current, [](const Shown& s, Controls& controls) {
    EXPECT_FALSE(s.ignoreAllGreen);
    EXPECT_FALSE(s.ignoreAllYellow);
    controls.ToggleIgnoreAllGreen();
    controls.ToggleIgnoreAllYellow();
    // Toggling flips the flag each time: green ends set, yellow set then cleared.
    controls.ToggleIgnoreAllYellow();  // a second click clears the box again
    return platform::kReportContinue;
  });
  // The checkboxes change only the flags; the report whose dialog set them is not itself ignored.
  EXPECT_FALSE(current.ignored);
  EXPECT_TRUE(TLREPORT::IgnoreAllGreen);
  EXPECT_FALSE(TLREPORT::IgnoreAllYellow);

  int before = user.dialogs;
  TLREPORT& nextGreen = NewSite(0);
  user.Report(nextGreen, nullptr);
  // With IgnoreAllGreen set, a new level-0 site gets no dialog; it is marked ignored and put first
  // in the ignore list instead.
  EXPECT_EQ(user.dialogs, before);
  EXPECT_TRUE(nextGreen.ignored);
  EXPECT_EQ(TLReportIgnored(0), &nextGreen);

  // A level-1 report still shows a dialog, because only the yellow flag would silence it, and the
  // dialog shows the green box as ticked.
  user.Report(NewSite(1), [](const Shown& s, Controls&) {
    EXPECT_TRUE(s.ignoreAllGreen);
    EXPECT_FALSE(s.ignoreAllYellow);
    return platform::kReportContinue;
  });
  EXPECT_EQ(user.dialogs, before + 1);
}

TEST(ReportDialog, ClipboardTextOfAnError) {
  ScriptedUser user;
  TLREPORT& site = NewSite(1);
  std::string text;
  user.Report(site, [&](const Shown&, Controls& controls) { text = controls.ClipboardText(); return platform::kReportContinue; },
              "buffer == NULL", "[TLSprite] no buffer");
  // The clipboard text is "[Level] Condition: cond", a newline, then "file(line): message".
  EXPECT_EQ(text, "[Error] Condition: buffer == NULL\ngame/site.cpp(" + std::to_string(site.line) +
                      "): [TLSprite] no buffer");
}

TEST(ReportDialog, LongTextsAreCutToTheDialogBuffer) {
  ScriptedUser user;
  std::string message(3000, 'm');
  std::string text;
  user.Report(NewSite(1), [&](const Shown&, Controls& controls) { text = controls.ClipboardText(); return platform::kReportContinue; },
              "true", message.c_str());
  // A 3000-character message comes out as exactly 1023 characters of clipboard text.
  EXPECT_EQ(text.size(), 1023u);
}

// The mail link as the dialog builds it, with the configuration file of a fresh folder.
std::string MailLink(int level, const char* condition, const char* message, const std::string& config,
                     int* line) {
  TemporaryFolder folder;
  // An empty config writes no file at all, so the link is built with no address configured.
  if (!config.empty()) folder.Write("TLConfig.ini", config);
  // The working directory moves into the fresh folder, so the default "./TLConfig.ini" path reads
  // the file written just above.
  CurrentFolder inside(folder.Path());
  ScriptedUser user;
  TLREPORT& site = NewSite(level);
  *line = site.line;
  std::string link;
  user.Report(site, [&](const Shown&, Controls& controls) { link = controls.MailLink(); return platform::kReportContinue; }, condition,
              message);
  return link;
}

TEST(ReportDialog, MailLinkCarriesTheReportInItsSubjectAndBody) {
  int line = 0;
  std::string link = MailLink(1, "x == 0", "[Test] zero", "", &line);
  // Every reserved character is percent-encoded: "[" as %5B, space as %20, ":" as %3A, "=" as %3D,
  // newline as %0A, "/" as %2F, "(" as %28. With no address the link starts "mailto:?".
  EXPECT_EQ(link, "mailto:?subject=TLREPORT%20%5BError%5D&body=Condition%3A%20x%20%3D%3D%200%0A%0A"
                  "game%2Fsite.cpp%28" + std::to_string(line) + "%29%3A%20%5BTest%5D%20zero");

  // The section and key here are lower case, with a ";" comment line before them, and still give
  // the address, so neither their case nor the comment stops the lookup.
  link = MailLink(2, "true", "m", "; reports\n[tlreport]\nmailaddress = dev@example.org\n", &line);
  EXPECT_EQ(link.rfind("mailto:dev@example.org?subject=TLREPORT%20%5BFatal%20Error%5D&body=", 0), 0u) << link;
}

TEST(ReportDialog, TheMailAddressComesFromTheUsersConfigurationOverTheShippedOne) {
  TemporaryFolder folder;
  std::string shipped = folder.Write("shipped.ini", "[TLReport]\nMailAddress=shipped@example.org\n");
  std::string user = folder.Path() + "/user.ini";
  // user.ini does not exist yet, so the first link takes the shipped address; once user.ini is
  // written, its address wins.
  TLReportUseConfigFiles(shipped.c_str(), user.c_str());
  int line = 0;
  EXPECT_EQ(MailLink(1, "true", "m", "", &line).rfind("mailto:shipped@example.org?", 0), 0u);
  folder.Write("user.ini", "[TLReport]\nMailAddress=user@example.org\n");
  EXPECT_EQ(MailLink(1, "true", "m", "", &line).rfind("mailto:user@example.org?", 0), 0u);
  // Sets both paths back to the default, so later tests read TLConfig.ini from their working
  // directory again.
  TLReportUseConfigFiles("./TLConfig.ini", "./TLConfig.ini");
}

TEST(ReportDialog, NoReportTextOrAddressAddsFieldsToTheMailLink) {
  struct Case {
    const char* condition;
    const char* message;
    const char* address;
    const char* expectedPart;
  };
  // Each text holds characters that would start a new link field or header, "&", "=", "?", "#", CR
  // and LF, and each must come out encoded; the configured address is encoded too, keeping its
  // "@"; the byte 0xE9 comes out as the UTF-8 pair %C3%A9.
  for (Case c : {
           Case{"a & b", "[Test] x&cc=evil@example.org", "dev@example.org", "x%26cc%3Devil@example.org"},
           Case{"?subject=x", "#fragment 100%", "dev@example.org", "%3Fsubject%3Dx"},
           Case{"true", "line\r\nBcc: evil@example.org", "dev@example.org", "line%0D%0ABcc%3A%20evil"},
           Case{"true", "caf\xe9", "dev@example.org", "caf%C3%A9"},  // 8-bit text goes as UTF-8
           Case{"true", "m", "dev@example.org?bcc=evil@example.org&x=#", "dev@example.org%3Fbcc%3Devil@"},
       }) {
    SCOPED_TRACE(c.message);
    int line = 0;
    std::string link = MailLink(1, c.condition, c.message,
                                std::string("[TLReport]\nMailAddress=") + c.address + "\n", &line);
    EXPECT_NE(link.find(c.expectedPart), std::string::npos) << link;
    // The only "?" and the only "&" are the ones before subject and before body; no raw "#",
    // space, CR or LF remains anywhere.
    EXPECT_EQ(link.find('?'), link.rfind('?')) << link;
    EXPECT_EQ(link.find('&'), link.rfind('&')) << link;
    EXPECT_EQ(link.find_first_of("# \r\n"), std::string::npos) << link;
  }
}

TEST(ReportDialog, WithoutTheDialogLibraryNoStackIsMade) {
  ScriptedUser user;
  // The "untouched" row shows whether the step ran at all: an empty stack means the dialog content
  // held no rows.
  Rows stack = {"untouched"};
  user.Report(NewSite(1), [&](const Shown& s, Controls&) { stack = s.callStack; return platform::kReportContinue; });
  EXPECT_TRUE(stack.empty());
}

// The call stack shown for a report with the dialog library in, innermost first.
Rows CallStackOfAReport() {
  ScriptedUser user;
  Rows stack;
  // Calling TLReportShowDialogs brings in the dialog library, which fills callStack.
  TLReportShowDialogs();
  user.Report(NewSite(1), [&](const Shown& s, Controls&) { stack = s.callStack; return platform::kReportContinue; });
  // TLReportUseDesktop(nullptr) afterwards, so the dialog library does not stay set up for later
  // tests in the process.
  TLReportUseDesktop(nullptr);
  return stack;
}

TEST(ReportDialog, CallStackStartsAtTheReportSite) {
  Rows stack = CallStackOfAReport();
  ASSERT_GE(stack.size(), 3u);
  // The first row is ScriptedUser::Report, which called Process, then this helper and this test,
  // unless the compiler inlined one of them into the next.
  EXPECT_NE((stack[0] + stack[1] + stack[2]).find("CallStackStartsAtTheReportSite_Test::TestBody()"), std::string::npos)
      << stack[0] << "\n" << stack[1] << "\n" << stack[2];
  // No row names the dialog code itself; the stack begins at the report site.
  for (const std::string& row : stack) EXPECT_EQ(row.find("ShowReportDialog"), std::string::npos) << row;
}

TEST(ReportDialog, CallStackRowsNameTheirSourceLinesWhereTheCodeHasDebugInformation) {
#ifndef TL_TEST_DEBUG_INFO
  // Without TL_TEST_DEBUG_INFO defined, the rows carry no file names to check.
  GTEST_SKIP() << "this build compiles without debug information (no -g in its flags): its call stacks name "
                  "functions but no source lines";
#endif
  Rows stack = CallStackOfAReport();
  ASSERT_FALSE(stack.empty());
  EXPECT_NE(stack[0].find("ReportDialogTest.cpp:"), std::string::npos) << stack[0];
}

using ReportDialogDeathTest = testing::Test;

TEST_F(ReportDialogDeathTest, WithoutADisplayTheDialogCountsAsSkipped) {
  // The threadsafe style runs the death test in a freshly started copy of the test program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // All display variables are removed and GDK_BACKEND forces X11, so opening the dialog finds no
  // display; the report is then written with the skipped note and the program goes on to exit with
  // 0.
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("TESSALOOM_NO_DIALOG");
        setenv("GDK_BACKEND", "x11", 1);
        TLReportShowDialogs();
        TLReportSetBeep([](int) {});
        NewSite(2).Process("true", "[Test] nobody sees this");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "\\(.*\\): \\[Test\\] nobody sees this\n\\* Error Automatically Skipped \\*\n");
}

}  // namespace
