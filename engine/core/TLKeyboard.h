// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The keyboard queue: characters typed in the main window, waiting for the game to take them.
// The engine empties it at the end of every frame.
#pragma once
#include <cstdint>

class TLKEYBOARD {
 public:
  virtual ~TLKEYBOARD() = default;
  // Appends a character; 0 and characters beyond the 100 waiting are refused with a report.
  virtual void PushChar(char character) = 0;
  // The oldest character, removed from the queue; 0 when the queue is empty.
  virtual char PopChar() = 0;
  virtual int GetCount() = 0;
  virtual void Clear() = 0;
};

class TLKEYBOARDPRIVATE : public TLKEYBOARD {
 public:
  static constexpr int capacity = 100;

  void PushChar(char character) override;
  char PopChar() override;
  int GetCount() override;
  void Clear() override;
  int GetHead() const { return head; }

 private:
  char queue[capacity] = {};  // a ring: head is the oldest character
  int count = 0;
  int head = 0;
};
