// The keyboard: each frame's typed character either edits the text being typed or drives the
// fixed keys and the current menu.
//
// A command that needs a text (a file name, a trigger text) runs in two passes: the first opens
// the text entry, pre-filled, and leaves the command for Enter; Enter ends the entry and runs
// the command again, which then finds the text and does its work.
#pragma once
#include <string>

extern std::string editText;      // the text being typed
extern std::string lastFileName;  // the last file name loaded or saved; pre-fills the next one

// Takes one typed character (an 8-bit code, not 0). During a text entry every key but Enter
// edits editText (8 rubs out the last character). Otherwise Enter (13) ends the entry and runs
// the command waiting for it and w (119) calls an election; in the editor program Tab (9) steps
// the map grid's spacing, the comma (44) shows or hides the zone overlay and 178 (the
// superscript two) the debug menu. Then the key moves through the current menu.
void HandleKey(int key);

// The text-entry protocol seen from a command of menu `menu`: true when editText holds the
// text the command works on; otherwise opens the entry pre-filled with `prefill`, leaves the
// command for Enter and gives false. An entry for a level field (a trigger's text) refuses ";"
// and line breaks, which would split the level line.
bool TextEntered(int menu, int command, const std::string& prefill, bool levelField = false);

// Steps the current player to the next leader it has fully converted, in index order, and after
// the last one back to its own figure.
void SwitchFigure();
