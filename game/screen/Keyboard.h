// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The keyboard: each frame's typed character either edits the text being typed or drives the
// fixed keys and the current menu.
#pragma once

// The last key taken from the keyboard queue; none at start.
struct Keyboard {
  int mykey = 0;
};
extern Keyboard keyboard;

// Takes one typed character (an 8-bit code, not 0). During a text entry every key but Enter
// edits the text. Otherwise Enter (13) ends the entry and runs the command waiting for it and w
// (119) calls an election; in the editor program Tab (9) steps the map grid's spacing, the comma
// (44) shows or hides the zone overlay and 178 (the superscript two) the debug menu. Then the key
// moves through the current menu.
void HandleKey(int key);
