// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What the fuzz targets share: reports that nobody answers, and a file that hands each input to
// a reader that takes a file name.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/report/TLReportTesting.h"

// Each report site is ignored after its first report, without a sound: nobody is there to answer.
inline void IgnoreReports() {
  TLReportSetDialogAnswer([](const TLREPORT&) { return 2; });
  TLReportSetBeep([](int) {});
}

// A file of this process's own under $TMPDIR (else /tmp), named after the target.
inline std::string InputFile(const char* name) {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder ? folder : "/tmp") + "/" + name + "-" + std::to_string(getpid());
}

inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) __builtin_trap();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}
