// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Report sites made by the tests: each a new TLREPORT in "game/site.cpp" on its own line, kept
// alive for as long as the ignore list may point at it.
#pragma once
#include <deque>

#include "engine/report/TLReport.h"

inline TLREPORT& NewSite(int level) {
  static std::deque<TLREPORT> sites;
  return sites.emplace_back("game/site.cpp", static_cast<int>(sites.size()) + 10, level);
}
