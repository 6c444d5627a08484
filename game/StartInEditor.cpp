// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Kinds.h"

// CantovarEditor starts in the level editor with an empty world.
const bool startInGame = false;
