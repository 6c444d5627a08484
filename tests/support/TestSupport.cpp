// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/support/TestSupport.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/report/TLReportTesting.h"

// Descriptor 2 is pointed at a fresh temporary file, and a duplicate of the old standard error is
// kept so the destructor can put it back. stderr is flushed first so text buffered before the
// capture goes to the old output and not into the file. The mkstemp descriptor can be closed
// because descriptor 2 now keeps the file open.
DebugCapture::DebugCapture() {
  char name[] = "/tmp/tl-debug-XXXXXX";
  int descriptor = mkstemp(name);
  path = name;
  std::fflush(stderr);
  savedDescriptor = dup(2);
  dup2(descriptor, 2);
  close(descriptor);
}

// Flushing before the restore makes text written during the capture land in the file; the file is
// removed once the old standard error is back.
DebugCapture::~DebugCapture() {
  std::fflush(stderr);
  dup2(savedDescriptor, 2);
  close(savedDescriptor);
  std::remove(path.c_str());
}

// The flush makes anything still in stderr's buffer part of the text read back.
std::string DebugCapture::Text() {
  std::fflush(stderr);
  return ReadFile(path);
}

namespace {
// Answer and RecordBeep write through this pointer; it is set by the newest recorder and cleared
// by any recorder's destructor.
ReportRecorder* activeRecorder = nullptr;

// Takes the place of the dialog: it copies the report's fields and returns the recorder's answer
// as the dialog's result.
int Answer(const TLREPORT& report) {
  activeRecorder->reports.push_back(
      {report.condition, report.message, report.file, report.line, report.level});
  return activeRecorder->answer;
}

void RecordBeep(int level) { activeRecorder->beeps.push_back(level); }

// Clearing these keeps flags left by an earlier test from hiding this test's reports.
void ClearFlags() {
  TLREPORT::IgnoreAllGreen = TLREPORT::IgnoreAllYellow = TLREPORT::Fullscreen = false;
}
}  // namespace

ReportRecorder::ReportRecorder(int answerCode) : answer(answerCode) {
  ClearFlags();
  activeRecorder = this;
  TLReportSetDialogAnswer(Answer);
  TLReportSetBeep(RecordBeep);
}

ReportRecorder::~ReportRecorder() {
  TLReportSetDialogAnswer(nullptr);
  TLReportSetBeep(nullptr);
  activeRecorder = nullptr;
  ClearFlags();
}

// mkdtemp fills in the XXXXXX in place, so the name must be a writable array; the result is copied
// into the string.
TemporaryFolder::TemporaryFolder() {
  char name[] = "/tmp/tl-test-XXXXXX";
  path = mkdtemp(name);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string TemporaryFolder::Write(const std::string& name, const std::string& text) const {
  std::string file = path + "/" + name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// A missing or empty file gives "", because the stream copy then writes nothing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only the soft limit is lowered and the old one saved. Ignoring SIGXFSZ makes an oversized write
// fail with EFBIG.
FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  savedSoft = limit.rlim_cur;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
  savedHandler = std::signal(SIGXFSZ, SIG_IGN);
}

// Puts back the saved soft limit and the earlier SIGXFSZ handler.
FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = savedSoft;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, savedHandler);
}

// The old folder is read in the initializer, before the change, so the destructor can go back to
// it.
CurrentFolder::CurrentFolder(const std::string& folder)
    : saved(std::filesystem::current_path().string()) {
  std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder() { std::filesystem::current_path(saved); }
