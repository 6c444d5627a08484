// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/support/ScriptedGame.h"

#include "engine/core/TLProcess/TLProcess.h"

TLMAINPROCESS::TLMAINPROCESS() { game::setup(); }
TLMAINPROCESS::~TLMAINPROCESS() { game::teardown(); }
bool TLMAINPROCESS::Update() { return game::update(++game::frames); }
