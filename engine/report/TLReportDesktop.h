// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What TLReport shows its reports on: the bell, and the report dialog with the call stack in it.
// TLReport alone has none, so that it links no desktop library: it rings no bell, and a report
// that would open the dialog is written as skipped. The library TLReportDialog gives it the
// desktop's (engine/reportdialog/TLReportDialog.h).
#pragma once
#include <string>
#include <vector>

#include "engine/common/TLExport.h"
#include "platform/dialog/dialog.h"

class TLREPORTDESKTOP {
 public:
  // The bell of a report of this level.
  virtual void Beep(int level) = 0;
  // False when no dialog can be shown: no display, or TESSALOOM_NO_DIALOG=1 in the environment.
  virtual bool CanShowDialog() = 0;
  // The calling thread's stack, innermost first, one row a frame (platform::CallStack).
  virtual std::vector<std::string> CallStack() = 0;
  // Shows the modal report dialog and returns the code of the button pressed (1 to 4), 0 when it
  // could not be shown.
  virtual int ShowDialog(const platform::ReportDialogContent& content, platform::ReportDialogOwner& owner) = 0;

 protected:
  ~TLREPORTDESKTOP() = default;
};

// Reports are shown on this desktop from now on (nullptr: on none). The desktop must live until it
// is replaced.
TL_API void TLReportUseDesktop(TLREPORTDESKTOP* desktop);
