#include "game/Commands.h"

// The editor's and the game menu's commands arrive with the editor and the keyboard dispatch;
// until then every number does nothing.
void ExecuteCommand(int, int) {}
