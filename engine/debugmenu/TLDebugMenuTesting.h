// What tests use to see the debug menu's texts: the menus draw with font from now on (a font
// that records what it prints, for example). Returns the font used before, for the test to put
// back before the menu is deleted.
#pragma once
#include "engine/core/TLExport.h"
#include "engine/font/TLFont.h"

TL_API TLFONT* TLDebugMenuSetFont(TLFONT* font);
