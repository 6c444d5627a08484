// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Kinds.h"

const std::array<std::string, 6> className = {"", "worker", "teacher", "employee", "noble",
                                              "chairman"};
const std::array<std::string, 7> districtKindName = {"",   "town hall", "union",  "rectorat",
                                                     "CE", "castle",    "council"};

namespace {

std::array<std::string, 31> MakeImageStems() {
  const char* stem[] = {"worker", "fonction", "salarie", "bourgeois", "patron"};
  const char* colourWord[] = {"blue", "red", "green", "viol", "yell"};
  std::array<std::string, 31> stems;
  for (int k = 1; k <= classLast; ++k) {
    stems[k] = stem[k - 1];
    for (int c = 1; c <= colourLast; ++c) stems[5 * c + k] = std::string(stem[k - 1]) + colourWord[c - 1];
  }
  return stems;
}

}  // namespace

// Built once, when the program's statics are initialised, from the local tables above.
const std::array<std::string, 31> imageStem = MakeImageStems();
const std::array<std::string, 4> triggerIcon = {"", "lock", "text", "file"};
