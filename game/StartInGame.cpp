// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Kinds.h"

// Cantovar starts in the game with the start level loaded and running.
const bool startInGame = true;
