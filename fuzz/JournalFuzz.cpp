// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The input journal's reader over arbitrary bytes. Beyond the sanitizers' checks: a journal it
// accepts whole is written back byte for byte as it came (the format has one spelling of each
// run), one cut short starts with what its whole steps write and says so at the frame after them,
// and one it refuses is refused with a line naming the start or the frame after its last whole one.
#include <cstdint>
#include <string>

#include "engine/core/TLJournal.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  TLJOURNALRUN run;
  std::string error;
  if (!TLReadJournal(bytes, &run, &error)) {
    Require(error.rfind("start: ", 0) == 0 || error.rfind("frame " + std::to_string(run.steps.size() + 1) + ": ", 0) == 0);
    return 0;
  }
  std::string written = TLJournalBytes(run);
  if (run.complete)
    Require(written == bytes);
  else
    Require(bytes.compare(0, written.size(), written) == 0 &&
            error == "frame " + std::to_string(run.steps.size() + 1) + ": cut short");
  return 0;
}
