// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The input journal: a run's random seed, a fingerprint of the data it started from and, step by
// step, the messages the pump delivered, every reading of the millisecond clock (the smoothers'
// clock) and the clock at the frame's start (the frame time), so that the run can be played again
// exactly. A step is the messages handled
// before a frame, then that frame; the last step of a run may end without a frame (the message
// that ended it).
//
// A journal is recorded as the run goes, one step at a time, and closed with an end mark. A
// journal without its end (the run was killed, or its disk filled) keeps its whole steps and is
// replayed up to the last of them. A replay refuses a journal that is damaged or made by another
// version, with one line that names the frame where it stops making sense, and one recorded from
// other data (start level, settings, the pictures), with one line naming what differs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/common/TLCommandLine.h"

namespace platform {
class GrowingFile;
}

struct TLJOURNALMESSAGE {
  uint32_t id = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  bool operator==(const TLJOURNALMESSAGE&) const = default;
};

struct TLJOURNALSTEP {
  std::vector<TLJOURNALMESSAGE> messages;
  std::vector<uint32_t> clock;  // the readings, in the order they were made
  bool frame = false;           // a frame followed the messages
  // The clock when that frame started. Journals of format 2 did not keep it: it is read as the
  // step's first reading, or the previous step's frame clock when the step read none.
  uint32_t frameClock = 0;
  bool operator==(const TLJOURNALSTEP&) const = default;
};

// One piece of the data a run started from: its name ("settings", "pictures", a data file's name)
// and a fingerprint of its bytes.
struct TLJOURNALDATA {
  std::string name;
  uint64_t fingerprint = 0;
  bool operator==(const TLJOURNALDATA&) const = default;
};

struct TLJOURNALRUN {
  uint32_t seed = 0;
  std::vector<TLJOURNALDATA> startData;
  std::vector<TLJOURNALSTEP> steps;
  bool complete = true;  // the journal ends with its end mark (read: false when it was cut short)
  uint32_t format = 3;   // the file's format: journals are written in 3; 2 is read too
};

// Writes a journal as the run goes; each step reaches the file in one write when it ends. After a
// write fails, the writer takes nothing more and every call gives that error.
class TLJOURNALWRITER {
 public:
  TLJOURNALWRITER();
  ~TLJOURNALWRITER();  // closes the file as it is, without an end mark
  // Makes the file (emptied when it exists) and writes the journal's start.
  std::error_code Open(const std::string& path, uint32_t seed);
  // The data the run started from, written once, before the first step.
  std::error_code StartData(const std::vector<TLJOURNALDATA>& data);
  void Message(const TLJOURNALMESSAGE& message);
  void Reading(uint32_t milliseconds);
  void FrameClock(uint32_t milliseconds);
  std::error_code EndStep(bool frame);
  // Writes the end mark after the steps and flushes the file to the disk: the journal is complete.
  std::error_code Close();
  bool IsOpen() const;

 private:
  std::unique_ptr<platform::GrowingFile> file;
  TLJOURNALSTEP step;
  uint32_t steps = 0;
};

// The bytes of a journal in run.format: with its end mark when run.complete (what the writer
// makes of the same run), else cut after the last step. A run read from a journal gives its bytes
// back (format 2 without the frame clocks it derived).
std::string TLJournalBytes(const TLJOURNALRUN& run);

// Reads a journal's bytes. False with *error "frame N: why" (or "start: why" for what comes before
// the first step) when the bytes are not a journal of this version (or of the format before, 2,
// whose steps have no frame clock), or are damaged; *run then
// holds the whole steps before. A journal whose bytes end before the end mark, after its start,
// is read with its whole steps and complete false; *error then says where it was cut ("frame N:
// cut short").
bool TLReadJournal(const std::string& bytes, TLJOURNALRUN* run, std::string* error);

// The journal of the coming run, as the command line asks: --record FILE, --replay FILE, and with
// --replay, --fast (the frames as fast as they can be drawn) and --replay-dir FOLDER (where the
// replay writes the files it saves, settings and pictures included; without it, a new folder in
// the system's temporary folder, named on standard error). False, after one line on standard
// error, when the options do not make sense or the journal to replay is refused (only a regular
// file that starts as a journal and holds at most 256 MiB is read); the program's other arguments
// are left alone.
bool TLUseJournalOptions(int argc, char** argv);
// Those options, for the program's command line (TLReadCommandLine).
extern const std::vector<TLOPTION> TLJournalOptions;

// What the engine's loop asks of the journal in use (none: the run is live and nothing is kept).
bool TLJournalReplaying();
bool TLJournalFast();
// At start-up: starts recording (the file not made: one line, and the run goes on unrecorded) or
// replaying, puts the journal's clock in the smoothers' place and returns the seed of the run:
// liveSeed, or the recorded one.
uint32_t TLJournalStart(uint32_t liveSeed);
// While the run starts (until TLJournalStarted), a data file it reads (name as the program asks
// for it, path where it is read) joins the fingerprint of the run's start.
void TLJournalDataFile(const std::string& name, const std::string& path);
// Once the program is set up, before its first frame: the data it started from (its data files,
// the settings, the list of pictures) goes into the journal recorded, or is checked against the
// journal replayed. False, after one line, when the replay started from other data: the program
// then ends without running a frame.
bool TLJournalStarted();
// Recording: a message handled, and the end of a step. A step that cannot be written stops the
// recording, with one line naming its frame.
void TLJournalMessage(uint32_t id, uint64_t wParam, int64_t lParam);
void TLJournalEndStep(bool frame);
// The clock at the start of a frame, for the frame time: live, the smoothers' clock; recording,
// the system timer, kept in the step; replaying, the step's recorded frame clock.
uint32_t TLJournalFrameClock();
// Replaying: the next step to play, nullptr after the last.
const TLJOURNALSTEP* TLJournalNextStep();
// Replaying: whether the step just played read the clock exactly as often as recorded (if not, one
// line names the frame where the replay left the journal).
bool TLJournalStepKept();
// At shutdown: closes the recorded journal, says where a replay ended, and gives the smoothers
// their own clock back. The run's exit status as the journal sees it: 0, or 1 when the recording
// could not be written whole or the replay left its journal.
int TLJournalStop();
