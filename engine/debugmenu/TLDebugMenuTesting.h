// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What tests use on the debug menu.
#pragma once
#include "engine/common/TLExport.h"
#include "engine/font/TLFont.h"

// The menus draw with font from now on (a font that records what it prints, for example).
// Returns the font used before, for the test to put back before the menu is deleted.
TL_API TLFONT* TLDebugMenuSetFont(TLFONT* font);

// Destroys every node below the root, so that a test starts from an empty tree.
TL_API void TLDebugMenuClearTree();
