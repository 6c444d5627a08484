// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLJournal.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/TLFolders.h"
#include "engine/core/TLSmoother.h"
#include "platform/clock/clock.h"
#include "platform/debug/debug.h"
#include "platform/files/files.h"

// The file: "TLJOURNAL\n", the format (32 bits), the program's version (16-bit length, then its
// text), the seed (32 bits); 'D', the number of pieces of start data and each piece (its name,
// 16-bit length then text, and its fingerprint, 64 bits); then each step: 'S', the message count
// and the messages (id 32 bits, wParam and lParam 64 bits each), the reading count and the
// readings (32 bits each), 1 when a frame followed, the clock at the frame's start (32 bits; 0
// without a frame; format 2 has no such field) and a check of the step's bytes (FNV-1a, 32 bits);
// then 'E' and the step count. Numbers are little-endian.

namespace {

namespace fs = std::filesystem;

const char magic[] = "TLJOURNAL\n";
constexpr uint32_t format = 3;
// The oldest format still read: its steps have no frame clock.
constexpr uint32_t oldestFormat = 2;
// More than any run makes in a step, few enough that a damaged count cannot ask for a huge table.
constexpr uint32_t maxCount = 1u << 20;
// Hours of play; a file larger than this is not a journal of this program.
constexpr uintmax_t maxJournalBytes = uintmax_t{256} << 20;

void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

uint32_t Check(const std::string& bytes, size_t from, size_t to) {
  uint32_t hash = 2166136261u;
  for (size_t i = from; i < to; ++i) hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 16777619u;
  return hash;
}

// FNV-1a, 64 bits.
uint64_t Fingerprint(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
  return hash;
}

std::string Header(uint32_t seed, uint32_t madeFormat) {
  std::string out = magic;
  Put(out, madeFormat, 4);
  std::string version = TL_VERSION;
  Put(out, version.size(), 2);
  out += version;
  Put(out, seed, 4);
  return out;
}

std::string StartDataBytes(const std::vector<TLJOURNALDATA>& data) {
  std::string out = "D";
  Put(out, data.size(), 4);
  for (const TLJOURNALDATA& piece : data) {
    std::string name = piece.name.substr(0, 0xFFFF);
    Put(out, name.size(), 2);
    out += name;
    Put(out, piece.fingerprint, 8);
  }
  return out;
}

std::string StepBytes(const TLJOURNALSTEP& step, uint32_t madeFormat) {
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
  if (madeFormat != oldestFormat) Put(out, step.frameClock, 4);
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

// The journal ends here, before its end mark: the run keeps the whole steps read.
bool Cut(TLJOURNALRUN* run, std::string* error, const std::string& where) {
  run->complete = false;
  *error = where + ": cut short";
  return true;
}

bool ReadHeader(Reader& in, TLJOURNALRUN* run, std::string* error) {
  if (in.Text(sizeof magic - 1) != magic) return Refuse(error, "start", "not a journal");
  uint32_t madeFormat = static_cast<uint32_t>(in.Get(4));
  std::string version = in.Text(in.Get(2));
  run->seed = static_cast<uint32_t>(in.Get(4));
  if (in.cut) return Refuse(error, "start", "cut short");
  run->format = madeFormat;
  if (madeFormat < oldestFormat || madeFormat > format || version != TL_VERSION)
    return Refuse(error, "start", "made by version " + version + " (journal format " + std::to_string(madeFormat) +
                                      "), this is " + TL_VERSION + " (format " + std::to_string(format) + ")");
  return true;
}

bool ReadStartData(Reader& in, TLJOURNALRUN* run, std::string* error) {
  uint64_t tag = in.Get(1), count = in.Get(4);
  if (!in.cut && (tag != 'D' || count > maxCount)) return Refuse(error, "start", "damaged");
  for (uint64_t i = 0; i < count && !in.cut; ++i) {
    TLJOURNALDATA piece;
    piece.name = in.Text(in.Get(2));
    piece.fingerprint = in.Get(8);
    run->startData.push_back(piece);
  }
  if (in.cut) return Refuse(error, "start", "cut short");
  return true;
}

// Whether a table of count entries of size bytes each follows in full; if not, why: a count that
// no run makes is damage, a table that the bytes end in was cut short.
bool TableFollows(const Reader& in, uint64_t count, size_t size, std::string* why) {
  if (count > maxCount) return *why = "damaged", false;
  if (in.cut || !in.Has(count * size)) return *why = "cut short", false;
  return true;
}

// One step of a journal of the given format, its tag read, after a step whose frame clock was
// previousFrameClock; false with the reason when it is not whole and sound.
bool ReadStep(Reader& in, uint32_t madeFormat, uint32_t previousFrameClock, TLJOURNALSTEP* step, std::string* why) {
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
  if (madeFormat == oldestFormat)
    step->frameClock = step->clock.empty() ? previousFrameClock : step->clock.front();
  else
    step->frameClock = static_cast<uint32_t>(in.Get(4));
  size_t end = in.at;
  uint32_t check = static_cast<uint32_t>(in.Get(4));
  if (in.cut) return *why = "cut short", false;
  if (frame > 1 || check != Check(in.bytes, start, end)) return *why = "damaged", false;
  step->frame = frame == 1;
  return true;
}

}  // namespace

TLJOURNALWRITER::TLJOURNALWRITER() : file(std::make_unique<platform::GrowingFile>()) {}

TLJOURNALWRITER::~TLJOURNALWRITER() = default;

std::error_code TLJOURNALWRITER::Open(const std::string& path, uint32_t seed) {
  step = {};
  steps = 0;
  file = std::make_unique<platform::GrowingFile>();
  if (std::error_code error = file->Create(path)) return error;
  return file->Append(Header(seed, format));
}

std::error_code TLJOURNALWRITER::StartData(const std::vector<TLJOURNALDATA>& data) {
  return file->Append(StartDataBytes(data));
}

void TLJOURNALWRITER::Message(const TLJOURNALMESSAGE& message) { step.messages.push_back(message); }

void TLJOURNALWRITER::Reading(uint32_t milliseconds) { step.clock.push_back(milliseconds); }

void TLJOURNALWRITER::FrameClock(uint32_t milliseconds) { step.frameClock = milliseconds; }

std::error_code TLJOURNALWRITER::EndStep(bool frame) {
  step.frame = frame;
  std::error_code error = file->Append(StepBytes(step, format));
  step = {};
  ++steps;
  return error;
}

std::error_code TLJOURNALWRITER::Close() {
  if (!file->IsOpen()) return {};
  if (!step.messages.empty() || !step.clock.empty()) EndStep(false);
  return file->Finish(EndBytes(steps));
}

bool TLJOURNALWRITER::IsOpen() const { return file->IsOpen(); }

std::string TLJournalBytes(const TLJOURNALRUN& run) {
  std::string out = Header(run.seed, run.format) + StartDataBytes(run.startData);
  for (const TLJOURNALSTEP& step : run.steps) out += StepBytes(step, run.format);
  return run.complete ? out + EndBytes(static_cast<uint32_t>(run.steps.size())) : out;
}

bool TLReadJournal(const std::string& bytes, TLJOURNALRUN* run, std::string* error) {
  Reader in(bytes);
  *run = {};
  if (!ReadHeader(in, run, error) || !ReadStartData(in, run, error)) return false;
  for (;;) {
    std::string where = "frame " + std::to_string(run->steps.size() + 1);
    uint64_t tag = in.Get(1);
    if (in.cut) return Cut(run, error, where);
    if (tag == 'E') {
      uint64_t steps = in.Get(4);
      if (in.cut) return Cut(run, error, where);
      if (steps != run->steps.size() || in.at != bytes.size()) return Refuse(error, where, "damaged");
      return true;
    }
    if (tag != 'S') return Refuse(error, where, "damaged");
    std::string why;
    uint32_t previousFrameClock = run->steps.empty() ? 0 : run->steps.back().frameClock;
    if (!ReadStep(in, run->format, previousFrameClock, &run->steps.emplace_back(), &why)) {
      run->steps.pop_back();  // the run keeps only whole steps
      return why == "cut short" ? Cut(run, error, where) : Refuse(error, where, why);
    }
  }
}

namespace {

std::string recordPath, replayPath;
bool fast = false;
TLJOURNALWRITER writer;
bool recording = false;  // the writer takes the run's steps
uint32_t stepsRecorded = 0;
TLJOURNALRUN replay;
bool starting = false;  // the run is being set up: its data files join startData
std::vector<TLJOURNALDATA> startData;
size_t stepIndex = 0;  // the step being played: replay.steps[stepIndex - 1]
size_t readingIndex = 0;
bool overran = false;  // the step read the clock more often than recorded
int status = 0;        // the run's exit status as the journal sees it

void Say(const std::string& line) { platform::StandardError(("[TLJournal] " + line + "\n").c_str()); }

void StopRecording(const std::string& where, const std::error_code& error) {
  Say(recordPath + ": recording stopped at " + where + ": " + error.message() +
      "; the journal keeps the whole frames before it");
  recording = false;
  status = 1;
}

uint32_t RecordedReading() {
  uint32_t now = platform::TimeGetTime();
  if (recording) writer.Reading(now);
  return now;
}

uint32_t ReplayedReading() {
  if (stepIndex == 0 || stepIndex > replay.steps.size()) return 0;
  const std::vector<uint32_t>& clock = replay.steps[stepIndex - 1].clock;
  if (readingIndex < clock.size()) return clock[readingIndex++];
  overran = true;
  return clock.empty() ? 0 : clock.back();
}

// Reads the journal to replay: only a regular file, which must start as a journal before more of
// it is read, and whose size is one a journal can have.
bool ReadReplay(const std::string& path) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return Say(path + ": cannot be read"), false;
  if (!fs::is_regular_file(status)) return Say(path + ": refused: not a regular file"), false;
  std::ifstream file(path, std::ios::binary);
  std::string bytes(sizeof magic - 1, '\0');
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || bytes != magic)
    return Say(path + ": refused at start: not a journal"), false;
  uintmax_t size = fs::file_size(path, error);
  if (error || size > maxJournalBytes)
    return Say(path + ": refused: " + std::to_string(size) + " bytes, more than a journal holds (256 MiB)"), false;
  bytes.append(std::istreambuf_iterator<char>(file), {});
  std::string why;
  if (!TLReadJournal(bytes, &replay, &why)) return Say(path + ": refused at " + why), false;
  return true;
}

// Where a replay writes its files: the folder asked for (made when missing, refused when it holds
// files: the replay would read them), else a new temporary folder. "" after one line.
std::string ReplayFolder(const std::string& asked, const std::string& program) {
  std::error_code error;
  if (asked.empty()) {
    std::string made = platform::MakeTemporaryFolder(program + "-replay-", &error);
    if (made.empty()) Say("no folder for the replay's files: " + error.message());
    return made;
  }
  fs::create_directories(asked, error);
  if (error || !fs::is_directory(asked, error)) return Say(asked + ": cannot be made for the replay's files"), "";
  if (!fs::is_empty(asked, error)) return Say(asked + ": not empty: the replay's files go to a new or empty folder"), "";
  return asked;
}

// The bytes of a file, "" when it cannot be read; whether it could be read.
bool ReadBytes(const std::string& path, std::string* bytes) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  bytes->assign(std::istreambuf_iterator<char>(file), {});
  return true;
}

// A file's fingerprint; 0 for a file that is not there, which no bytes give in practice.
uint64_t FileFingerprint(const std::string& path) {
  std::string bytes;
  return ReadBytes(path, &bytes) ? Fingerprint(bytes) : 0;
}

// The shipped pictures' names and sizes, in order of name.
std::string PictureList() {
  std::vector<std::string> lines;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(TLShippedFile("images"), error)) {
    std::error_code sizeError;
    lines.push_back(entry.path().filename().string() + " " + std::to_string(entry.file_size(sizeError)) + "\n");
  }
  std::sort(lines.begin(), lines.end());
  std::string list;
  for (const std::string& line : lines) list += line;
  return list;
}

// What the data of this run and of the recorded one differ in first.
std::string FirstDifference(const std::vector<TLJOURNALDATA>& now, const std::vector<TLJOURNALDATA>& recorded) {
  size_t i = 0;
  while (i < now.size() && i < recorded.size() && now[i] == recorded[i]) ++i;
  if (i < now.size() && i < recorded.size() && now[i].name == recorded[i].name) return now[i].name + " differs";
  return "this run reads " + (i < now.size() ? now[i].name : std::string("nothing more")) +
         " where the recorded run read " + (i < recorded.size() ? recorded[i].name : std::string("nothing more"));
}

}  // namespace

const std::vector<TLOPTION> TLJournalOptions = {{"--record", true}, {"--replay", true}, {"--fast", false}, {"--replay-dir", true}};

bool TLUseJournalOptions(int argc, char** argv) {
  recordPath.clear();  // whatever was asked before, the run is live until the options are sound
  replayPath.clear();
  fast = false;
  TLWriteInto("");
  std::string record, play, folder;
  bool fastAsked = false;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--fast") fastAsked = true;
    std::string* value = option == "--record" ? &record : option == "--replay" ? &play : option == "--replay-dir" ? &folder : nullptr;
    if (!value) continue;
    if (i + 1 >= argc) return Say(option + (value == &folder ? " needs a folder name" : " needs a file name")), false;
    *value = argv[++i];
  }
  if (fastAsked && play.empty()) return Say("--fast goes with --replay FILE"), false;
  if (!folder.empty() && play.empty()) return Say("--replay-dir goes with --replay FILE"), false;
  if (!record.empty() && !play.empty()) return Say("--record and --replay cannot go together"), false;
  if (!play.empty()) {
    if (!ReadReplay(play)) return false;
    folder = ReplayFolder(folder, fs::path(argv[0]).filename().string());
    if (folder.empty()) return false;
    TLWriteInto(folder);
    Say("the replay writes its files to " + folder);
  }
  recordPath = record;
  replayPath = play;
  fast = fastAsked;
  return true;
}

bool TLJournalReplaying() { return !replayPath.empty(); }

bool TLJournalFast() { return fast; }

uint32_t TLJournalStart(uint32_t liveSeed) {
  status = 0;
  startData.clear();
  starting = TLJournalReplaying() || !recordPath.empty();
  if (TLJournalReplaying()) {
    stepIndex = 1;
    readingIndex = 0;
    overran = false;
    TLSMOOTHERPRIVATE::SetClock(ReplayedReading);
    return replay.seed;
  }
  if (recordPath.empty()) return liveSeed;
  stepsRecorded = 0;
  if (std::error_code error = writer.Open(recordPath, liveSeed)) {
    Say(recordPath + ": cannot be written (" + error.message() + "); the run is not recorded");
    status = 1;
    starting = false;
    return liveSeed;
  }
  recording = true;
  TLSMOOTHERPRIVATE::SetClock(RecordedReading);
  return liveSeed;
}

void TLJournalDataFile(const std::string& name, const std::string& path) {
  if (starting) startData.push_back({name, FileFingerprint(path)});
}

bool TLJournalStarted() {
  if (!starting) return true;
  starting = false;
  startData.push_back({"settings", FileFingerprint(TLSettingsFile())});
  startData.push_back({"pictures", Fingerprint(PictureList())});
  if (TLJournalReplaying()) {
    if (startData == replay.startData) return true;
    Say(replayPath + ": refused: the run starts from other data than the recorded one (" +
        FirstDifference(startData, replay.startData) + ")");
    replayPath.clear();  // nothing was replayed
    return false;
  }
  if (recording)
    if (std::error_code error = writer.StartData(startData)) StopRecording("its start", error);
  return true;
}

void TLJournalMessage(uint32_t id, uint64_t wParam, int64_t lParam) {
  if (recording) writer.Message({id, wParam, lParam});
}

void TLJournalEndStep(bool frame) {
  if (!recording) return;
  ++stepsRecorded;
  if (std::error_code error = writer.EndStep(frame)) StopRecording("frame " + std::to_string(stepsRecorded), error);
}

uint32_t TLJournalFrameClock() {
  if (TLJournalReplaying()) return stepIndex <= replay.steps.size() ? replay.steps[stepIndex - 1].frameClock : 0;
  if (!recording) return TLSMOOTHERPRIVATE::Now();
  // The smoothers' clock would keep this as one of the step's readings.
  uint32_t now = platform::TimeGetTime();
  writer.FrameClock(now);
  return now;
}

const TLJOURNALSTEP* TLJournalNextStep() {
  return stepIndex <= replay.steps.size() ? &replay.steps[stepIndex - 1] : nullptr;
}

bool TLJournalStepKept() {
  const TLJOURNALSTEP& step = replay.steps[stepIndex - 1];
  if (overran || readingIndex != step.clock.size()) {
    Say(replayPath + ": the run left the journal at frame " + std::to_string(stepIndex) + ": it read the clock " +
        (overran ? "more" : "less") + " often than recorded");
    status = 1;
    return false;
  }
  ++stepIndex;
  readingIndex = 0;
  return true;
}

int TLJournalStop() {
  if (TLJournalReplaying()) {
    bool cutEnd = !replay.complete && stepIndex > replay.steps.size();
    Say(replayPath + ": replay ended at frame " + std::to_string(stepIndex) +
        (cutEnd ? ", where the journal was cut short" : ""));
  }
  if (recording)
    if (std::error_code error = writer.Close()) StopRecording("its end", error);
  recording = starting = false;
  TLSMOOTHERPRIVATE::SetClock(nullptr);
  return std::exchange(status, 0);
}
