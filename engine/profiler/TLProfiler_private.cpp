// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/profiler/TLProfiler_private.h"
#include "engine/profiler/TLProfilerTrace.h"

#include <cstdio>

#include "engine/common/TLLibraryMain.h"
#include "engine/debugmenu/TLDebugBox.h"
#include "engine/display/TLDisplay.h"
#include "engine/font/TLFont.h"
#include "engine/report/TLReport.h"
#include "platform/clock/clock.h"
#include "platform/debug/debug.h"

// Registers the library under the name "TLProfiler" when the binary is loaded, and unregisters it
// when the binary is unloaded.
__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLProfiler"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLProfiler"); }

// Set by the TLPROFILER constructor and cleared by its destructor. TLProfilerPrivate follows the
// derived constructor and destructor the same way.
TLPROFILER* TLProfiler = nullptr;
TLPROFILERPRIVATE* TLProfilerPrivate = nullptr;

// -1 until the first ClickEvent. DrawIcon hands these coordinates to TLDebugFoldBox for every node
// that has children.
float TLPROFILERPRIVATE::MouseX = -1;
float TLPROFILERPRIVATE::MouseY = -1;
bool TLPROFILERPRIVATE::MouseClickLeft = true;
// The font and the sprite are shared by all profilers. The first living profiler makes them and
// the last one to be destroyed deletes them, as counted by livingProfilers.
TLFONT* TLPROFILERPRIVATE::TLProfilerFont = nullptr;
TLSPRITE* TLPROFILERPRIVATE::TLProfilerSprite = nullptr;
// -1 means the tick rate has not been read yet. GetTickRate reads it once, and SetCounter sets it
// back to -1.
float TLPROFILERPRIVATE::_CPUFrequency = -1.0f;

namespace {

// These can be swapped out through SetCounter. Now and GetTickRate always call through these
// pointers.
TLPROFILERPRIVATE::Counter counterTicks = platform::PerformanceCounter;
TLPROFILERPRIVATE::Counter counterFrequency = platform::PerformanceFrequency;
int livingProfilers = 0;
struct {
  float x, y;
} origin = {0, 0};  // the top-left of the drawn tree

// The name of a section started without one. Sections are found by this pointer too, so every
// Start without a name lands on the same section.
const char* const nullName = "NULL";
// A null name maps to the one nullName pointer, so every nameless Start shares a single node.
const char* KeyOf(const char* name) { return name ? name : nullName; }

int64_t Now() {
  int64_t ticks;
  TLPROFILERPRIVATE::RetrieveTicks(&ticks);
  return ticks;
}

// The tick difference divided by the rate. For example, 3,000,000 ticks at 10,000,000 ticks per
// second gives 0.3 seconds.
float SecondsSince(int64_t ticks) { return static_cast<float>(Now() - ticks) / TLPROFILERPRIVATE::GetTickRate(); }

void MakeDrawingTools() {
  TLPROFILERPRIVATE::TLProfilerFont = TLFONT::Create();
  TLPROFILERPRIVATE::TLProfilerFont->Setup("Verdana", 8);
  TLPROFILERPRIVATE::TLProfilerFont->SetOption(true);
  TLPROFILERPRIVATE::TLProfilerSprite = TLSPRITE::Create(nullptr);
  TLPROFILERPRIVATE::TLProfilerSprite->SetHeight(6);
}

void DeleteDrawingTools() {
  delete TLPROFILERPRIVATE::TLProfilerFont;
  TLPROFILERPRIVATE::TLProfilerFont = nullptr;
  delete TLPROFILERPRIVATE::TLProfilerSprite;
  TLPROFILERPRIVATE::TLProfilerSprite = nullptr;
}

}  // namespace

// A null name is reported, but the node is still made and shown as "NULL".
TLPROFILERNODEPRIVATE::TLPROFILERNODEPRIVATE(const char* name) : name(KeyOf(name)) {
  if (!name) TL_REPORT(1, "true", "[TLProfiler] NULL Name for profiler not allowed");
}

TLPROFILERNODEPRIVATE::~TLPROFILERNODEPRIVATE() { children.DeleteAll(); }

// Every Start counts as a call. Only the outermost one records the start ticks, so recursive
// starts do not restart the measure.
void TLPROFILERNODEPRIVATE::Start() {
  ++calls;
  if (RecursionCounter == 0) startTicks = Now();
  ++RecursionCounter;
}

// Time is added only when the counter drops from 1 to 0, which is the outermost Stop. Returns true
// once the section is no longer running.
bool TLPROFILERNODEPRIVATE::Stop() {
  if (RecursionCounter-- == 1 && calls != 0) total += SecondsSince(startTicks);
  return RecursionCounter == 0;
}

// Moves this period's counts into lastCalls and lastTotal, which Draw and Dump show, then zeroes
// them for the new period. It does this for the whole subtree.
void TLPROFILERNODEPRIVATE::ResetTimer() {
  lastCalls = calls;
  lastTotal = total;
  calls = 0;
  total = 0;
  if (RecursionCounter != 0)
    TL_REPORT(1, "RecursionCounter != 0", "[TLProfiler] ResetTimer has a Recursif counter != 0");
  RecursionCounter = 0;
  for (auto* child = children.GetNext(nullptr); child; child = children.GetNext(child))
    child->object->ResetTimer();
}

// Children are matched by pointer, not by text. Two separate arrays that both hold "A" give two
// sibling nodes.
TLPROFILERNODEPRIVATE* TLPROFILERNODEPRIVATE::GetOrCreateSubNode(const char* name) {
  for (auto* child = children.GetNext(nullptr); child; child = children.GetNext(child))
    if (child->object->name == KeyOf(name)) return child->object;
  auto* child = new TLPROFILERNODEPRIVATE(name);
  child->parent = this;
  child->depth = depth + 1;
  children.AddTail(child);
  return child;
}

// Each row moves y down by 20: 14 pixels for the text and 6 for the bar. Children are drawn only
// while the node is open.
void TLPROFILERNODEPRIVATE::Draw(float& y) {
  // Each depth level indents the row by 10 pixels.
  float x = origin.x + static_cast<float>(depth * 10);
  DrawIcon(x, y + 3);
  if (TLFONT* font = TLPROFILERPRIVATE::TLProfilerFont) {
    if (depth == 0)
      font->PrintFormat(x, y, "%s", name);
    else
      font->PrintFormat(x + 10, y, "%s - Calls: %d TotalTime: %.5f", name, lastCalls, double{lastTotal});
  }
  y += 14;
  DrawBar(y);
  y += 6;
  if (!open) return;
  for (auto* child = children.GetNext(nullptr); child; child = children.GetNext(child))
    child->object->Draw(y);
}

void TLPROFILERNODEPRIVATE::DrawIcon(float x, float y) {
  // Only nodes that have children get a fold box.
  if (children.Count == 0) return;
  TLDebugFoldBox(x, y, open, TLPROFILERPRIVATE::MouseX, TLPROFILERPRIVATE::MouseY);
}

void TLPROFILERNODEPRIVATE::DrawBar(float y) {
  TLSPRITE* bar = TLPROFILERPRIVATE::TLProfilerSprite;
  if (!bar || !TLDisplay) return;
  // The bar is the section's share of the one-second period: a section that took the whole
  // second spans the screen.
  bar->SetWidth(static_cast<float>(TLDisplay->GetWidth()) * lastTotal);
  bar->Draw(origin.x, y);
}

void TLPROFILERNODEPRIVATE::Dump() {
  // One tab per depth level, so the dump shows the tree's nesting.
  for (int level = 0; level < depth; ++level) platform::DebugOutput("\t");
  char line[1024];
  std::snprintf(line, sizeof line, "%s - Calls: %d TotalTime: %.5f\n", name, lastCalls, double{lastTotal});
  platform::DebugOutput(line);
  for (auto* child = children.GetNext(nullptr); child; child = children.GetNext(child))
    child->object->Dump();
}

TLPROFILER* TLPROFILER::Create() { return new TLPROFILERPRIVATE; }

TLPROFILER::TLPROFILER() { TLProfiler = this; }

TLPROFILER::~TLPROFILER() { TLProfiler = nullptr; }

TLPROFILERPRIVATE::TLPROFILERPRIVATE() {
  TLProfilerPrivate = this;
  if (livingProfilers++ == 0) MakeDrawingTools();
  // Starts the first period and records the ticks that GetTimeSinceReset measures from.
  ResetTimer();
}

TLPROFILERPRIVATE::~TLPROFILERPRIVATE() {
  root.children.DeleteAll();
  TLProfilerPrivate = nullptr;
  if (--livingProfilers == 0) DeleteDrawingTools();
}

void TLPROFILERPRIVATE::Start(const char* name) {
  // Starting the running section's own name does not descend a level. The trace gets a begin event
  // only when the node is not already running, so recursion writes one begin and one end.
  if (KeyOf(name) != current->name) current = current->GetOrCreateSubNode(name);
  if (current->RecursionCounter == 0 && TLProfilerTraceRunning()) TLTraceBegin(current->name, Now());
  current->Start();
}

void TLPROFILERPRIVATE::Stop() {
  // Nothing changes until the section's outermost Stop. The root has no parent, so it never emits
  // a trace end and current stays on it.
  if (!current->Stop()) return;
  if (TLProfilerTraceRunning() && current->parent) TLTraceEnd(current->name, Now());
  if (current->parent) current = current->parent;
}

void TLPROFILERPRIVATE::Dump() {
  platform::DebugOutput("\n--------------- TLProfiler DUMP ---------------\n\n");
  root.Dump();
  platform::DebugOutput("\n------------------------------------------------\n");
}

void TLPROFILERPRIVATE::SetVisible(bool visible) { this->visible = visible; }

bool TLPROFILERPRIVATE::IsVisible() { return visible; }

void TLPROFILERPRIVATE::ResetTimer() {
  frameCount = 0;
  root.ResetTimer();
  resetTicks = Now();
}

void TLPROFILERPRIVATE::NextFrame() {
  ++frameCount;
  // Each frame's buffered trace events are written when the frame ends.
  if (TLProfilerTraceRunning()) TLTraceFrameEnd(Now());
}

float TLPROFILERPRIVATE::GetTimeSinceReset() { return SecondsSince(resetTicks); }

void TLPROFILERPRIVATE::ClickEvent(float x, float y, bool left) {
  MouseX = x;
  MouseY = y;
  MouseClickLeft = left;
}

void TLPROFILERPRIVATE::Draw() {
  if (!visible) return;
  float y = origin.y;
  root.Draw(y);
}

void TLPROFILER::SetPosition(float x, float y) { origin = {x, y}; }

void TLPROFILERPRIVATE::RetrieveTicks(int64_t* ticks) { *ticks = counterTicks(); }

// A counter whose frequency cannot be read gives a negative one; the rate is then 0.
float TLPROFILERPRIVATE::GetTickRate() {
  // A frequency is read only once after each SetCounter. A negative one is reported and treated as
  // 0.
  if (_CPUFrequency == -1.0f) {
    int64_t frequency = counterFrequency();
    if (frequency < 0) {
      TL_REPORT(1, "bo == FALSE", "[TLProfiler] _CPUFrequency hardware not supported");
      frequency = 0;
    }
    _CPUFrequency = static_cast<float>(frequency);
    if (_CPUFrequency == 0.0f) TL_REPORT(1, "_CPUFrequency == 0.0f", "[TLProfiler] _CPUFrequency incorrect value of 0");
  }
  return _CPUFrequency;
}

void TLPROFILERPRIVATE::SetCounter(Counter ticks, Counter frequency) {
  // A null argument restores the platform counter. The cached rate is cleared so that the next
  // GetTickRate reads the new frequency.
  counterTicks = ticks ? ticks : platform::PerformanceCounter;
  counterFrequency = frequency ? frequency : platform::PerformanceFrequency;
  _CPUFrequency = -1.0f;
}

// Both the constructor and the destructor check TLProfiler at the moment they run, so with no
// profiler they do nothing.
TLPROFILERNODEPOINTER::TLPROFILERNODEPOINTER(const char* name) {
  if (TLProfiler) TLProfiler->Start(name);
}

TLPROFILERNODEPOINTER::~TLPROFILERNODEPOINTER() {
  if (TLProfiler) TLProfiler->Stop();
}
