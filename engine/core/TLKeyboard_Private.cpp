// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLKeyboard.h"

#include "engine/report/TLReport.h"

// A character of 0 is refused first, so PopChar returning 0 can only mean the queue was empty.
void TLKEYBOARDPRIVATE::PushChar(char character) {
  if (character == 0) {
    TL_REPORT(0, "true", "[TLKeyboard] Illegal char pushed on the queue, discarded");
    return;
  }
  // With 100 characters waiting the test reads 101 > 100, so the new character is reported and
  // dropped while the waiting ones stay.
  if (count + 1 > capacity) {
    TL_REPORT(0, "true",
              "[TLKeyboard] Too many keys added to the keyboard queue. Element could not be added!");
    return;
  }
  // The slot after the newest wraps past the array's end: head 98 with count 5 writes slot 3.
  queue[(head + count) % capacity] = character;
  ++count;
}

char TLKEYBOARDPRIVATE::PopChar() {
  if (count == 0) return 0;
  char character = queue[head];
  --count;
  head = (head + 1) % capacity;
  return character;
}

int TLKEYBOARDPRIVATE::GetCount() { return count; }

// The array is left as it is; count 0 keeps PopChar from reading what it holds.
void TLKEYBOARDPRIVATE::Clear() {
  count = 0;
  head = 0;
}
