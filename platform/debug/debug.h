// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Debug output, standard error and breaking into a debugger.
#pragma once

namespace platform {

// Writes text to the debug output: the process's standard error, unbuffered, so that tests and
// users can capture it by redirecting file descriptor 2. The debug output is written only when
// asked for: TESSALOOM_DEBUG_OUTPUT=1 in the environment, or --verbose among the program's
// arguments (both looked at on the first call), or SetDebugOutput(true); otherwise it is dropped.
void DebugOutput(const char* text);
// Turns the debug output on or off from now on.
void SetDebugOutput(bool on);
bool DebugOutputOn();

// Writes text to standard error whether or not the debug output is on: reports, errors and what
// the user asked to see.
void StandardError(const char* text);

// Stops in the debugger when one is attached; without one the call returns at once.
void DebugBreak();

// Whether a debugger (or any tracer) is attached to this process.
bool DebuggerAttached();

}  // namespace platform
