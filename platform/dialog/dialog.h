// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The desktop behind the report facility: its modal dialog, the bell, the clipboard, opening a
// link with the desktop's default handler, and the call stack shown in the dialog.
//
// Nothing here shows anything when there is no display or when TESSALOOM_NO_DIALOG=1 is set in
// the environment (every automated run sets it): the dialog then answers 0 and the other calls do
// nothing. Texts may be UTF-8 or 8-bit Latin-1; they are shown as such.
//
// Two libraries: platform_dialog_text (the types and ToUtf8, no desktop) and platform_dialog
// (everything else: GTK 3 and libdw).
#pragma once
#include <string>
#include <vector>

namespace platform {

// What the report dialog shows, already formatted by its owner.
struct ReportDialogContent {
  int colour = 2;  // the level picture: 0 green, 1 yellow, 2 red
  std::string levelName, message, test, file, line;
  bool ignoreAllGreen = false, ignoreAllYellow = false;  // the two check boxes
  std::vector<std::string> ignoreList;                   // rows, newest first
  std::vector<std::string> callStack;                    // rows, innermost first
};

// What the dialog's controls ask of the dialog's owner while it is shown.
class ReportDialogOwner {
 public:
  // A click on "Ignore All Green Errors" or "Ignore All Yellow Errors".
  virtual void ToggleIgnoreAllGreen() = 0;
  virtual void ToggleIgnoreAllYellow() = 0;
  // A double click on a row of the ignore list (-1: none selected); returns the list's new rows.
  virtual std::vector<std::string> ReEnableIgnored(int row) = 0;
  // What "Copy Error To Clipboard" puts on the clipboard.
  virtual std::string ClipboardText() = 0;
  // What "Send Error by Email" opens.
  virtual std::string MailLink() = 0;

 protected:
  ~ReportDialogOwner() = default;
};

// Result codes of the report dialog's buttons; closing the window counts as Continue.
enum ReportDialogResult {
  kReportNotShown = 0,
  kReportDebug = 1,
  kReportIgnoreAndContinue = 2,
  kReportContinue = 3,
  kReportExitProgram = 4,
};

// Whether there is a display to show things on and the environment allows it.
bool DesktopAvailable();

// Shows the modal report dialog at the top-left corner of the screen and waits for a button.
int ShowReportDialog(const ReportDialogContent& content, ReportDialogOwner& owner);

// The desktop's bell.
void Beep();

// Puts text on the clipboard; false when there is no clipboard.
bool SetClipboardText(const std::string& text);

// Opens uri with the desktop's default handler for its scheme (no shell involved); false when
// none could be started.
bool OpenUri(const std::string& uri);

// The text as UTF-8: valid UTF-8 stays as it is, anything else is read as Latin-1.
std::string ToUtf8(const std::string& text);

// The calling thread's stack, innermost first, one row per frame with the demangled function and,
// where the module has debug information, the source line: "function+0x1f at file:12
// [module+0x4a1f]"; "??" stands for a function that no symbol table names.
std::vector<std::string> CallStack();

}  // namespace platform
