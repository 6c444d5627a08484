// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLProcess/TLProcess.h"
#include "game/screen/Frame.h"

// The game: set up when the engine starts, one game frame per engine frame, torn down at the end.
TLMAINPROCESS::TLMAINPROCESS() { GameSetup(); }
TLMAINPROCESS::~TLMAINPROCESS() { GameTeardown(); }
bool TLMAINPROCESS::Update() { return GameFrame(); }
