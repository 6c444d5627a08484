// What tests use to stand in for the user and the speaker: the answer the report dialog gives
// (1 Debug, 2 Ignore And Continue, 3 Continue, 4 Exit Program, anything else: not shown) and the
// beeps. Passing nullptr restores the real dialog and beep.
#pragma once
#include "engine/core/TLExport.h"
#include "engine/report/TLReport.h"

using TLReportDialogAnswer = int (*)(const TLREPORT& report);
using TLReportBeep = void (*)(int level);

TL_API void TLReportSetDialogAnswer(TLReportDialogAnswer answer);
TL_API void TLReportSetBeep(TLReportBeep beep);
// Sites ignored one by one or by a mass-ignore flag, newest first (the dialog's ignore list).
TL_API int TLReportIgnoredCount();
TL_API const TLREPORT* TLReportIgnored(int index);
