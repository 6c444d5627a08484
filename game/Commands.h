// The command executor: what a command number reached through a menu does.
#pragma once
#include <string>

// Runs command `command` of menu `menu` (1 the editor menu, 2 the selected object's menu, 3 the
// game menu). A number that the menu does not define does nothing.
void ExecuteCommand(int menu, int command);

// The game menu's load and save, also offered by the editor: each pauses the game while it asks
// for a file name under data/ (the text entry arms command `command` of menu `menu` for Enter),
// then loads or saves a complete level there and resumes. A name that leaves data/ is reported and nothing is read or written;
// either way the name typed becomes the next entry's suggestion.
void LoadGame(int menu, int command);
void SaveGame(int menu, int command);

// False, after a report, for a typed name that leaves the data folder.
bool NameInDataFolder(const std::string& name);
// The typed name has been used: it pre-fills the next file-name entry, and the text is emptied.
void KeepFileName();
