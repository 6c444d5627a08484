// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The colour tables of the map and the HUD, indexed by player colour 0..5 (0 neutral).
#pragma once
#include <cstdint>

#include "engine/display/TLDisplay.h"

extern const TLCOLOR4 playerColour[6];
extern const TLCOLOR4 playerColourBright[6];
extern const TLCOLOR4 baseColour[4];
// The undecided people's part of the people bar under the guiding HUD.
extern const TLCOLOR4 undecidedColour;
// Open gates: their light on the map, their mark on the zone map, the arrow to them.
extern const TLCOLOR4 gateColour;

// The same colour at another opacity.
TLCOLOR4 WithOpacity(TLCOLOR4 colour, uint8_t opacity);

// How much the readable map's areas cover what lies under them (of 255): the grounds by kind in
// their colours; owned district floors, owned building footprints and the rings under leaders in
// the owner's bright colour (neutral floors and buildings take none); the zone map's cells.
extern const uint8_t groundOpacity[4];
constexpr uint8_t districtTintOpacity = 70;
constexpr uint8_t footprintOpacity = 110;
constexpr uint8_t leaderRingOpacity = 230;
constexpr uint8_t zoneMapOpacity = 150;
