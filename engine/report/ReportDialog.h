// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The report dialog and the beep behind TLREPORT::Process (private to TLReport).
#pragma once
#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/report/TLReport.h"

// Shows the modal report dialog for report on the desktop TLReportUseDesktop gave; returns 1 Debug,
// 2 Ignore And Continue, 3 Continue or 4 Exit Program, and 0 when no dialog can be shown (no
// desktop, or none that can show it). While it is shown the user may re-enable sites of the
// ignore list, flip the mass-ignore flags, copy the report to the clipboard and hand it to the
// mail program.
int ShowReportDialog(const TLREPORT& report, TLTemplateList<TLREPORT>* ignoreList);

// The beep of a report of this level, on the desktop if there is one.
void ReportBeep(int level);

// "Warning", "Error" or "Fatal Error" for levels 0 to 2; "Priority" for any other.
const char* ReportLevelName(int level);
