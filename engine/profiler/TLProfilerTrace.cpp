// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/profiler/TLProfilerTrace.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/profiler/TLProfiler_private.h"
#include "platform/files/files.h"

namespace {

struct Trace {
  platform::GrowingFile file;
  std::string frame;  // the events of the frame under way, written out when it ends
  // Section names as JSON strings, made once: a name is known by its pointer, as the profiler
  // knows its sections.
  std::unordered_map<const char*, std::string> names;
  bool first = true;
  int64_t lastFrame = -1;
};
std::unique_ptr<Trace> trace;
TLTRACEFILE failure;  // the trace that stopped by itself, until it is told

double Microseconds(int64_t ticks) {
  float rate = TLPROFILERPRIVATE::GetTickRate();
  return rate > 0 ? static_cast<double>(ticks) * 1e6 / rate : 0;
}

// A section name as a JSON string: quotes, backslashes and control characters escaped.
std::string Quoted(const char* text) {
  std::string quoted = "\"";
  for (const char* c = text; *c; ++c) {
    unsigned char byte = static_cast<unsigned char>(*c);
    if (byte == '"' || byte == '\\') quoted += '\\';
    if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      quoted += escape;
    } else {
      quoted += static_cast<char>(byte);
    }
  }
  return quoted + "\"";
}

const std::string& SectionName(const char* name) {
  auto [entry, added] = trace->names.try_emplace(name);
  if (added) entry->second = Quoted(name);
  return entry->second;
}

// args: more members of the event, at most 48 characters.
void Event(const std::string& name, char phase, int64_t ticks, const char* args = "") {
  char text[128];
  trace->frame += trace->first ? "\n{\"name\":" : ",\n{\"name\":";
  trace->frame += name;
  int size = std::snprintf(text, sizeof text, ",\"ph\":\"%c\",\"ts\":%.3f,\"pid\":1,\"tid\":1%s}", phase,
                           Microseconds(ticks), args);
  trace->frame.append(text, std::min<size_t>(size, sizeof text - 1));
  trace->first = false;
}

// Writes the frame's events; a file that cannot take them ends the trace and is removed.
void WriteFrame() {
  std::error_code error = trace->file.Append(trace->frame);
  trace->frame.clear();
  if (!error) return;
  failure = {trace->file.Path(), error.message()};
  trace->file.Remove();
  trace.reset();
}

}  // namespace

TLTRACEFILE TLStartProfilerTrace(const std::string& path) {
  TLStopProfilerTrace();
  auto started = std::make_unique<Trace>();
  std::error_code error = started->file.CreateNew(path);
  if (!error) error = started->file.Append("[");
  if (error) {
    started->file.Remove();
    return {started->file.Path().empty() ? path : started->file.Path(), error.message()};
  }
  trace = std::move(started);
  return {trace->file.Path(), ""};
}

TLTRACEFILE TLStopProfilerTrace() {
  if (!trace) return {};
  WriteFrame();
  if (!trace) return TLProfilerTraceFailure();
  TLTRACEFILE stopped{trace->file.Path(), ""};
  if (std::error_code error = trace->file.Finish("\n]\n")) {
    stopped.error = error.message();
    trace->file.Remove();
  }
  trace.reset();
  return stopped;
}

bool TLProfilerTraceRunning() { return trace != nullptr; }

TLTRACEFILE TLProfilerTraceFailure() { return std::exchange(failure, {}); }

void TLTraceBegin(const char* name, int64_t ticks) {
  if (trace) Event(SectionName(name), 'B', ticks);
}

void TLTraceEnd(const char* name, int64_t ticks) {
  if (trace) Event(SectionName(name), 'E', ticks);
}

void TLTraceFrameEnd(int64_t ticks) {
  if (!trace) return;
  if (trace->lastFrame >= 0 && ticks > trace->lastFrame) {
    char args[48];
    std::snprintf(args, sizeof args, ",\"args\":{\"fps\":%.2f}", 1e6 / (Microseconds(ticks) - Microseconds(trace->lastFrame)));
    Event("\"frames per second\"", 'C', ticks, args);
  }
  trace->lastFrame = ticks;
  WriteFrame();
}
