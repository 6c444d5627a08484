// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/report/TLReport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <semaphore>
#include <string>

#include "engine/common/TLLibraryMain.h"
#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/report/ReportDialog.h"
#include "engine/report/TLReportTesting.h"
#include "platform/debug/debug.h"

bool TLREPORT::IgnoreAllGreen = false;
bool TLREPORT::IgnoreAllYellow = false;
bool TLREPORT::Exiting = false;
bool TLREPORT::Fullscreen = false;

namespace {

// Made at load and freed at unload, after every static object, so that the list is empty by the
// time it is destroyed.
TLTemplateList<TLREPORT>* ignoreList = nullptr;
TLReportDialogAnswer dialogAnswer = nullptr;
TLReportBeep beepHook = nullptr;
std::atomic<TLReportPolicy> policy = TLReportPolicy::Dialog;
TLReportCallback reportCallback;

void CreateIgnoreList() { ignoreList = new TLTemplateList<TLREPORT>; }

void DeleteIgnoreList() {
  ignoreList->RemoveAll();
  delete ignoreList;
  ignoreList = nullptr;
}

std::binary_semaphore& DialogSemaphore() {
  static std::binary_semaphore semaphore(1);
  return semaphore;
}

void Ignore(TLREPORT* report) {
  report->ignored = true;
  if (ignoreList) ignoreList->AddHead(report);
}

// "file(line): message", cut to the 1024 characters the report's line is made in.
std::string Line(const TLREPORT& report) {
  char line[1024];
  std::snprintf(line, sizeof line, "%s(%d): %s", report.file, report.line, report.message);
  return line;
}

void WriteLine(const TLREPORT& report) { platform::StandardError((Line(report) + "\n").c_str()); }

// One report at a time, so that the program's callback needs no lock of its own. A report made
// by the callback itself is only written: handing it to the callback would wait for the
// callback's own turn for ever.
void CallBack(const TLREPORT& report) {
  thread_local bool inCallback = false;
  if (inCallback) {
    WriteLine(report);
    return;
  }
  std::string line = Line(report);
  TLReportEntry entry{report.level, ReportLevelName(report.level), line.c_str(), report.condition,
                      report.message, report.file, report.line};
  DialogSemaphore().acquire();
  inCallback = true;
  reportCallback(entry);
  inCallback = false;
  DialogSemaphore().release();
}

void WriteCondition(const TLREPORT& report) {
  platform::StandardError(report.condition);
  platform::StandardError("\n");
}

void Beep(int level) {
  if (beepHook) beepHook(level);
  else ReportBeep(level);
}

int AskUser(const TLREPORT& report) {
  if (dialogAnswer) return dialogAnswer(report);
  return ShowReportDialog(report, ignoreList);
}

}  // namespace

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLReport", CreateIgnoreList); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLReport", DeleteIgnoreList); }

TLREPORT::TLREPORT(const char* file, int line, int level) : file(file), line(line), level(level) {
  if (TL_NULL_TEXT(file, "[TLReport] NULL file name given to a report site")) this->file = "";
}

TLREPORT::~TLREPORT() = default;

TLREPORT& TLREPORT::operator=(const TLREPORT& other) = default;

void TLREPORT::Process(const char* conditionText, const char* messageText) {
  // Dropping the report would hide the fault it is about: it goes on with an empty text.
  if (TL_NULL_TEXT(conditionText, "[TLReport] NULL condition given to Process")) conditionText = "";
  if (TL_NULL_TEXT(messageText, "[TLReport] NULL message given to Process")) messageText = "";
  condition = conditionText;
  message = messageText;
  if (ignored) return;
  if (Exiting) {
    WriteCondition(*this);
    return;
  }
  if ((IgnoreAllGreen && level == 0) || (IgnoreAllYellow && level == 1)) {
    Ignore(this);
    return;
  }
  TLReportPolicy chosen = policy;
  if (chosen == TLReportPolicy::Callback && reportCallback) {
    CallBack(*this);
    return;
  }
  if (chosen != TLReportPolicy::Dialog) {
    WriteLine(*this);
    return;
  }
  Beep(level);
  if (Fullscreen) {
    WriteCondition(*this);
    return;
  }

  DialogSemaphore().acquire();
  WriteLine(*this);

  switch (AskUser(*this)) {
    case 1:  // Debug
      platform::DebugBreak();
      break;
    case 2:  // Ignore And Continue
      Ignore(this);
      break;
    case 3:  // Continue
      break;
    case 4:  // Exit Program
      Exiting = true;
      if (ignoreList) ignoreList->RemoveAll();
      DialogSemaphore().release();
      std::exit(1);
    default:
      platform::StandardError("* Error Automatically Skipped *\n");
      break;
  }
  DialogSemaphore().release();
}

void TLREPORT::Write(const char* conditionText, const char* messageText) {
  condition = conditionText;
  message = messageText;
  if (ignored) return;
  if (policy == TLReportPolicy::Callback && reportCallback)
    CallBack(*this);
  else
    WriteLine(*this);
}

void TLSetReportPolicy(TLReportPolicy newPolicy) { policy = newPolicy; }

TLReportPolicy TLGetReportPolicy() { return policy; }

void TLSetReportCallback(TLReportCallback callback) {
  reportCallback = std::move(callback);
  policy = reportCallback ? TLReportPolicy::Callback : TLReportPolicy::Dialog;
}

void TLReportSetDialogAnswer(TLReportDialogAnswer answer) { dialogAnswer = answer; }

void TLReportSetBeep(TLReportBeep beep) { beepHook = beep; }

int TLReportIgnoredCount() { return ignoreList ? ignoreList->Count : 0; }

const TLREPORT* TLReportIgnored(int index) {
  if (!ignoreList) return nullptr;
  for (auto* node = ignoreList->GetNext(nullptr); node; node = ignoreList->GetNext(node))
    if (index-- == 0) return node->object;
  return nullptr;
}
