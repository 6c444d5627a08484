// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLPROCESS: a unit of work run once per frame. Every process gets a record (TLPROCESSPRIVATE)
// when it is made; processes made during another process's Update become its children and are
// updated after it. TLMAINPROCESS is the game: made by the engine at start-up, updated by the frame
// loop, deleted at shutdown.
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
class TLMAINPROCESS : public TLPROCESS {
 public:
  TLMAINPROCESS();
  ~TLMAINPROCESS() override;
  bool Update() override;
};
