// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLPROCESS: a unit of work run once per frame. Every process gets a record (TLPROCESSPRIVATE, the
// engine core's own) when it is made; processes made while a record updates its process become
// that process's children and are updated after it. TLMAINPROCESS is the game: made by the engine
// at start-up, updated by the frame loop, deleted at shutdown. The loop calls the main process's
// Update itself, not through its record, so a process the game makes is updated by the game, which
// calls its Update and deletes it.
#pragma once

class TLPROCESSPRIVATE;

class TLPROCESS {
 public:
  TLPROCESS();
  virtual ~TLPROCESS();
  // One frame of work; false when the process is finished.
  virtual bool Update() = 0;
  // The process's record (its place among parent and children).
  TLPROCESSPRIVATE* GetRecord() const { return record; }

  TLPROCESS(const TLPROCESS&) = delete;
  TLPROCESS& operator=(const TLPROCESS&) = delete;

 private:
  friend class TLPROCESSPRIVATE;
  TLPROCESSPRIVATE* record;
};

// The game. Its constructor sets the game up, Update runs one game frame (false ends the program)
// and its destructor tears the game down; the program that contains the game defines the three.
// The constructor runs once the window, the display, the default font, the profiler, the debug
// menu and the input exist, with the configuration's section TLCoreEngine still selected (the
// engine selects "Game" after it). Update runs between the frame's BeginScene and EndScene: the
// game draws there and calls none of Clear, BeginScene, EndScene and Present. The destructor runs
// after the keyboard queue and the default font are gone and before the display is.
class TLMAINPROCESS : public TLPROCESS {
 public:
  TLMAINPROCESS();
  ~TLMAINPROCESS() override;
  bool Update() override;
};
