// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLReportDialog: TLReport's reports shown on the desktop.
//
// TLReport alone links no desktop library: it rings no bell and shows no dialog (a report that
// would open one is written to the debug output as "* Error Automatically Skipped *"), so a
// program that never shows the dialog (a server, a tool) does not link GTK. This library brings
// the bell, the modal report dialog (GTK 3) and the call stack shown in it (libdw). The program
// frame (Tessaloom::Core) calls TLReportShowDialogs before main; another program that wants its
// reports shown links Tessaloom::ReportDialog and calls it itself, first thing in main.
#pragma once
#include "engine/common/TLExport.h"

// Reports are shown in the desktop's report dialog from now on, with the bell.
TL_API void TLReportShowDialogs();
