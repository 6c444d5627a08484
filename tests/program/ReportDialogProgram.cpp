// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A program for the whole-program dialog test: one report site reached three times, then a
// warning whose texts carry what a mail link must keep inside its body. Returns 0 unless the
// user ends it from the dialog.
#include "engine/report/TLReport.h"
#include "engine/reportdialog/TLReportDialog.h"

int main() {
  TLReportShowDialogs();
  for (int round = 0; round < 3; ++round) TL_REPORT(1, "round < 3", "[Test] the same site again");
  TL_REPORT(0, "a & b == c?", "[Test] #1 & 100% sure?cc=someone@example.org");
  return 0;
}
