// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLReport: the error-reporting facility of the engine.
//
// Every module states its error conditions at fixed report sites. A site owns one function-local
// static TLREPORT (made the first time execution reaches it, with the site's file, line and level)
// and calls Process with the condition's text and a message when the condition holds:
//
//   if (TLDisplay == nullptr) TL_REPORT(2, "TLDisplay == NULL", "[TL Core Engine] No TLDisplay created");
//
// Depending on the level and on what the user chose before, the report is dropped, written to the
// debug output, or shown in the report dialog, where the user continues, ignores the site from now
// on, breaks into the debugger or ends the program. Process returns in every case but the last.
#pragma once
#include <functional>

#include "engine/common/TLExport.h"

class TL_API TLREPORT {
 public:
  // Levels: 0 "Warning" (green), 1 "Error" (yellow), 2 "Fatal Error" (red). A null file is
  // reported and kept as "".
  TLREPORT(const char* file, int line, int level);
  ~TLREPORT();
  TLREPORT& operator=(const TLREPORT& other);

  // Stores condition and message (not copied: they must outlive the call) and reports them. A null
  // text is reported on its own and the report goes on with "" in its place.
  void Process(const char* condition, const char* message);
  // Stores them and only writes the report's line to the debug output: no beep, no dialog (under
  // the Callback policy, below, the callback gets it instead). For failures that the program
  // shows its user itself (a file the user named that cannot be written) or that a call hands
  // back to its caller. A site the user ignored writes nothing.
  void Write(const char* condition, const char* message);

  const char* condition = nullptr;  // of the last Process
  const char* message = nullptr;    // of the last Process
  const char* file;
  int line;
  int level;
  bool ignored = false;  // once true, Process does nothing until the user re-enables the site

  // Shared by every library; false at load; any client may set them.
  static bool IgnoreAllGreen;   // level-0 reports join the ignore list silently
  static bool IgnoreAllYellow;  // level-1 reports join the ignore list silently
  static bool Exiting;          // set by "Exit Program": reports only write their condition text
  static bool Fullscreen;       // no dialog: reports only write their condition text
};

// One report site: a static report object for this place in the source, processed at once.
#define TL_REPORT(level, conditionText, messageText) TL_REPORT_SITE(level, Process, conditionText, messageText)
// A report site that only writes its line (see TLREPORT::Write).
#define TL_REPORT_LINE(level, conditionText, messageText) TL_REPORT_SITE(level, Write, conditionText, messageText)

// Where a site's report object is made and used.
#define TL_REPORT_SITE(level, use, conditionText, messageText)             \
  do {                                                                     \
    static TLREPORT tlReportSite(__FILE__, __LINE__, (level));             \
    tlReportSite.use((conditionText), (messageText));                      \
  } while (0)

// True, after a report, when text is null: the guard of an operation that refuses a null text.
//
//   if (TL_NULL_TEXT(key, "[TL Config] NULL key refused by GetBool")) return defaultValue;
#define TL_NULL_TEXT(text, messageText)             \
  [&] {                                             \
    if ((text) != nullptr) return false;            \
    TL_REPORT(1, #text " == NULL", (messageText));  \
    return true;                                    \
  }()

// The configuration files the report dialog reads its mail address from: the user's when it
// exists, else the shipped one. Until this is called both are "./TLConfig.ini".
TL_API void TLReportUseConfigFiles(const char* shippedFile, const char* userFile);

// How reports reach the program's user, chosen by the program (sites ignored one by one or by a
// mass-ignore flag stay silent under every policy, and after "Exit Program" reports only write
// their condition text):
// - Dialog, the default: the bell and the report dialog, as described above. With no display, or
//   with TESSALOOM_NO_DIALOG=1 in the environment, no dialog is shown: the report is written as
//   its line followed by "* Error Automatically Skipped *" (the environment's way to have lines).
// - Line: only the report's line, "file(line): message", on the debug output; no bell, no dialog.
//   For programs that check the results of their calls themselves (a server, a tool, a test).
// - Callback: the function given to TLSetReportCallback gets the report; nothing is written.
enum class TLReportPolicy { Dialog, Line, Callback };

// What a report callback is told. The texts live until the callback returns.
struct TLReportEntry {
  int level;              // 0 Warning, 1 Error, 2 Fatal Error
  const char* levelName;  // "Warning", "Error" or "Fatal Error"
  const char* text;       // the report's line without its newline: "file(line): message"
  const char* condition;
  const char* message;
  const char* file;
  int line;
};
using TLReportCallback = std::function<void(const TLReportEntry& report)>;

// Reports are handled by this policy from now on. Set it before reports may come from other
// threads. Callback without a callback set writes the line.
TL_API void TLSetReportPolicy(TLReportPolicy policy);
TL_API TLReportPolicy TLGetReportPolicy();
// Hands every report to callback from now on (the policy becomes Callback); an empty function
// restores the Dialog policy. The callback is called on the reporting thread, one report at a time.
TL_API void TLSetReportCallback(TLReportCallback callback);
