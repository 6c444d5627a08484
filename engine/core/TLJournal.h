// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The input journal: a run's random seed and, step by step, the messages the pump delivered and
// every reading of the millisecond clock (the smoothers' clock), so that the run can be played
// again exactly. A step is the messages handled before a frame, then that frame; the last step of
// a run may end without a frame (the message that ended it).
//
// A journal is recorded as the run goes, one step at a time, and closed with an end mark. A
// replay reads it whole before the run starts and refuses one that is damaged, cut short or made
// by another version, with one line that names the frame where it stops making sense.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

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
  bool operator==(const TLJOURNALSTEP&) const = default;
};

struct TLJOURNALRUN {
  uint32_t seed = 0;
  std::vector<TLJOURNALSTEP> steps;
};

// Writes a journal as the run goes; each step reaches the file when it ends.
class TLJOURNALWRITER {
 public:
  // False when the file cannot be made.
  bool Open(const std::string& path, uint32_t seed);
  void Message(const TLJOURNALMESSAGE& message);
  void Reading(uint32_t milliseconds);
  void EndStep(bool frame);
  // Writes the end mark after the steps; the journal is complete.
  void Close();
  bool IsOpen() const { return file.is_open(); }

 private:
  std::ofstream file;
  TLJOURNALSTEP step;
  uint32_t steps = 0;
};

// The bytes of a whole journal (what the writer makes of the same run).
std::string TLJournalBytes(const TLJOURNALRUN& run);

// Reads a journal's bytes; false with *error "frame N: why" (or "start: why" for the header) when
// the bytes are not a complete journal of this version, *run then holding the whole steps before.
bool TLReadJournal(const std::string& bytes, TLJOURNALRUN* run, std::string* error);

// The journal of the coming run, as the command line asks: --record FILE, --replay FILE, and with
// --replay, --fast (the frames as fast as they can be drawn). False, after one line on standard
// error, when the options do not make sense or the journal to replay is refused; the program's
// other arguments are left alone.
bool TLUseJournalOptions(int argc, char** argv);

// What the engine's loop asks of the journal in use (none: the run is live and nothing is kept).
bool TLJournalReplaying();
bool TLJournalFast();
// At start-up: starts recording (the file not made: one line, and the run goes on unrecorded) or
// replaying, puts the journal's clock in the smoothers' place and returns the seed of the run:
// liveSeed, or the recorded one.
uint32_t TLJournalStart(uint32_t liveSeed);
// Recording: a message handled, and the end of a step.
void TLJournalMessage(uint32_t id, uint64_t wParam, int64_t lParam);
void TLJournalEndStep(bool frame);
// Replaying: the next step to play, nullptr after the last.
const TLJOURNALSTEP* TLJournalNextStep();
// Replaying: whether the step just played read the clock exactly as often as recorded (if not, one
// line names the frame where the replay left the journal).
bool TLJournalStepKept();
// At shutdown: closes the recorded journal, and gives the smoothers their own clock back.
void TLJournalStop();
