#include "engine/profiler/TLProfilerTrace.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/profiler/TLProfiler_private.h"

namespace {

struct Trace {
  std::ofstream file;
  bool first = true;
  int64_t lastFrame = -1;
};
std::unique_ptr<Trace> trace;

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

void Event(const std::string& name, const char* phase, int64_t ticks, const std::string& args = "") {
  if (!trace) return;
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", Microseconds(ticks));
  trace->file << (trace->first ? "\n" : ",\n") << "{\"name\":" << name << ",\"ph\":\"" << phase << "\",\"ts\":" << time
              << ",\"pid\":1,\"tid\":1" << args << "}";
  trace->first = false;
}

}  // namespace

bool TLStartProfilerTrace(const char* path) {
  TLStopProfilerTrace();
  auto started = std::make_unique<Trace>();
  started->file.open(path, std::ios::binary | std::ios::trunc);
  if (!started->file) return false;
  started->file << "{\"traceEvents\":[";
  trace = std::move(started);
  return true;
}

void TLStopProfilerTrace() {
  if (!trace) return;
  trace->file << "\n]}\n";
  trace.reset();
}

bool TLProfilerTraceRunning() { return trace != nullptr; }

void TLTraceBegin(const char* name, int64_t ticks) { Event(Quoted(name), "B", ticks); }

void TLTraceEnd(const char* name, int64_t ticks) { Event(Quoted(name), "E", ticks); }

void TLTraceFrameEnd(int64_t ticks) {
  if (!trace) return;
  if (trace->lastFrame >= 0 && ticks > trace->lastFrame) {
    char args[48];
    std::snprintf(args, sizeof args, ",\"args\":{\"fps\":%.2f}", 1e6 / (Microseconds(ticks) - Microseconds(trace->lastFrame)));
    Event("\"frames per second\"", "C", ticks, args);
  }
  trace->lastFrame = ticks;
  trace->file.flush();
}
