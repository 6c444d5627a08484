// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The reader of the messages of a game played together, over a stream of arbitrary bytes that
// arrive a few at a time, as a connection's buffer fills. The input's first byte is the set of
// peers the connection speaks for, the second how many bytes arrive at a time, the rest the
// stream. Beyond the sanitizers' checks: a message taken is written back byte for byte as it came
// (but for the header's byte kept 0), a refused one is skipped whole with one line, a broken
// stream stops the reading, and the reader never takes more bytes than it was given.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/together/Message.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Takes what the front of the stream holds; false once the stream is broken.
bool TakeFront(MessageReader& reader, std::string& buffer) {
  for (;;) {
    Reading reading = reader.Read(buffer.data(), static_cast<int>(buffer.size()));
    Require(reading.used >= 0 && reading.used <= static_cast<int>(buffer.size()));
    switch (reading.outcome) {
      case Reading::incomplete: Require(reading.used == 0); return true;
      case Reading::broken: Require(reading.used == 0 && !reading.refusal.empty()); return false;
      case Reading::refused:
        Require(reading.used >= messageHeaderSize && reading.refusal.find('\n') == std::string::npos);
        break;
      case Reading::taken: {
        std::string again = EncodeMessage(reading.message);
        std::string came = buffer.substr(0, static_cast<size_t>(reading.used));
        came[5] = 0;
        Require(again == came);
        break;
      }
    }
    buffer.erase(0, static_cast<size_t>(reading.used));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  MessageReader reader;
  reader.speaksFor = data[0];
  size_t chunk = data[1] == 0 ? size : data[1];
  std::string buffer;
  for (size_t at = 2; at < size; at += chunk) {
    buffer.append(reinterpret_cast<const char*>(data) + at, std::min(chunk, size - at));
    if (!TakeFront(reader, buffer)) break;
  }
  return 0;
}
