// The colour tables of the map and the HUD, indexed by player colour 0..5 (0 neutral).
#pragma once
#include "engine/display/TLDisplay.h"

extern const TLCOLOR4 playerColour[6];
extern const TLCOLOR4 playerColourBright[6];
extern const TLCOLOR4 baseColour[4];
