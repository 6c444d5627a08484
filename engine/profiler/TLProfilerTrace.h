// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The profiler's trace for timeline viewers: every section's begin and end, frame by frame, in the
// JSON trace-event format ({"traceEvents":[...]}), with a counter track of frames per second.
// Each frame's events are flushed when the frame ends, so a crash loses at most that frame (the
// viewers read a list left open); stopping the trace closes the list.
#pragma once
#include <cstdint>

#include "engine/common/TLExport.h"

// Starts writing the trace to path, stopping the one running; false when the file cannot be made.
TL_API bool TLStartProfilerTrace(const char* path);
// Closes the running trace's file; nothing when none runs.
TL_API void TLStopProfilerTrace();
TL_API bool TLProfilerTraceRunning();

// The profiler's events, at counter ticks of its time source.
void TLTraceBegin(const char* name, int64_t ticks);
void TLTraceEnd(const char* name, int64_t ticks);
void TLTraceFrameEnd(int64_t ticks);
