// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What tests use to stand in for the user and the speaker: the answer the report dialog gives
// (1 Debug, 2 Ignore And Continue, 3 Continue, 4 Exit Program, anything else: not shown) and the
// beeps. Passing nullptr restores the real dialog and beep.
#pragma once
#include <functional>

#include "engine/common/TLExport.h"
#include "engine/report/TLReport.h"
#include "platform/dialog/dialog.h"

using TLReportDialogAnswer = int (*)(const TLREPORT& report);
using TLReportBeep = void (*)(int level);

TL_API void TLReportSetDialogAnswer(TLReportDialogAnswer answer);
TL_API void TLReportSetBeep(TLReportBeep beep);
// Sites ignored one by one or by a mass-ignore flag, newest first (the dialog's ignore list).
TL_API int TLReportIgnoredCount();
TL_API const TLREPORT* TLReportIgnored(int index);

// A scripted user in front of the dialog: it gets what the dialog would show and the dialog's
// controls (check boxes, double clicks on the ignore list, the clipboard and mail texts), and
// returns the code of the button it presses. Used when no dialog answer is set; an empty function
// restores the real dialog.
using TLReportScriptedDialog =
    std::function<int(const platform::ReportDialogContent& shown, platform::ReportDialogOwner& controls)>;
TL_API void TLReportSetScriptedDialog(TLReportScriptedDialog dialog);
