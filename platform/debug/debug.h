// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Debug output and breaking into a debugger.
#pragma once

namespace platform {

// Writes text to the debug output: the process's standard error, unbuffered, so that tests and
// users can capture it by redirecting file descriptor 2.
void DebugOutput(const char* text);

// Stops in the debugger when one is attached; without one the call returns at once.
void DebugBreak();

// Whether a debugger (or any tracer) is attached to this process.
bool DebuggerAttached();

}  // namespace platform
