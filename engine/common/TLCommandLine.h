// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What every program answers on its command line before it does anything else: -h or --help
// prints the program's help on standard output, --version its name and the project's version.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

// True when an argument asked for the help or the version and the answer was printed: the program
// then ends with status 0.
inline bool TLAnsweredCommandLine(int argc, char** argv, const char* name, const std::string& help) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::fputs(help.c_str(), stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", name, TL_VERSION);
      return true;
    }
  }
  return false;
}
