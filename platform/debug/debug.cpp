// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/debug/debug.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace platform {
namespace {

// Whether the environment or the command line asks for the debug output.
bool Asked() {
  const char* variable = std::getenv("TESSALOOM_DEBUG_OUTPUT");
  if (variable && std::strcmp(variable, "1") == 0) return true;
  // The libraries write their first lines before main sees its arguments: they are read here.
  std::ifstream arguments("/proc/self/cmdline", std::ios::binary);
  for (std::string argument; std::getline(arguments, argument, '\0');)
    if (argument == "--verbose") return true;
  return false;
}

enum State { unknown, on, off };
std::atomic<int> state{unknown};

}  // namespace

bool DebugOutputOn() {
  if (state == unknown) state = Asked() ? on : off;
  return state == on;
}

void SetDebugOutput(bool wanted) { state = wanted ? on : off; }

void DebugOutput(const char* text) {
  if (DebugOutputOn()) std::fputs(text, stderr);
}

void StandardError(const char* text) { std::fputs(text, stderr); }

bool DebuggerAttached() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return false;
  char line[256];
  bool attached = false;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      attached = std::atoi(line + 10) != 0;
      break;
    }
  }
  std::fclose(status);
  return attached;
}

void DebugBreak() {
  if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace platform
