// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The profiler's trace for timeline viewers: every section's begin and end, frame by frame, in the
// JSON trace-event format's array form ([event, event, ...]), with a counter track of frames per
// second. Each frame's events reach the file in one write when the frame ends, so a killed program
// leaves every whole frame before it, in a list left open that viewers close themselves (the
// chrome://tracing importer); stopping the trace closes the list, and the file is then a whole
// JSON document. A trace never writes over another file.
#pragma once
#include <cstdint>
#include <string>

#include "engine/common/TLExport.h"

// What became of a trace's file: its name, and why it could not be written ("" when it was).
struct TLTRACEFILE {
  std::string path;
  std::string error;
};

// Starts writing the trace to a new file, stopping the one running: path, or when a file has that
// name the first of "name (2).json", "name (3).json"... that none has; its folder is made when
// missing. .error says why no file could be made (no trace runs then).
TL_API TLTRACEFILE TLStartProfilerTrace(const std::string& path);
// Ends the running trace: its file is closed and flushed to the disk. What became of it; .path ""
// when none ran.
TL_API TLTRACEFILE TLStopProfilerTrace();
TL_API bool TLProfilerTraceRunning();
// A trace whose file could not be written (a full disk) stops by itself and its cut file is
// removed: what became of it, told once; .path "" when no trace stopped so.
TL_API TLTRACEFILE TLProfilerTraceFailure();

// The profiler's events, at counter ticks of its time source.
void TLTraceBegin(const char* name, int64_t ticks);
void TLTraceEnd(const char* name, int64_t ticks);
void TLTraceFrameEnd(int64_t ticks);
