// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLProfiler: measures the wall-clock time that named sections of code take.
//
// Sections nest: a section started while another runs becomes its child, so the measures form a
// tree under the root "TLProfiler". A section is known by the address of its name, not by the
// text: pass the same string (a literal) every time. Starting the running section's own name
// again counts a call but measures only from the outermost Start to its Stop (recursion).
//
// Counts are kept per period: the engine core ends a period every second; the tree shows and
// dumps the period before the current one. When visible, the tree is drawn from its position (the window's
// top-left corner unless SetPosition moves it), each section with its calls, its seconds and a bar.
//
// A section is easiest timed with the scope guard:
//
//   void DrawFrame() {
//     TLPROFILERNODEPOINTER section("DrawFrame");  // Start here, Stop at the closing brace
//     ...
//   }
#pragma once
#include "engine/common/TLExport.h"

class TL_API TLPROFILER {
 public:
  // A new profiler (published as TLProfiler and TLProfilerPrivate); the caller deletes it.
  static TLPROFILER* Create();
  // Where the tree is drawn from now on: the top-left of its first row and of its bars, in
  // client-area pixels; (0, 0) at first. The engine core sets it from its ProfilerPosition key.
  static void SetPosition(float x, float y);

  // Publishes the new profiler as TLProfiler.
  TLPROFILER();
  TLPROFILER(const TLPROFILER&) = delete;
  TLPROFILER& operator=(const TLPROFILER&) = delete;
  // Sets TLProfiler back to nullptr.
  virtual ~TLPROFILER();
  // Starts the section called name inside the running one; name must stay valid for the
  // profiler's life. Every Start needs its Stop.
  virtual void Start(const char* name) = 0;
  // Stops the innermost running section.
  virtual void Stop() = 0;
  // Writes the tree with the counts of the last period to the debug output.
  virtual void Dump() = 0;
  // Hidden at creation.
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() = 0;
};

// The profiler, from its creation to its destruction (nullptr outside).
TL_API extern TLPROFILER* TLProfiler;

// Times its own scope as the section called name: Start when made, Stop when destroyed. Does
// nothing while there is no profiler.
class TL_API TLPROFILERNODEPOINTER {
 public:
  explicit TLPROFILERNODEPOINTER(const char* name);
  ~TLPROFILERNODEPOINTER();
  TLPROFILERNODEPOINTER(const TLPROFILERNODEPOINTER&) = delete;
  TLPROFILERNODEPOINTER& operator=(const TLPROFILERNODEPOINTER&) = delete;
};
