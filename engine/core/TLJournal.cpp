// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLJournal.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/core/TLSmoother.h"
#include "platform/clock/clock.h"

// The file: "TLJOURNAL\n", the format (32 bits), the program's version (16-bit length, then its
// text), the seed (32 bits); then each step: 'S', the message count and the messages (id 32 bits,
// wParam and lParam 64 bits each), the reading count and the readings (32 bits each), 1 when a
// frame followed, and a check of the step's bytes (FNV-1a, 32 bits); then 'E' and the step count.
// Numbers are little-endian.

namespace {

const char magic[] = "TLJOURNAL\n";
constexpr uint32_t format = 1;
// More than any run makes in a step, few enough that a damaged count cannot ask for a huge table.
constexpr uint32_t maxCount = 1u << 20;

void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

uint32_t Check(const std::string& bytes, size_t from, size_t to) {
  uint32_t hash = 2166136261u;
  for (size_t i = from; i < to; ++i) hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 16777619u;
  return hash;
}

std::string Header(uint32_t seed) {
  std::string out = magic;
  Put(out, format, 4);
  std::string version = TL_VERSION;
  Put(out, version.size(), 2);
  out += version;
  Put(out, seed, 4);
  return out;
}

std::string StepBytes(const TLJOURNALSTEP& step) {
  std::string out = "S";
  Put(out, step.messages.size(), 4);
  for (const TLJOURNALMESSAGE& m : step.messages) {
    Put(out, m.id, 4);
    Put(out, m.wParam, 8);
    Put(out, static_cast<uint64_t>(m.lParam), 8);
  }
  Put(out, step.clock.size(), 4);
  for (uint32_t reading : step.clock) Put(out, reading, 4);
  out += static_cast<char>(step.frame ? 1 : 0);
  Put(out, Check(out, 0, out.size()), 4);
  return out;
}

std::string EndBytes(uint32_t steps) {
  std::string out = "E";
  Put(out, steps, 4);
  return out;
}

// Reads the bytes in order; a read past their end leaves the reader at the end, cut, and gives 0
// or "".
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes(bytes) {}
  uint64_t Get(int size) {
    if (!Take(size)) return 0;
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= uint64_t{static_cast<uint8_t>(bytes[at - size + i])} << (8 * i);
    return value;
  }
  std::string Text(size_t size) { return Take(size) ? bytes.substr(at - size, size) : ""; }
  bool Has(size_t size) const { return bytes.size() - at >= size; }
  size_t at = 0;
  bool cut = false;
  const std::string& bytes;

 private:
  bool Take(size_t size) {
    if (!Has(size)) {
      at = bytes.size();
      cut = true;
      return false;
    }
    at += size;
    return true;
  }
};

bool Refuse(std::string* error, const std::string& where, const std::string& why) {
  *error = where + ": " + why;
  return false;
}

bool ReadHeader(Reader& in, TLJOURNALRUN* run, std::string* error) {
  if (in.Text(sizeof magic - 1) != magic) return Refuse(error, "start", "not a journal");
  uint32_t madeFormat = static_cast<uint32_t>(in.Get(4));
  std::string version = in.Text(in.Get(2));
  run->seed = static_cast<uint32_t>(in.Get(4));
  if (in.cut) return Refuse(error, "start", "cut short");
  if (madeFormat != format || version != TL_VERSION)
    return Refuse(error, "start", "made by version " + version + " (journal format " + std::to_string(madeFormat) +
                                      "), this is " + TL_VERSION + " (format " + std::to_string(format) + ")");
  return true;
}

// Whether a table of count entries of size bytes each follows in full; if not, why: a count that
// no run makes is damage, a table that the bytes end in was cut short.
bool TableFollows(const Reader& in, uint64_t count, size_t size, std::string* why) {
  if (count > maxCount) return *why = "damaged", false;
  if (in.cut || !in.Has(count * size)) return *why = "cut short", false;
  return true;
}

// One step, its tag read; false with the reason when it is not whole and sound.
bool ReadStep(Reader& in, TLJOURNALSTEP* step, std::string* why) {
  size_t start = in.at - 1;
  uint64_t messages = in.Get(4);
  if (!TableFollows(in, messages, 20, why)) return false;
  step->messages.resize(messages);
  for (TLJOURNALMESSAGE& m : step->messages) {
    m.id = static_cast<uint32_t>(in.Get(4));
    m.wParam = in.Get(8);
    m.lParam = static_cast<int64_t>(in.Get(8));
  }
  uint64_t readings = in.Get(4);
  if (!TableFollows(in, readings, 4, why)) return false;
  step->clock.resize(readings);
  for (uint32_t& reading : step->clock) reading = static_cast<uint32_t>(in.Get(4));
  uint64_t frame = in.Get(1);
  size_t end = in.at;
  uint32_t check = static_cast<uint32_t>(in.Get(4));
  if (in.cut) return *why = "cut short", false;
  if (frame > 1 || check != Check(in.bytes, start, end)) return *why = "damaged", false;
  step->frame = frame == 1;
  return true;
}

}  // namespace

bool TLJOURNALWRITER::Open(const std::string& path, uint32_t seed) {
  step = {};
  steps = 0;
  file.open(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << Header(seed);
  file.flush();
  return true;
}

void TLJOURNALWRITER::Message(const TLJOURNALMESSAGE& message) { step.messages.push_back(message); }

void TLJOURNALWRITER::Reading(uint32_t milliseconds) { step.clock.push_back(milliseconds); }

void TLJOURNALWRITER::EndStep(bool frame) {
  step.frame = frame;
  file << StepBytes(step);
  file.flush();
  step = {};
  ++steps;
}

void TLJOURNALWRITER::Close() {
  if (!file.is_open()) return;
  if (!step.messages.empty() || !step.clock.empty()) EndStep(false);
  file << EndBytes(steps);
  file.close();
}

std::string TLJournalBytes(const TLJOURNALRUN& run) {
  std::string out = Header(run.seed);
  for (const TLJOURNALSTEP& step : run.steps) out += StepBytes(step);
  return out + EndBytes(static_cast<uint32_t>(run.steps.size()));
}

bool TLReadJournal(const std::string& bytes, TLJOURNALRUN* run, std::string* error) {
  Reader in(bytes);
  *run = {};
  if (!ReadHeader(in, run, error)) return false;
  for (;;) {
    std::string where = "frame " + std::to_string(run->steps.size() + 1);
    uint64_t tag = in.Get(1);
    if (in.cut) return Refuse(error, where, "cut short");
    if (tag == 'E') {
      uint64_t steps = in.Get(4);
      if (in.cut) return Refuse(error, where, "cut short");
      if (steps != run->steps.size() || in.at != bytes.size()) return Refuse(error, where, "damaged");
      return true;
    }
    if (tag != 'S') return Refuse(error, where, "damaged");
    std::string why;
    if (!ReadStep(in, &run->steps.emplace_back(), &why)) {
      run->steps.pop_back();  // the run keeps only whole steps
      return Refuse(error, where, why);
    }
  }
}

namespace {

std::string recordPath, replayPath;
bool fast = false;
TLJOURNALWRITER writer;
TLJOURNALRUN replay;
size_t stepIndex = 0;  // the step being played: replay.steps[stepIndex - 1]
size_t readingIndex = 0;
bool overran = false;  // the step read the clock more often than recorded

void Say(const std::string& line) { std::fprintf(stderr, "[TLJournal] %s\n", line.c_str()); }

uint32_t RecordedReading() {
  uint32_t now = platform::TimeGetTime();
  writer.Reading(now);
  return now;
}

uint32_t ReplayedReading() {
  if (stepIndex == 0 || stepIndex > replay.steps.size()) return 0;
  const std::vector<uint32_t>& clock = replay.steps[stepIndex - 1].clock;
  if (readingIndex < clock.size()) return clock[readingIndex++];
  overran = true;
  return clock.empty() ? 0 : clock.back();
}

bool ReadReplay(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Say(path + ": cannot be read"), false;
  std::string bytes((std::istreambuf_iterator<char>(file)), {});
  std::string error;
  if (!TLReadJournal(bytes, &replay, &error)) return Say(path + ": refused at " + error), false;
  return true;
}

}  // namespace

bool TLUseJournalOptions(int argc, char** argv) {
  recordPath.clear();  // whatever was asked before, the run is live until the options are sound
  replayPath.clear();
  fast = false;
  std::string record, play;
  bool fastAsked = false;
  for (int i = 1; i < argc; ++i) {
    bool isRecord = std::strcmp(argv[i], "--record") == 0, isReplay = std::strcmp(argv[i], "--replay") == 0;
    if (std::strcmp(argv[i], "--fast") == 0) fastAsked = true;
    if (!isRecord && !isReplay) continue;
    if (i + 1 >= argc) return Say(std::string(argv[i]) + " needs a file name"), false;
    (isRecord ? record : play) = argv[++i];
  }
  if (fastAsked && play.empty()) return Say("--fast goes with --replay FILE"), false;
  if (!record.empty() && !play.empty()) return Say("--record and --replay cannot go together"), false;
  if (!play.empty() && !ReadReplay(play)) return false;
  recordPath = record;
  replayPath = play;
  fast = fastAsked;
  return true;
}

bool TLJournalReplaying() { return !replayPath.empty(); }

bool TLJournalFast() { return fast; }

uint32_t TLJournalStart(uint32_t liveSeed) {
  if (TLJournalReplaying()) {
    stepIndex = 1;
    readingIndex = 0;
    overran = false;
    TLSMOOTHERPRIVATE::SetClock(ReplayedReading);
    return replay.seed;
  }
  if (recordPath.empty()) return liveSeed;
  if (!writer.Open(recordPath, liveSeed)) {
    Say(recordPath + ": cannot be written; the run is not recorded");
    return liveSeed;
  }
  TLSMOOTHERPRIVATE::SetClock(RecordedReading);
  return liveSeed;
}

void TLJournalMessage(uint32_t id, uint64_t wParam, int64_t lParam) {
  if (writer.IsOpen()) writer.Message({id, wParam, lParam});
}

void TLJournalEndStep(bool frame) {
  if (writer.IsOpen()) writer.EndStep(frame);
}

const TLJOURNALSTEP* TLJournalNextStep() {
  return stepIndex <= replay.steps.size() ? &replay.steps[stepIndex - 1] : nullptr;
}

bool TLJournalStepKept() {
  const TLJOURNALSTEP& step = replay.steps[stepIndex - 1];
  if (overran || readingIndex != step.clock.size()) {
    Say(replayPath + ": the run left the journal at frame " + std::to_string(stepIndex) + ": it read the clock " +
        (overran ? "more" : "less") + " often than recorded");
    return false;
  }
  ++stepIndex;
  readingIndex = 0;
  return true;
}

void TLJournalStop() {
  if (TLJournalReplaying()) Say(replayPath + ": replay ended at frame " + std::to_string(stepIndex));
  writer.Close();
  TLSMOOTHERPRIVATE::SetClock(nullptr);
}
