// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What every engine library does when it is loaded and unloaded: four lines on the debug output
// around its own start and stop work. A library calls these from its load and unload hooks:
//
//   __attribute__((constructor)) static void Attach() { TLLibraryAttach("TLConfig", CreateStore); }
//   __attribute__((destructor)) static void Detach() { TLLibraryDetach("TLConfig", DeleteStore); }
//
// The unload hook runs after every static object of the process has been destroyed.
#pragma once
#include <string>

#include "platform/debug/debug.h"

inline void TLLibraryAttach(const char* name, void (*startWork)() = nullptr) {
  platform::DebugOutput(("Viz " + std::string(name) + " Starts\n").c_str());
  if (startWork) startWork();
  platform::DebugOutput(("Viz " + std::string(name) + " Running...\n").c_str());
}

inline void TLLibraryDetach(const char* name, void (*stopWork)() = nullptr) {
  platform::DebugOutput(("Viz " + std::string(name) + " Stops...\n").c_str());
  if (stopWork) stopWork();
  platform::DebugOutput(("Viz " + std::string(name) + " Closed Normally\n").c_str());
}
