// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The profiler's implementation, which the engine core drives every frame: clicks, drawing,
// frame counting and the end of each period.
#pragma once
#include <cstdint>

#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/profiler/TLProfiler.h"

class TLFONT;
class TLSPRITE;

// One section: its counts in the current period and in the last finished one.
class TL_API TLPROFILERNODEPRIVATE {
 public:
  // A section called name (the pointer is kept, not the text); nullptr is reported and the
  // section is called "NULL".
  explicit TLPROFILERNODEPRIVATE(const char* name);
  ~TLPROFILERNODEPRIVATE();
  TLPROFILERNODEPRIVATE(const TLPROFILERNODEPRIVATE&) = delete;
  TLPROFILERNODEPRIVATE& operator=(const TLPROFILERNODEPRIVATE&) = delete;

  // Counts a call; the outermost Start of a run notes the time.
  void Start();
  // Ends one Start; the outermost Stop adds the time since the outermost Start. True when the
  // section is no longer running.
  bool Stop();
  // Ends the period here and below: the counts become the last ones and start again from 0.
  void ResetTimer();
  // The child whose name is this very pointer, made and added after the others when there is none.
  TLPROFILERNODEPRIVATE* GetOrCreateSubNode(const char* name);
  // Draws this section's row and bar (20 pixels from y, which moves past them), then its
  // children's when open.
  void Draw(float& y);
  // The fold box at (x, y), for a section that has children.
  void DrawIcon(float x, float y);
  // The bar at y: as wide as the display times the last total times 0.001.
  void DrawBar(float y);
  // Writes this section's line, indented by its depth, then its children's, to the debug output.
  void Dump();

  const char* name;
  int32_t calls = 0;            // Start calls in the current period
  float total = 0;              // seconds measured in the current period
  int64_t startTicks = 0;       // counter at the outermost Start of the run
  int32_t RecursionCounter = 0; // Start calls not yet stopped
  int32_t depth = 0;            // 0 for the root
  bool open = true;             // children shown
  TLPROFILERNODEPRIVATE* parent = nullptr;
  TLTemplateList<TLPROFILERNODEPRIVATE> children;  // in creation order, owned
  int32_t lastCalls = 0;        // of the last finished period
  float lastTotal = 0;
};

class TL_API TLPROFILERPRIVATE final : public TLPROFILER {
 public:
  // Publishes itself as TLProfilerPrivate and starts the first period.
  TLPROFILERPRIVATE();
  // Destroys every section and sets TLProfilerPrivate back to nullptr.
  ~TLPROFILERPRIVATE() override;

  void Start(const char* name) override;
  void Stop() override;
  void Dump() override;
  void SetVisible(bool visible) override;
  bool IsVisible() override;

  // Ends the period: every section keeps its counts as the last ones and starts again.
  void ResetTimer();
  void NextFrame();
  // Seconds since the last ResetTimer.
  float GetTimeSinceReset();
  // Hands the profiler a click; it acts, once, on the fold box drawn under it.
  void ClickEvent(float x, float y, bool left);
  // When visible: the tree from y = 0.
  void Draw();

  static void RetrieveTicks(int64_t* ticks);
  // Counter ticks per second, asked for once; a failed or zero answer is reported and gives 0.
  static float GetTickRate();

  // The profilers' time source: counter and frequency functions (the platform's high-resolution
  // counter unless a test sets others; nullptr restores it). The tick rate is asked for again.
  using Counter = int64_t (*)();
  static void SetCounter(Counter ticks, Counter frequency);

  // The click waiting for a fold box; (-1, -1) when none.
  static float MouseX, MouseY;
  static bool MouseClickLeft;
  // What the profilers draw with, made by the first living profiler and deleted with the last.
  static TLFONT* TLProfilerFont;
  static TLSPRITE* TLProfilerSprite;

  TLPROFILERNODEPRIVATE root{"TLProfiler"};
  TLPROFILERNODEPRIVATE* current = &root;  // the innermost running section
  int32_t frameCount = 0;                  // frames since the last reset
  int64_t resetTicks = 0;                  // counter at the last reset
  bool visible = false;

 private:
  static float _CPUFrequency;  // -1 until asked for
};

// The profiler, from its creation to its destruction (nullptr outside).
TL_API extern TLPROFILERPRIVATE* TLProfilerPrivate;
