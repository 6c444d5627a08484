// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The checksum of the world that the computers of a game played together compare: what the rules
// decide (the figures, the people, the zones, the status, the game time and clock, the random
// stream), not what each screen shows.
#pragma once
#include <cstdint>
#include <string>

uint64_t WorldChecksum();
// A fingerprint of some bytes: the lobby's level, rules and seed, which each peer checks.
uint64_t Fingerprint(const std::string& bytes);
// The line the debug output shows for a step: "[Cantovar] tick N checksum HEX".
std::string ChecksumLine(uint32_t tick, uint64_t checksum);
